#pragma once

#include <QLabel>
#include <QMouseEvent>

namespace vex {

// A borderless picture on the window that takes the size of each picture it is given
// and tells of a click: a press and a release of the left button on it.
class ImageControl final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

    void setPicture(const QPixmap& picture)
    {
        setPixmap(picture);
        resize(picture.size());
    }

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override { pressed_ = event->button() == Qt::LeftButton; }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
        pressed_ = false;
        if (click) {
            emit clicked();
        }
    }

private:
    bool pressed_ = false;
};

}  // namespace vex
