// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "high_score_file.h"

#include <algorithm>
#include <charconv>

#include "credits.h"

namespace vex {

namespace {
constexpr bool isSkipped(char c) { return c == ' ' || c == '\r' || c == '\n'; }
constexpr bool endsNumber(char c) { return isSkipped(c) || c == ','; }
// The longest item taken as a number: a 64-bit number with its sign. Refusing longer ones
// (padded with zeros, say) keeps the read short whatever the file holds.
constexpr std::size_t kLongestItem = 21;
constexpr std::size_t kChunk = 4096;
// The longest line the game writes, that of the smallest 64-bit number.
constexpr std::size_t kLongestLine = std::string_view("-9223372036854775808 \r\n").size();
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

std::string highScoreLine(std::int64_t highScore) { return numberText(highScore) + " \r\n"; }

namespace {

// The first item of the file, read from its start: leading blanks, then at most one item
// and its end, whatever else the file holds.
std::optional<std::int64_t> firstNumberIn(const HeldFile& file)
{
    std::string text;
    for (std::uint64_t offset = 0;;) {
        const std::optional<std::string> chunk = file.readAt(offset, kChunk);
        if (!chunk || chunk->empty()) {
            break;
        }
        offset += chunk->size();
        text += *chunk;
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
    return parseHighScore(text);
}

// One number on one line no longer than the game's own: " 90 \r\n", "90", "-5\n".
bool isHighScoreLine(std::string_view text)
{
    if (text.ends_with('\n')) {
        text.remove_suffix(1);
    }
    if (text.ends_with('\r')) {
        text.remove_suffix(1);
    }
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return false;
    }
    const std::string_view item = text.substr(first, text.find_last_not_of(' ') + 1 - first);
    return item.find_first_of(" ,\r\n") == std::string_view::npos && parseHighScore(item).has_value();
}

// The high score's rule: a new line replaces the file's first number when it is higher.
class HighScoreRule final : public KeptFileRule {
public:
    explicit HighScoreRule(std::int64_t highScore) : highScore_(highScore) {}

    // Anything longer than one high-score line or else is a file of the player's.
    bool isOurs(const HeldFile& file) const override
    {
        const std::optional<std::string> text = file.readAll(kLongestLine);
        return text && (text->empty() || isHighScoreLine(*text));
    }

    Merge merge(const HeldFile& file) const override
    {
        if (const auto held = firstNumberIn(file); held && *held >= highScore_) {
            return {};
        }
        return {highScoreLine(highScore_)};
    }

    // A kill between the write and the cut leaves the rest of the old line after the new
    // line's own end, so the first number is the old one or the new one.
    bool mayRewriteInPlace() const override { return true; }
    // Rare, and a player's best: worth the wait for the disk.
    bool syncsItsRename() const override { return true; }

private:
    std::int64_t highScore_;
};

}  // namespace

std::int64_t readHighScore(const QString& path)
{
    const FileHandle handle = openKeptForReading(path);
    return handle ? firstNumberIn(HeldFile(handle.get())).value_or(0) : 0;
}

StoreOutcome storeHighScore(const QString& path, std::int64_t highScore, LockWait wait)
{
    return storeKept(path, HighScoreRule(highScore), wait);
}

}  // namespace vex
