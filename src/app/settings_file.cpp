// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <cctype>
#include <vector>

namespace vex {

namespace {

// Far more than the few settings the game keeps.
constexpr std::size_t kLargestFile = 64 * 1024;

// Splits at each newline without copying: the views point into `text`, which must outlive them. A
// final newline adds no empty line, so "a\n\nb\n" gives "a", "" and "b", and empty text gives no
// lines.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        lines.push_back(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return lines;
}

// A name as Qt's settings write one: anything else is escaped as "%XX".
bool isName(std::string_view name)
{
    return !name.empty() && std::ranges::all_of(name, [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 ||
               std::string_view("_-./%\\").find(c) != std::string_view::npos;
    });
}

// The length check keeps out "[]" and a lone "[", which would otherwise count as both first and
// last character.
bool isSection(std::string_view line)
{
    return line.size() > 2 && line.front() == '[' && line.back() == ']' && isName(line.substr(1, line.size() - 2));
}

// Only the part before the first '=' is checked, so "on=a=b" and "on=" are settings, while "=x"
// has no name and is not.
bool isSetting(std::string_view line)
{
    const std::size_t equals = line.find('=');
    return equals != std::string_view::npos && isName(line.substr(0, equals));
}

// Empty text passes, having no lines to fail. The search for a zero byte is needed because values
// are not checked by isSetting().
bool isSettingsText(std::string_view text)
{
    return std::ranges::all_of(
               linesOf(text),
               [](std::string_view line) { return line.empty() || isSection(line) || isSetting(line); }) &&
           text.find('\0') == std::string_view::npos;
}

// Reading and storing both judge a file here, so they agree on what counts as settings. A failed
// read and text of another kind both give nothing.
std::optional<std::string> settingsIn(const HeldFile& file)
{
    std::optional<std::string> text = file.readAll(kLargestFile);
    return text && isSettingsText(*text) ? text : std::nullopt;
}

std::string sectionLine(SettingKey key) { return "[" + std::string(key.section) + "]"; }
std::string settingStart(SettingKey key) { return std::string(key.name) + "="; }

// Where the setting's line is, or where a new one goes: the end of its section, or the end of
// the file after a new section line.
struct Place {
    std::optional<std::size_t> line;  // the setting's own line
    std::size_t insertAt = 0;
    bool sectionFound = false;
};

// Stops at the first matching setting inside the section, or at the header that follows the
// section. For "[sound]", "", "[x]" and a missing "on", the next header is at 2 and the blank
// before it is stepped over, so `insertAt` is 1, right below "[sound]".
Place placeOf(const std::vector<std::string_view>& lines, SettingKey key)
{
    Place place;
    place.insertAt = lines.size();
    bool inSection = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (isSection(lines[i])) {
            if (inSection) {
                place.insertAt = i;
                // Keeps a new setting next to its section, with the blank lines left before the
                // next header. The section's own header is not empty, so the walk ends there at
                // the latest.
                while (place.insertAt > 0 && lines[place.insertAt - 1].empty()) {
                    --place.insertAt;
                }
                return place;
            }
            inSection = lines[i] == sectionLine(key);
            place.sectionFound = place.sectionFound || inSection;
        } else if (inSection && lines[i].starts_with(settingStart(key))) {
            place.line = i;
            return place;
        }
    }
    return place;
}

// Tells the guarded store which files count as settings and what the new text is. It holds only
// views of the key and value, so their characters must outlive it; in storeSetting() it lives just
// for the one call.
class SettingRule final : public KeptFileRule {
public:
    SettingRule(SettingKey key, std::string_view value) : key_(key), value_(value) {}

    bool isOurs(const HeldFile& file) const override { return settingsIn(file).has_value(); }

    Merge merge(const HeldFile& file) const override
    {
        const std::optional<std::string> text = settingsIn(file);
        if (!text) {
            return {std::nullopt, StoreOutcome::NotOurs};
        }
        const std::vector<std::string_view> views = linesOf(*text);
        // Copied into strings so that lines can be replaced and inserted. The order is the same as
        // in `views`, so the indices from placeOf() fit both.
        std::vector<std::string> lines(views.begin(), views.end());
        const std::string setting = settingStart(key_) + std::string(value_);
        const Place place = placeOf(views, key_);
        if (place.line) {
            // The setting already reads as wanted, so the result carries no new text.
            if (lines[*place.line] == setting) {
                return {};
            }
            lines[*place.line] = setting;
        } else {
            const auto at = lines.begin() + static_cast<std::ptrdiff_t>(place.insertAt);
            if (place.sectionFound) {
                lines.insert(at, setting);
            } else {
                // A blank line parts the new section from what stands before it; an empty file
                // starts with the section line itself.
                if (!lines.empty()) {
                    lines.emplace_back();
                }
                lines.push_back(sectionLine(key_));
                lines.push_back(setting);
            }
        }
        std::string merged;
        // Each line is ended here, so a last line that had no newline gains one: "[a]\nx=1" with
        // "on" set to "true" in "sound" becomes "[a]\nx=1\n\n[sound]\non=true\n".
        for (const std::string& line : lines) {
            merged += line + "\n";
        }
        return {merged};
    }

    // A rewrite cut part-way can leave half a line, and a file that is no settings file is never
    // written again: only a new file takes the old one's place.
    bool mayRewriteInPlace() const override { return false; }
    // Written only when the player switches the sound.
    bool syncsItsRename() const override { return true; }

private:
    SettingKey key_;
    std::string_view value_;
};

}  // namespace

QString gameSettingsPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/vexhollow/vexhollow.conf");
}

SettingRead readSetting(const QString& path, SettingKey key)
{
    const FileHandle handle = openKeptForReading(path);
    const std::optional<std::string> text = handle ? settingsIn(HeldFile(handle.get())) : std::nullopt;
    if (!text) {
        // Tells a missing file from one that is there but unusable. exists() follows links and is
        // false for a dangling one, so the link itself is asked about too.
        const QFileInfo there(path);
        return {std::nullopt, there.exists() || there.isSymLink()};
    }
    const std::vector<std::string_view> lines = linesOf(*text);
    const Place place = placeOf(lines, key);
    // A proper settings file without this setting is not foreign: no value is given, and nothing
    // is reported against the file.
    if (!place.line) {
        return {};
    }
    // What follows the '=' is the value, taken as it stands: "on=false" gives "false", and "on="
    // gives an empty value rather than none.
    return {std::string(lines[*place.line].substr(settingStart(key).size()))};
}

StoreOutcome storeSetting(const QString& path, SettingKey key, std::string_view value)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    return storeKept(path, SettingRule(key, value));
}

}  // namespace vex
