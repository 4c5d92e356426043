// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The player's sound switch, remembered in the desktop's settings from one run to the next.
#include "app/remembered_sound_switch.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "audio/audio_output.h"
#include "audio/cue_sounds.h"
#include "file_bytes.h"

namespace vex {
namespace {

// The desktop's settings in a folder of the test's own, as the game names its file there.
class RememberedSoundSwitchTest : public ::testing::Test {
protected:
    void useSettingsFolder(const std::filesystem::path& path) { settingsFolder_ = path; }
    std::filesystem::path folder() const { return folder_.path().toStdString(); }
    std::filesystem::path settingsFile() const { return settingsFolder_ / "vexhollow" / "vexhollow.conf"; }

    // A run of the game: its cue sounds and its switch, made afresh.
    struct Run {
        explicit Run(const std::filesystem::path& settings) : sound{cues, QString::fromStdString(settings.string())} {}

        AudioOutput output;  // never opened: the switch only mutes the cues
        CueSounds cues{output};
        RememberedSoundSwitch sound;
    };

private:
    QTemporaryDir folder_;
    std::filesystem::path settingsFolder_ = folder();
};

struct SettingsFile {
    const char* name;
    std::optional<QByteArray> bytes;  // none: no file
    bool on;
};

void PrintTo(const SettingsFile& row, std::ostream* out) { *out << row.name; }

class FromTheSettingsFile : public RememberedSoundSwitchTest, public ::testing::WithParamInterface<SettingsFile> {};

TEST_P(FromTheSettingsFile, TheRunStartsWithTheRememberedChoice)
{
    if (GetParam().bytes) {
        std::filesystem::create_directories(settingsFile().parent_path());
        test::writeFile(settingsFile(), *GetParam().bytes);
    }
    const Run game(settingsFile());
    EXPECT_EQ(game.sound.isOn(), GetParam().on);
    EXPECT_EQ(game.cues.isMuted(), !GetParam().on);
}

INSTANTIATE_TEST_SUITE_P(
    RememberedSoundSwitch, FromTheSettingsFile,
    ::testing::Values(SettingsFile{"NoFileYet", std::nullopt, true},
                      SettingsFile{"RememberedOff", "[sound]\non=false\n", false},
                      SettingsFile{"RememberedOn", "[sound]\non=true\n", true},
                      SettingsFile{"OtherSettingsOnly", "[window]\nx=3\n", true}, SettingsFile{"EmptyFile", "", true},
                      SettingsFile{"NotASettingsFile", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), true}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(RememberedSoundSwitchTest, EveryChoiceIsWrittenAtOnceAndTheNextRunStartsWithIt)
{
    struct Step {
        const char* name;
        bool on;
        QByteArray written;
    };
    const Step steps[] = {
        {"turned off", false, "[sound]\non=false\n"},
        {"turned on", true, "[sound]\non=true\n"},
        {"turned off again", false, "[sound]\non=false\n"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        {
            Run game(settingsFile());
            game.sound.setOn(step.on);
            EXPECT_EQ(game.cues.isMuted(), !step.on) << "at once, in this run";
            EXPECT_EQ(test::readFile(settingsFile()), step.written) << "written before the run ends";
        }
        const Run next(settingsFile());
        EXPECT_EQ(next.sound.isOn(), step.on);
        EXPECT_EQ(next.cues.isMuted(), !step.on);
    }
}

// What may stand in the settings file's place, and what a switch to off must leave there.
struct SettingsPlace {
    const char* name;
    // Puts it in place of the settings file at `settings`, with anything it needs in `folder`;
    // false when this user cannot make it.
    std::function<bool(const std::filesystem::path& settings, const std::filesystem::path& folder)> make;
    const char* watched;              // the file whose bytes are checked, relative to the folder
    std::optional<QByteArray> after;  // its bytes after the switch; none: as they were
};

void PrintTo(const SettingsPlace& row, std::ostream* out) { *out << row.name; }

bool makeLinkTo(const std::filesystem::path& settings, const std::filesystem::path& target, const QByteArray& bytes)
{
    test::writeFile(target, bytes);
    std::filesystem::create_symlink(target, settings);
    return true;
}

class InTheSettingsPlace : public RememberedSoundSwitchTest, public ::testing::WithParamInterface<SettingsPlace> {};

// A pipe or device opened to read can wait forever, and a write through a link to a file of the
// player's or to a device would destroy it: the run starts at once with the sound on, and
// the switch writes nothing but a settings file of the game's.
TEST_P(InTheSettingsPlace, TheGameStartsAtOnceAndWritesNothingButItsOwnSettings)
{
    std::filesystem::create_directories(settingsFile().parent_path());
    if (!GetParam().make(settingsFile(), folder())) {
        GTEST_SKIP() << "only root can make a device node";
    }
    const std::filesystem::path watched = folder() / GetParam().watched;
    const QByteArray before = std::filesystem::is_regular_file(watched) ? test::readFile(watched) : QByteArray();
    const auto kind = std::filesystem::symlink_status(settingsFile()).type();

    ::testing::internal::CaptureStderr();
    {
        Run game(settingsFile());
        EXPECT_TRUE(game.sound.isOn());
        game.sound.setOn(false);
        EXPECT_TRUE(game.cues.isMuted()) << "the choice holds for the run";
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();

    EXPECT_EQ(std::filesystem::symlink_status(settingsFile()).type(), kind) << "the entry itself stays what it was";
    if (std::filesystem::is_regular_file(watched)) {
        EXPECT_EQ(test::readFile(watched), GetParam().after.value_or(before));
    }
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), GetParam().after ? 0 : 1) << printed;
}

INSTANTIATE_TEST_SUITE_P(
    RememberedSoundSwitch, InTheSettingsPlace,
    ::testing::Values(
        SettingsPlace{"APipe", [](const auto& settings, const auto&) { return ::mkfifo(settings.c_str(), 0644) == 0; },
                      "vexhollow/vexhollow.conf", std::nullopt},
        SettingsPlace{"ALinkToAPipe",
                      [](const auto& settings, const auto& folder) {
                          return ::mkfifo((folder / "pipe").c_str(), 0644) == 0 &&
                                 (std::filesystem::create_symlink(folder / "pipe", settings), true);
                      },
                      "pipe", std::nullopt},
        SettingsPlace{"ALinkToAPrivateDeviceNode",
                      [](const auto& settings, const auto& folder) {
                          // A node of the null device of the test's own, never the system's.
                          return ::mknod((folder / "null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0 &&
                                 (std::filesystem::create_symlink(folder / "null", settings), true);
                      },
                      "null", std::nullopt},
        SettingsPlace{"ALinkToThePlayersText",
                      [](const auto& settings, const auto& folder) {
                          return makeLinkTo(settings, folder / "profile", "export PATH=\"$HOME/bin:$PATH\"\n");
                      },
                      "profile", std::nullopt},
        SettingsPlace{"AFileThatIsNoSettingsFile",
                      [](const auto& settings, const auto&) {
                          test::writeFile(settings, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
                          return true;
                      },
                      "vexhollow/vexhollow.conf", std::nullopt},
        // As a dotfile manager keeps it: the link stays, and the file it leads to is written.
        SettingsPlace{"ALinkToTheGamesOwnSettingsElsewhere",
                      [](const auto& settings, const auto& folder) {
                          std::filesystem::create_directories(folder / "dotfiles");
                          return makeLinkTo(settings, folder / "dotfiles" / "vexhollow.conf", "[sound]\non=true\n");
                      },
                      "dotfiles/vexhollow.conf", QByteArray("[sound]\non=false\n")},
        SettingsPlace{"OtherSettingsOfTheGame",
                      [](const auto& settings, const auto&) {
                          test::writeFile(settings, "[window]\nx=3\n");
                          return true;
                      },
                      "vexhollow/vexhollow.conf", QByteArray("[window]\nx=3\n\n[sound]\non=false\n")}),
    [](const auto& row) { return std::string(row.param.name); });

// No folder can be made under a regular file, not even by root.
TEST_F(RememberedSoundSwitchTest, SettingsThatCannotBeWrittenLeaveTheChoiceToTheRunAndAreToldOnce)
{
    test::writeFile(folder() / "plain", "a file, not a folder");
    useSettingsFolder(folder() / "plain" / "config");

    ::testing::internal::CaptureStderr();
    {
        Run game(settingsFile());
        EXPECT_TRUE(game.sound.isOn());
        for (const bool on : {false, true, false}) {
            game.sound.setOn(on);
            EXPECT_EQ(game.sound.isOn(), on);
            EXPECT_EQ(game.cues.isMuted(), !on);
        }
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("plain/config/vexhollow/vexhollow.conf"), std::string::npos) << "names the file";
    EXPECT_EQ(test::readFile(folder() / "plain"), "a file, not a folder");
}

}  // namespace
}  // namespace vex
