// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "meters_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <array>
#include <charconv>
#include <sstream>

#include "rules/pay_schedule.h"
#include "rules/price.h"

namespace vex {

namespace {

constexpr std::string_view kHeader = "vexhollow-meters 1";
constexpr std::string_view kFirstRun = "first-run ";
constexpr std::string_view kEnded = "ended ";
constexpr std::string_view kRun = "run ";
constexpr std::size_t kIdLength = 16;
// About ten thousand runs that died before their end; anything larger is no file of ours.
constexpr std::size_t kLargestFile = 1024 * 1024;
// No player reaches it, and a sum of every line stays far inside 64 bits.
constexpr std::int64_t kLargestCount = 1'000'000'000'000'000;

constexpr std::int64_t kLargestPrize = std::ranges::max(kPayLines, {}, &PayLine::prize).prize;

// The fields of a line of meters, in their order.
constexpr std::array<std::string_view, 5> kFields{"put-in=", "plays=", "played=", "won=", "biggest="};

std::array<std::int64_t*, 5> fieldsOf(SessionMeters& meters)
{
    return {&meters.creditsPutIn, &meters.plays, &meters.creditsPlayed, &meters.creditsWon, &meters.biggestWin};
}

std::optional<std::int64_t> wholeNumber(std::string_view text)
{
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || value < 0 || value > kLargestCount ||
        (text.size() > 1 && text.front() == '0')) {
        return std::nullopt;
    }
    return value;
}

// Counts that plays can come to: no more played than the price of every play, no more won than
// the largest prize of every play, and the biggest win one of those won.
bool reachable(const SessionMeters& m)
{
    return m.creditsPlayed <= m.plays * kPriceOfPlay && m.creditsWon <= m.plays * kLargestPrize &&
           m.biggestWin <= kLargestPrize && m.biggestWin <= m.creditsWon && (m.creditsWon == 0 || m.biggestWin > 0);
}

// "put-in=1000 plays=10 played=100 won=40 biggest=20"
std::optional<SessionMeters> parseFields(std::string_view text)
{
    SessionMeters meters;
    const auto fields = fieldsOf(meters);
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        if (!text.starts_with(kFields[i])) {
            return std::nullopt;
        }
        text.remove_prefix(kFields[i].size());
        const std::size_t end = i + 1 < kFields.size() ? text.find(' ') : text.size();
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const auto value = wholeNumber(text.substr(0, end));
        if (!value) {
            return std::nullopt;
        }
        *fields[i] = *value;
        text.remove_prefix(std::min(end + 1, text.size()));
    }
    if (!reachable(meters)) {
        return std::nullopt;
    }
    return meters;
}

std::string fieldsText(SessionMeters meters)
{
    std::string text;
    const auto fields = fieldsOf(meters);
    for (std::size_t i = 0; i < kFields.size(); ++i) {
        text += (i == 0 ? "" : " ") + std::string(kFields[i]) + std::to_string(*fields[i]);
    }
    return text;
}

