// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#pragma once

#include <QDialog>
#include <QString>

#include "machine/session_record.h"

class QLabel;
class QListWidget;
class QTableWidget;

namespace vex {

// The key that opens the view from the game's window.
inline constexpr Qt::Key kSessionViewKey = Qt::Key_R;

// Said once, after the run's first play: "Press R for this session's meters and last plays."
QString sessionViewHint();

// How this run's return stands beside the range 95 % of sessions of as many plays fall within,
// in one plain sentence; none of it advice.
QString sessionVerdict(const SessionMeters& meters);

// This run's meters beside the machine's true odds, and its last plays: read only, over the
// window until Escape or Close. Each figure is a table row of text and each play a list item of
// one sentence, so a screen reader walks them row by row.
class SessionView final : public QDialog {
    Q_OBJECT
public:
    explicit SessionView(QWidget* parent);

    // Fills the view from the record as it stands and opens it, or refills it while open.
    void showRecord(const SessionRecord& record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showMeters(const SessionMeters& meters);
    void showLastPlays(const SessionRecord& record);

    QTableWidget* meters_;
    QLabel* verdict_;
    QListWidget* lastPlays_;
};

}  // namespace vex
