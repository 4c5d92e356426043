// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "app/start_up_style.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Made when first drawn, the menu bar's overflow icon must still be the style's own.
TEST(StartUpStyle, MenuBarOverflowIconIsTheStylesOwnWhenDrawn)
{
    const vex::StartUpStyle style;
    const QIcon deferred = style.standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton, nullptr, nullptr);
    const QIcon own = style.baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
    ASSERT_FALSE(own.isNull());
    for (const int side : {8, 16, 32}) {
        SCOPED_TRACE(side);
        EXPECT_EQ(deferred.actualSize({side, side}), own.actualSize({side, side}));
        EXPECT_EQ(deferred.pixmap(side).toImage(), own.pixmap(side).toImage());
    }
}

}  // namespace
