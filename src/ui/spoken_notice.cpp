// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "spoken_notice.h"

#include "accessible_text.h"

namespace vex {

SpokenNotice::SpokenNotice(QWidget* parent) : QWidget(parent)
{
    installAccessibleInterfaces();
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(0, 0, 0, 0);
    // Shown only once there is something to say.
    hide();
}

void SpokenNotice::say(const QString& words)
{
    hide();
    setAccessibleName(words);
    show();
}

}  // namespace vex
