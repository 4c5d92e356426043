// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// Writes the game's pictures, sounds and icons into the folder given on the command line.
#include <QGuiApplication>
#include <QTextStream>

#include "media_set.h"

int main(int argc, char* argv[])
{
    // The pictures are painted off screen; no display is needed or wanted.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 2) {
        err << "usage: vexhollow-media OUTPUT_FOLDER\n";
        return 2;
    }
    const QStringList failed = vex::media::writeMediaSet(arguments.at(1));
    for (const QString& name : failed) {
        err << "vexhollow-media: cannot write " << name << "\n";
    }
    return failed.isEmpty() ? 0 : 1;
}
