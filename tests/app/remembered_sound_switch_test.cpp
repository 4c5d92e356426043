// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The player's sound switch, remembered in the desktop's settings from one run to the next.
#include "app/remembered_sound_switch.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "audio/audio_output.h"
#include "audio/cue_sounds.h"
#include "file_bytes.h"

namespace vex {
namespace {

// The desktop's settings in a folder of the test's own, under the name the game gives itself.
class RememberedSoundSwitchTest : public ::testing::Test {
protected:
    RememberedSoundSwitchTest() : ownName_(QCoreApplication::applicationName())
    {
        QCoreApplication::setApplicationName(QStringLiteral("vexhollow"));
        useSettingsFolder(folder());
    }
    ~RememberedSoundSwitchTest() override { QCoreApplication::setApplicationName(ownName_); }

    static void useSettingsFolder(const std::filesystem::path& path)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(path.string()));
    }
    std::filesystem::path folder() const { return folder_.path().toStdString(); }
    std::filesystem::path settingsFile() const { return folder() / "vexhollow" / "vexhollow.conf"; }

    // A run of the game: its cue sounds and its switch, made afresh.
    struct Run {
        AudioOutput output;  // never opened: the switch only mutes the cues
        CueSounds cues{output};
        RememberedSoundSwitch sound{cues};
    };

private:
    QString ownName_;
    QTemporaryDir folder_;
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
    const Run run;
    EXPECT_EQ(run.sound.isOn(), GetParam().on);
    EXPECT_EQ(run.cues.isMuted(), !GetParam().on);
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
            Run run;
            run.sound.setOn(step.on);
            EXPECT_EQ(run.cues.isMuted(), !step.on) << "at once, in this run";
            EXPECT_EQ(test::readFile(settingsFile()), step.written) << "written before the run ends";
        }
        const Run next;
        EXPECT_EQ(next.sound.isOn(), step.on);
        EXPECT_EQ(next.cues.isMuted(), !step.on);
    }
}

// No folder can be made under a regular file, not even by root.
TEST_F(RememberedSoundSwitchTest, SettingsThatCannotBeWrittenLeaveTheChoiceToTheRunAndAreToldOnce)
{
    test::writeFile(folder() / "plain", "a file, not a folder");
    useSettingsFolder(folder() / "plain" / "config");

    ::testing::internal::CaptureStderr();
    {
        Run run;
        EXPECT_TRUE(run.sound.isOn());
        for (const bool on : {false, true, false}) {
            run.sound.setOn(on);
            EXPECT_EQ(run.sound.isOn(), on);
            EXPECT_EQ(run.cues.isMuted(), !on);
        }
    }
    const std::string printed = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
    EXPECT_NE(printed.find("plain/config/vexhollow/vexhollow.conf"), std::string::npos) << "names the file";
    EXPECT_EQ(test::readFile(folder() / "plain"), "a file, not a folder");
}

}  // namespace
}  // namespace vex
