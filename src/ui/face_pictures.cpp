// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "face_pictures.h"

#include <utility>

#include "qt_helpers.h"

namespace vex {

std::optional<QPixmap> faceFilePicture(PictureFileReader& files, Face face, qreal devicePixelRatio)
{
    return files.read(toQString(pictureFile(face)), devicePixelRatio);
}

QPixmap builtInFacePicture(Face face, qreal devicePixelRatio)
{
    // The resource goes by the same name as the face's own file, so a change in pictureFile must
    // be matched in both places.
    return builtInPicture(QStringLiteral(":/builtin/") + toQString(pictureFile(face)), devicePixelRatio);
}

FacePictures facePictures(PictureFileReader& files, qreal devicePixelRatio)
{
    FacePictures pictures;
    for (const FaceInfo& info : kFaces) {
        std::optional<QPixmap> fromFile = faceFilePicture(files, info.face, devicePixelRatio);
        // Stored by the face's number, so the order of kFaces does not matter; a face missing
        // there would keep a null pixmap. The built-in picture is made only when the file gave
        // none.
        pictures[static_cast<std::size_t>(info.face)] =
            fromFile ? std::move(*fromFile) : builtInFacePicture(info.face, devicePixelRatio);
    }
    return pictures;
}

}  // namespace vex