bool isRunId(std::string_view id)
{
    return id.size() == kIdLength &&
           std::ranges::all_of(id, [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

// The sum of two runs' meters; nothing where it leaves what any number of plays can reach.
std::optional<SessionMeters> plus(const SessionMeters& a, const SessionMeters& b)
{
    const SessionMeters sum = combined(a, b);
    return reachable(sum) ? std::optional(sum) : std::nullopt;
}

std::optional<KeptMeters> totalOf(const MetersFile& file, const std::string& exceptRun)
{
    KeptMeters total = file.ended;
    for (const MetersFile::Line& line : file.running) {
        if (line.id == exceptRun) {
            continue;
        }
        const auto sum = plus(total.meters, line.meters);
        if (!sum) {
            return std::nullopt;
        }
        total.meters = *sum;
        ++total.runs;
    }
    return total;
}

// A file of ours: empty, or meters the game wrote, of this version.
std::optional<MetersFile> metersIn(const HeldFile& file)
{
    const std::optional<std::string> text = file.readAll(kLargestFile);
    if (!text) {
        return std::nullopt;
    }
    if (text->empty()) {
        return MetersFile{};
    }
    std::optional<MetersFile> meters = parseMeters(*text);
    if (meters && !totalOf(*meters, {})) {
        return std::nullopt;
    }
    return meters;
}

class MetersRule final : public KeptFileRule {
public:
    MetersRule(const RunMeters& run, bool runEnds) : run_(run), runEnds_(runEnds) {}

    bool isOurs(const HeldFile& file) const override { return metersIn(file).has_value(); }

    Merge merge(const HeldFile& file) const override
    {
        std::optional<MetersFile> meters = metersIn(file);
        if (!meters) {
            return {std::nullopt, StoreOutcome::NotOurs};
        }
        if (!isRunId(run_.id) || !reachable(run_.meters)) {
            return {std::nullopt, StoreOutcome::LeftAsItWas};  // a line no later read would take
        }
        const MetersFile before = *meters;
        if (meters->ended.firstRun.isNull() || run_.started < meters->ended.firstRun) {
            meters->ended.firstRun = run_.started;
        }
        auto& running = meters->running;
        const auto own = std::ranges::find(running, run_.id, &MetersFile::Line::id);
        if (runEnds_) {
            if (own != running.end()) {
                running.erase(own);
            }
            const auto sum = plus(meters->ended.meters, run_.meters);
            if (!sum) {
                return {std::nullopt, StoreOutcome::NotOurs};
            }
            meters->ended.meters = *sum;
            ++meters->ended.runs;
        } else if (own != running.end()) {
            own->meters = run_.meters;
        } else {
            running.push_back({run_.id, run_.meters});
        }
        if (*meters == before) {
            return {};
        }
        return {metersText(*meters)};
    }

    // A rewrite cut part-way leaves a file that no longer parses, and a file that does not
    // parse is never written again: only a new file takes the old one's place.
    bool mayRewriteInPlace() const override { return false; }
    // Stored at every play, where a second sync would cost the play as much processor time as
    // its window does; a crash of the machine at worst brings back the meters as they were
    // some plays before.
    bool syncsItsRename() const override { return false; }

private:
    const RunMeters& run_;
    bool runEnds_;
};

}  // namespace

QString playersMetersPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/vexhollow/") +
           QLatin1StringView(kMetersFileName);
}

std::string metersText(const MetersFile& file)
{
    std::string text = std::string(kHeader) + "\n";
    if (!file.ended.firstRun.isNull()) {
        text += std::string(kFirstRun) + file.ended.firstRun.toString(Qt::ISODate).toStdString() + "\n";
    }
    text +=
        std::string(kEnded) + "runs=" + std::to_string(file.ended.runs) + " " + fieldsText(file.ended.meters) + "\n";
    for (const MetersFile::Line& line : file.running) {
        text += std::string(kRun) + line.id + " " + fieldsText(line.meters) + "\n";
    }
    return text;
}

std::optional<MetersFile> parseMeters(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        if (end == std::string_view::npos) {
            return std::nullopt;  // every line the game writes ends
        }
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    std::size_t next = 0;
    if (lines.size() < 2 || lines[next++] != kHeader) {
        return std::nullopt;
    }
    MetersFile file;
    if (lines[next].starts_with(kFirstRun)) {
        const std::string_view date = lines[next++].substr(kFirstRun.size());
        file.ended.firstRun =
            QDate::fromString(QString::fromLatin1(date.data(), static_cast<qsizetype>(date.size())), Qt::ISODate);
        if (!file.ended.firstRun.isValid() || date.size() != 10) {
            return std::nullopt;
        }
    }
    constexpr std::string_view kRuns = "runs=";
    if (next >= lines.size() || !lines[next].starts_with(std::string(kEnded) + std::string(kRuns))) {
        return std::nullopt;
    }
    std::string_view ended = lines[next++].substr(kEnded.size() + kRuns.size());
    const std::size_t space = ended.find(' ');
    const auto runs = wholeNumber(ended.substr(0, space));
    const auto endedMeters = space == std::string_view::npos ? std::nullopt : parseFields(ended.substr(space + 1));
    if (!runs || !endedMeters || (*runs == 0 && endedMeters->plays + endedMeters->creditsPutIn > 0)) {
        return std::nullopt;
    }
    file.ended.runs = *runs;
    file.ended.meters = *endedMeters;
    for (; next < lines.size(); ++next) {
        std::string_view line = lines[next];
        if (!line.starts_with(kRun) || line.size() < kRun.size() + kIdLength + 1) {
            return std::nullopt;
        }
        line.remove_prefix(kRun.size());
        const std::string id(line.substr(0, kIdLength));
        const auto meters = line[kIdLength] == ' ' ? parseFields(line.substr(kIdLength + 1)) : std::nullopt;
        if (!isRunId(id) || !meters ||
            std::ranges::find(file.running, id, &MetersFile::Line::id) != file.running.end()) {
            return std::nullopt;
        }
        file.running.push_back({id, *meters});
    }
    if ((file.ended.runs > 0 || !file.running.empty()) && file.ended.firstRun.isNull()) {
        return std::nullopt;
    }
    return file;
}

std::optional<KeptMeters> readKeptMeters(const QString& path, const std::string& exceptRun)
{
    const FileHandle handle = openKeptForReading(path);
    if (!handle) {
        // Nothing there yet is no meters yet; anything else there is not ours to read.
        return QFileInfo(path).exists() || QFileInfo(path).isSymLink() ? std::nullopt : std::optional(KeptMeters{});
    }
    const std::optional<MetersFile> file = metersIn(HeldFile(handle.get()));
    return file ? totalOf(*file, exceptRun) : std::nullopt;
}

StoreOutcome storeRunMeters(const QString& path, const RunMeters& run, bool runEnds, LockWait wait)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return storeKept(path, MetersRule(run, runEnds), wait);
}

}  // namespace vex
