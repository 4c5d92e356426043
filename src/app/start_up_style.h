// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QProxyStyle>

namespace vex {

// The platform's style, except that the menu bar's overflow button gets its icon only when the
// icon is first drawn. Made at once, as every menu bar does when it is built, Qt probes that
// icon's files with every image-format plugin it has, loading them all: a large share of the
// start-up, for a button that shows only when the menu titles do not fit the window.
class StartUpStyle final : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override;
};

}  // namespace vex
