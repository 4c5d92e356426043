// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
// The resource list (cues.qrc) cannot read the table of cues, so it is checked against it here.
#include <QDir>
#include <QStringList>

#include "audio/cue_sounds.h"
#include "audio_test_support.h"
#include "rules/cues.h"

namespace vex {
namespace {

std::string joined(const QStringList& names) { return names.join(' ').toStdString(); }

class BuiltInCues : public test::InFreshWorkingFolder {};

TEST_F(BuiltInCues, EveryCueOfTheTableHasOneAndTheResourceListHoldsNothingElse)
{
    QStringList cueFiles;
    for (const CueInfo& info : kCues) {
        const std::string file(info.file);
        SCOPED_TRACE(file);
        // The working directory is empty, so only a built-in copy can sound.
        EXPECT_FALSE(loadCueSound(file).empty());
        cueFiles << QString::fromStdString(file);
    }
    QStringList builtIn = QDir(QStringLiteral(":/cues")).entryList();
    cueFiles.sort();
    builtIn.sort();
    EXPECT_EQ(joined(builtIn), joined(cueFiles));
}

}  // namespace
}  // namespace vex
