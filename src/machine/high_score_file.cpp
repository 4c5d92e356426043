// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "high_score_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <charconv>

#include "credits.h"
#include "regular_file.h"

namespace vex {

namespace {
constexpr bool isSkipped(char c) { return c == ' ' || c == '\r' || c == '\n'; }
constexpr bool endsNumber(char c) { return isSkipped(c) || c == ','; }
// The longest item taken as a number: a 64-bit number with its sign. Refusing longer ones
// (padded with zeros, say) keeps the read short whatever the file holds.
constexpr std::size_t kLongestItem = 21;
constexpr qint64 kChunk = 4096;
}  // namespace

std::optional<std::int64_t> parseHighScore(std::string_view text)
{
    const std::size_t begin = text.find_first_not_of(" \r\n");
    if (begin == std::string_view::npos) {
        return std::nullopt;
    }
    std::size_t end = begin;
    while (end < text.size() && !endsNumber(text[end])) {
        ++end;
    }
    std::string_view item = text.substr(begin, end - begin);
    if (item.size() > kLongestItem) {
        return std::nullopt;
    }
    if (item.starts_with('+') && !item.starts_with("+-")) {  // one sign only: "+-5" is no number
        item.remove_prefix(1);
    }
    std::int64_t value = 0;
    const auto [stop, error] = std::from_chars(item.data(), item.data() + item.size(), value);
    if (error != std::errc{} || stop != item.data() + item.size()) {
        return std::nullopt;
    }
    return value;
}

std::string highScoreLine(std::int64_t highScore) { return NumberText(highScore) + " \r\n"; }

std::int64_t readHighScore(const QString& path)
{
    QFile file;
    if (!openRegularFile(file, path)) {
        return 0;
    }
    // Read only as far as the first item: leading blanks, then at most one item and its end.
    std::string text;
    for (;;) {
        const QByteArray chunk = file.read(kChunk);
        if (chunk.isEmpty()) {
            break;
        }
        text.append(chunk.constData(), static_cast<std::size_t>(chunk.size()));
        const std::size_t begin = text.find_first_not_of(" \r\n");
        if (begin == std::string::npos) {
            text.clear();
            continue;
        }
        text.erase(0, begin);
        const auto end = std::find_if(text.begin(), text.end(), endsNumber);
        if (end != text.end() || text.size() > kLongestItem) {
            break;
        }
    }
    return parseHighScore(text).value_or(0);
}

bool writeHighScore(const QString& path, std::int64_t highScore)
{
    QSaveFile file(path);
    // Opened for writing, a pipe would wait for a reader forever: only a regular file is
    // ever rewritten in place.
    file.setDirectWriteFallback(QFileInfo(path).isFile());
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    const std::string line = highScoreLine(highScore);
    // commit() renames even when its own last flush fails (a full disk), so flush here.
    if (file.write(line.data(), static_cast<qint64>(line.size())) != static_cast<qint64>(line.size()) ||
        !file.flush()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace vex
