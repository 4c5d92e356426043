// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QLabel>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPixmap>

#include <functional>
#include <utility>

#include "accessible_text.h"

namespace vex {

// A borderless picture on the window that takes the size each picture it is given has on
// screen (a double-size picture marked with a ratio of 2 takes half its pixels) and tells of a
// click: a press and a release of the left button on it.
class ImageControl final : public QLabel {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent) : QLabel(parent) { installAccessibleInterfaces(); }

    void setPicture(const QPixmap& picture)
    {
        pictureOnFirstShow_ = nullptr;
        setPixmap(picture);
        resize(picture.deviceIndependentSize().toSize());
    }

    // The picture is made when the control is first shown, unless another is given before.
    void setPictureOnFirstShow(std::function<QPixmap()> makePicture) { pictureOnFirstShow_ = std::move(makePicture); }

    // Whether anything reacts to a click on it, so a screen reader may offer to press it.
    bool reactsToClicks() const { return isSignalConnected(QMetaMethod::fromSignal(&ImageControl::clicked)); }

signals:
    void clicked();

protected:
    void showEvent(QShowEvent* event) override
    {
        if (pictureOnFirstShow_) {
            setPicture(pictureOnFirstShow_());
        }
        QLabel::showEvent(event);
    }

    void mousePressEvent(QMouseEvent* event) override { pressed_ = event->button() == Qt::LeftButton; }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool click =
            pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        pressed_ = false;
        if (click) {
            emit clicked();
        }
    }

private:
    bool pressed_ = false;
    std::function<QPixmap()> pictureOnFirstShow_;
};

}  // namespace vex
