// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <ctime>
#include <functional>
#include <ostream>
#include <vector>

#include "working_folder.h"

// The working folder of a test, with the game's picture files and "Print.txt", each picture a
// plain colour of its own so a test can tell which file a control shows.
class PlayFolder {
public:
    PlayFolder();

    QString path(const QString& file) const;
    void writePicture(const QString& file, const QColor& colour, QSize size = {125, 125}) const;
    void writeBytes(const QString& file, const QByteArray& bytes) const;
    QByteArray readBytes(const QString& file) const;
    void remove(const QString& file) const;
    // The time the file was last changed, in whole seconds of the clock.
    void setChangeTime(const QString& file, std::time_t seconds) const;

private:
    vex::test::WorkingFolder folder_;
};

// The colour of "faceN.jpg" as the folder first writes it; face 0 is "face6.jpg".
QColor faceFileColour(int face);
inline const QColor kPayShownColour{20, 40, 200};   // "PAY2.bmp"
inline const QColor kPayHiddenColour{200, 40, 20};  // "PAY.bmp"
inline constexpr QSize kPayShownSize{300, 120};
inline constexpr QSize kPayHiddenSize{200, 100};

// A solid picture in the format its name says: JPEG for ".jpg", BMP for ".bmp".
QByteArray pictureBytes(const QColor& colour, QSize size, const char* format);

// Colours survive JPEG within a few steps.
bool sameColour(const QColor& a, const QColor& b);

// The mean colour of a picture's pixels, which survives scaling within a few steps.
QColor meanColour(const QImage& picture);

// When a test's pictures were changed: long ago, so that a copy can be older or newer.
inline constexpr std::time_t kPictureChangeTime = 1'700'000'000;

// A double-size copy that must give way to its picture, changed at kPictureChangeTime: `write`
// puts it in the folder under the copy's name, made from the bytes of a good copy.
struct BadCopy {
    const char* name;
    std::function<void(const PlayFolder& folder, const QString& copy, const QByteArray& goodCopy)> write;
};

void PrintTo(const BadCopy& row, std::ostream* out);

// Every kind of copy the game must not show, one list for the reader and for the window.
const std::vector<BadCopy>& badCopies();
