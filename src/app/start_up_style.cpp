// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "start_up_style.h"

#include <QIconEngine>
#include <QPainter>

#include <optional>

namespace vex {

namespace {

// Stands for the style's own icon and makes it on the first question about its look.
class IconOnFirstUse final : public QIconEngine {
public:
    explicit IconOnFirstUse(const StartUpStyle& style) : style_(style) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        // An icon engine is told no alignment, so the icon is centred in the rectangle.
        icon().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().pixmap(size, mode, state);
    }

    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return icon().actualSize(size, mode, state);
    }

    // The copy starts without an icon, even if this one has made its own, and asks the style at
    // its own first use.
    QIconEngine* clone() const override { return new IconOnFirstUse(style_); }

private:
    // Makes the icon once and keeps it for later calls. It asks the base style, because
    // StartUpStyle would answer with another IconOnFirstUse, whose drawing would ask again without
    // end.
    const QIcon& icon()
    {
        if (!icon_) {
            icon_ = style_.baseStyle()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
        }
        return *icon_;
    }

    // Held by reference, so the style must outlive the icons it hands out.
    const StartUpStyle& style_;
    std::optional<QIcon> icon_;
};

}  // namespace

QIcon StartUpStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    if (icon == SP_ToolBarHorizontalExtensionButton) {
        // The QIcon takes ownership of the engine and deletes it.
        return QIcon(new IconOnFirstUse(*this));
    }
    return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace vex
