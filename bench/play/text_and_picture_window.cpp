// What every window that shows text and a picture has to do, and nothing else: one label with
// a line of text in the game's counter font and one label showing a face JPEG, read from the
// working folder. Only inline parts of the game's layout headers are used: no code of the game
// is linked in.
#include <QApplication>
#include <QFont>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>
#include <QWidget>

#include "ui/layout_builder.h"
#include "ui/window_layout.h"

namespace {

// Sized in pixels at 96 dots per inch, as the game sizes its fonts.
QFont fontOf(const vex::FontSpec& spec)
{
    QFont font;
    font.setFamilies({vex::toQString(spec.families[0]), vex::toQString(spec.families[1])});
    font.setPixelSize(qRound(spec.points * 96.0 / 72.0));
    font.setBold(spec.bold);
    return font;
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle("Text and picture window");
    window.resize(800, 600);

    auto* text = new QLabel("CREDITS: 0", &window);
    text->setFont(fontOf(vex::kCounterFont));
    text->setGeometry(16, 16, 217, 25);

    // Told its format, as the game's reader is: told only the name, Qt may try every format.
    QImageReader reader("face1.jpg", "jpeg");
    auto* picture = new QLabel(&window);
    picture->setPixmap(QPixmap::fromImage(reader.read()));
    picture->setGeometry(16, 56, 125, 125);

    window.show();
    return QApplication::exec();
}
