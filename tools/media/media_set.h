// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QString>
#include <QStringList>

namespace vex::media {

// Writes every picture and sound the game reads, plus the application icons, into folder.
// Returns the names of the files that could not be written (empty on success).
QStringList writeMediaSet(const QString& folder);

}  // namespace vex::media
