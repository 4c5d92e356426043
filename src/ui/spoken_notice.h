// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>
#include <QWidget>

namespace vex {

// What a screen reader speaks without the player moving the focus. A screen reader speaks a
// notification when it appears, so every sentence hides the notice, renames it and shows it
// again. The notice has no size, paints nothing and takes neither the focus nor a click.
class SpokenNotice final : public QWidget {
    Q_OBJECT
public:
    explicit SpokenNotice(QWidget* parent);

    void say(const QString& words);
};

}  // namespace vex
