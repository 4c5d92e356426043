// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// What every window that shows text and a picture has to do, and nothing else: one label with
// a line of text in the game's counter font and one label showing a face JPEG, read from the
// working folder. Only inline parts of the game's layout headers are used (the font as the game
// makes it): no code of the game is linked in.
#include <QApplication>
#include <QFont>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>
#include <QWidget>

#include "ui/qt_helpers.h"
#include "ui/window_layout.h"

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Text and picture window");
    window.resize(800, 600);

    auto* text = new QLabel("CREDITS: 0");
    text->setFont(vex::fontOf(vex::kCounterFont));
    // Told its format, as the game's reader is: told only the name, Qt may try every format.
    QImageReader reader("face1.jpg", "jpeg");
    auto* picture = new QLabel;
    picture->setPixmap(QPixmap::fromImage(reader.read()));

    // Laid out as any window is that fits its contents, so the text is measured before the
    // window is shown, as the game measures its menu bar.
    auto* column = new QVBoxLayout(&window);
    column->addWidget(text);
    column->addWidget(picture);
    column->addStretch();
    window.show();
    return QApplication::exec();
}
