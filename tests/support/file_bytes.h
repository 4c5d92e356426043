// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QByteArray>
#include <QString>

#include <filesystem>

// Whole files as bytes, for the files a test lays out and the ones it reads back.
namespace vex::test {

// Throws std::runtime_error if the file cannot be written whole.
void writeFile(const std::filesystem::path& path, const QByteArray& bytes);
void writeFile(const QString& path, const QByteArray& bytes);

// Empty when the file cannot be read.
QByteArray readFile(const std::filesystem::path& path);

}  // namespace vex::test
