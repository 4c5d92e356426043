// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QDialog>
#include <QString>

#include "game_keys.h"
#include "machine/meters_file.h"
#include "machine/session_record.h"
#include "picture_file.h"

class QLabel;
class QListWidget;
class QTableWidget;

namespace vex {

class RecalledPlayDelegate;
class SessionCharts;

// Said once, after the run's first play: "Press R for this session's meters and last plays."
QString sessionViewHint();

// Whose return a verdict speaks of.
enum class Stretch { ThisRun, AllRuns };

// How a return stands beside the range 95 % of sessions of as many plays fall within, in one
// plain sentence; none of it advice.
QString sessionVerdict(const SessionMeters& meters, Stretch stretch = Stretch::ThisRun);

// This run's meters and every run's beside the machine's true odds, and this run's last plays:
// read only, over the window until Escape or Close. Each meter is a table row of text, a column
// for this run and one for all runs, and each play a list item of one sentence, so a screen
// reader walks them row by row; the eye sees each play's faces as the reels pictured them.
class SessionView final : public QDialog {
    Q_OBJECT
public:
    explicit SessionView(QWidget* parent);

    // Fills the view from the record as it stands and the meters of every run, and opens it, or
    // refills it while open.
    void showRecord(const SessionRecord& record, const KeptMeters& allRuns);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMeters(const SessionMeters& meters, const KeptMeters& allRuns);
    void showLastPlays(const SessionRecord& record);

    QTableWidget* meters_;
    QLabel* verdict_;
    QLabel* allRunsVerdict_;
    SessionCharts* charts_;
    QListWidget* lastPlays_;
    RecalledPlayDelegate* lastPlaysDrawing_;
    // The face files, read again at each opening, as a player may have swapped one in.
    PictureFileReader faceFiles_;
};

}  // namespace vex
