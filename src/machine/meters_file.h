// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QDate>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

#include "files/guarded_store.h"
#include "session_record.h"

namespace vex {

// The player's meters over every run, kept in the player's data folder whatever folder the game
// plays in. A name no picture, sound or high-score file of the game's takes.
inline constexpr const char* kMetersFileName = "vexhollow-meters.txt";

// $XDG_DATA_HOME/vexhollow/vexhollow-meters.txt, by default under ~/.local/share.
QString playersMetersPath();

// What the meters file holds, summed over the runs it names.
struct KeptMeters {
    SessionMeters meters;
    std::int64_t runs = 0;
    QDate firstRun;  // null while no run is kept

    friend bool operator==(const KeptMeters&, const KeptMeters&) = default;
};

// One run's meters as the run stores them: whole, as they stand, under the run's own id, so a
// store offered twice counts nothing twice and two games at once each keep their own line.
struct RunMeters {
    std::string id;  // 16 hexadecimal digits, new for every run
    QDate started;
    SessionMeters meters;
};

// Every run the file keeps but `exceptRun`; nothing is missing from an absent or empty file, and
// nothing at all is read from a file the game did not write (see isOurs below) or cannot read.
std::optional<KeptMeters> readKeptMeters(const QString& path, const std::string& exceptRun);

// Stores the run's meters, merged under the lock with every other run's. At its end the run's
// line is folded into the totals of the runs that ended, so the file stays small. A file that is
// not ours (garbage, a later version, counts no run can reach) is left exactly as it was. The
// file's folder is made when missing.
StoreOutcome storeRunMeters(const QString& path, const RunMeters& run, bool runEnds, LockWait wait = LockWait::Patient);

// The file's text for these ended runs and these live ones, and back: the format, apart for
// its tests. Parsing gives nothing for anything the game does not write.
struct MetersFile {
    KeptMeters ended;
    struct Line {
        std::string id;
        SessionMeters meters;

        friend bool operator==(const Line&, const Line&) = default;
    };
    std::vector<Line> running;  // runs that have not ended, or died before their end

    friend bool operator==(const MetersFile&, const MetersFile&) = default;
};
std::string metersText(const MetersFile& file);
std::optional<MetersFile> parseMeters(std::string_view text);

}  // namespace vex
