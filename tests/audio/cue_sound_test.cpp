// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "audio/cue_sound.h"

#include <sys/stat.h>

#include <filesystem>

#include "audio/output_format.h"
#include "audio_test_support.h"
#include "file_bytes.h"
#include "heard_cues.h"
#include "rules/cues.h"
#include "wave_writer.h"

namespace vex {
namespace {

using test::InFreshWorkingFolder;

std::string mediaFile(std::string_view name) { return std::string(VEX_MEDIA_DIR) + "/" + std::string(name); }

// The size counts the samples of both channels, so 960 of them are 480 stereo frames, or 10 ms at
// 48 kHz. The cast drops any fraction of a millisecond, one reason the length is compared with a
// tolerance.
std::chrono::milliseconds lengthOf(const std::vector<std::int16_t>& sound)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(kOutputFormat.durationOf(sound.size()));
}

class CueSound : public InFreshWorkingFolder {};

TEST_F(CueSound, EveryMissingCueFilePlaysItsBuiltInCopy)
{
    for (const CueInfo& info : kCues) {
        const std::string cue(info.file);
        SCOPED_TRACE(cue);
        const auto builtIn = loadCueSound(cue);
        // Without this, two empty sounds would pass the comparison below.
        EXPECT_FALSE(builtIn.empty());
        EXPECT_EQ(builtIn, loadCueSound(mediaFile(cue)));
    }
}

TEST_F(CueSound, AFileInTheWorkingDirectoryWinsOverTheBuiltInCopy)
{
    test::writeFile(folder_.path("snap.wav"), test::toneFile({}, 300));
    EXPECT_NEAR(static_cast<double>(lengthOf(loadCueSound("snap.wav")).count()), 300, 2);
}

TEST_F(CueSound, AMissingCueWithoutABuiltInCopyIsSilent)
{
    EXPECT_TRUE(loadCueSound("7KINDS.wav").empty());
    EXPECT_TRUE(loadCueSound("").empty());
}

TEST_F(CueSound, AHugeSparseFileIsNotReadButReplacedByTheBuiltInCopy)
{
    test::writeFile(folder_.path("snap.wav"), test::toneFile({}, 100));
    // Growing the file leaves its 100 ms header and tone in front of a hole that reads as zeros,
    // so a loader that trusted the header would return the tone. The shift is done in uintmax_t
    // because 2 << 30, 2 GiB, does not fit in a 32-bit int.
    std::filesystem::resize_file(folder_.path("snap.wav"), std::uintmax_t{2} << 30);
    std::vector<std::int16_t> sound;
    const auto took = test::timeOf([&] { sound = loadCueSound("snap.wav"); });
    EXPECT_EQ(sound, loadCueSound(mediaFile("snap.wav")));
    EXPECT_LT(took, std::chrono::seconds(1));
}

TEST_F(CueSound, APipeNamedLikeACueDoesNotBlock)
{
    // Opening a pipe to read normally waits for a writer, and none ever comes here. Were the pipe
    // not made, the name would simply be missing and the test would prove nothing, so a failure
    // ends it.
    ASSERT_EQ(::mkfifo(folder_.path("Ahh.wav").c_str(), 0600), 0);
    EXPECT_EQ(loadCueSound("Ahh.wav"), loadCueSound(mediaFile("Ahh.wav")));
}

// One reader over a file rewritten between reads, as a player swapping in his own snap while the
// game runs: every read must give what the file holds now. The waves are 10 ms of 48 kHz stereo
// at a steady level, which decode to exactly their own samples.
TEST_F(CueSound, TheReaderGivesWhatTheFileHoldsAtEveryRead)
{
    const std::vector<std::int16_t> level1000(960, 1000);
    const std::vector<std::int16_t> level2000(960, 2000);
    const std::vector<std::int16_t> builtIn = loadCueSound(mediaFile("snap.wav"));
    struct Step {
        const char* name;
        QByteArray written;  // empty: left as it is
        // A reference, so the vectors above must outlive the steps.
        const std::vector<std::int16_t>& expected;
    };
    // The order matters, as each step starts from the file the one before left. The same-size
    // rewrite catches a reader that compares sizes alone. The damaged file is only the 12-byte
    // RIFF and WAVE header, without format or data, and the repair after it shows that the
    // built-in copy does not stick.
    const Step steps[] = {
        {"first read", test::burstWave(10, 0, 1000), level1000},
        {"unchanged", {}, level1000},
        {"rewritten with the same size", test::burstWave(10, 0, 2000), level2000},
        {"back to the first bytes", test::burstWave(10, 0, 1000), level1000},
        {"damaged", "RIFF" + test::burstWave(10, 0, 1000).mid(4, 8), builtIn},
        {"repaired", test::burstWave(10, 0, 2000), level2000},
    };
    // Shared by all steps, so that anything it keeps from one read could show up in the next.
    CueSoundReader reader;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (!step.written.isEmpty()) {
            test::writeFile(folder_.path("snap.wav"), step.written);
        }
        EXPECT_EQ(reader.read("snap.wav"), step.expected);
    }
}

}  // namespace
}  // namespace vex
