// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "session_view.h"

#include <QAccessible>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeySequence>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QStringList>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>

#include "accessible_text.h"
#include "face_pictures.h"
#include "machine/credits.h"
#include "recalled_play_delegate.h"
#include "rules/session_odds.h"
#include "session_chart.h"

namespace vex {

namespace {

// A figure as the view shows it and as a screen reader says it: speech engines differ over
// marks such as "%" and "$", so the spoken form spells them out.
struct Figure {
    QString shown;
    QString spoken;
};

Figure plain(const QString& text) { return {text, text}; }

Figure percent(double value) { return {QString::number(value, 'f', 2) + " %", percentWords(value)}; }

constexpr std::int64_t kCreditsPerDollar = 100;

// Every money button puts in whole dollars, so the money put in is shown in whole dollars.
static_assert(std::ranges::all_of(kMoneyButtons,
                                  [](const MoneyButton& button) { return button.credits % kCreditsPerDollar == 0; }));

// "$6 (600 credits)"
Figure money(std::int64_t credits)
{
    const std::int64_t dollars = credits / kCreditsPerDollar;
    const QString number = QString::number(dollars);
    return {"$" + number + " (" + balanceWords(credits) + ")",
            number + (dollars == 1 ? " dollar, " : " dollars, ") + balanceWords(credits)};
}

Figure returnRange(std::int64_t plays)
{
    if (plays == 0) {
        return plain("no plays yet");
    }
    const ReturnRange range = sessionReturnRange(plays);
    const Figure low = percent(range.lowPercent);
    const Figure high = percent(range.highPercent);
    return {low.shown + " to " + high.shown, low.spoken + " to " + high.spoken};
}

QTableWidget* readOnlyTable(QWidget* parent, const QString& objectName, const QString& accessibleName,
                            const QStringList& headers)
{
    auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    table->setObjectName(objectName);
    table->setAccessibleName(accessibleName);
    table->setHorizontalHeaderLabels(headers);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    // Tab leaves the table, so the keyboard reaches every part of the view; arrows walk the rows.
    table->setTabKeyNavigation(false);
    table->setWordWrap(false);
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->horizontalHeader()->setStretchLastSection(true);
    return table;
}

// A list, not a table, as a screen reader says a table's whole row only when the row number
// differs from the last table row it said: entering this after the meters' first row, Orca said
// only the newest play's number.
QListWidget* readOnlyList(QWidget* parent, const QString& objectName, const QString& accessibleName)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(objectName);
    list->setAccessibleName(accessibleName);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    return list;
}

void setCell(QTableWidget& table, int row, int column, const Figure& figure)
{
    auto* item = new QTableWidgetItem(figure.shown);
    item->setData(Qt::AccessibleTextRole, figure.spoken);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    table.setItem(row, column, item);
}

// Qt tells a screen reader which cell is current only when that changes while the table or list
// has the focus; entering one it says nothing of the cell, so the reader says the table alone and
// a player's first arrow press would skip the first row unheard.
void tellCurrentCell(QAbstractItemView& view)
{
    const QModelIndex current = view.currentIndex();
    if (!QAccessible::isActive() || !current.isValid()) {
        return;
    }
    QAccessibleInterface* viewInterface = QAccessible::queryAccessibleInterface(&view);
    QAccessibleInterface* cell = viewInterface->tableInterface()->cellAt(current.row(), current.column());
    QAccessibleEvent event(&view, QAccessible::Focus);
    event.setChild(viewInterface->indexOfChild(cell));
    QAccessible::updateAccessibility(&event);
}

// The first row current, so a screen reader entering the table starts on it.
void finishTable(QTableWidget& table)
{
    table.resizeColumnsToContents();
    table.resizeRowsToContents();
    if (table.rowCount() > 0) {
        table.setCurrentCell(0, 0);
    }
    table.updateGeometry();
}

}  // namespace

QString sessionViewHint()
{
    return "Press " + QKeySequence(kSessionViewKey).toString() + " for this session's meters and last plays.";
}

QString sessionVerdict(const SessionMeters& meters, Stretch stretch)
{
    const std::optional<double> percentSoFar = returnPercent(meters);
    if (!percentSoFar) {
        return "Nothing has been played yet, so there is no return to compare.";
    }
    const ReturnRange range = sessionReturnRange(meters.plays);
    const char* where = *percentSoFar < range.lowPercent    ? "below"
                        : *percentSoFar > range.highPercent ? "above"
                                                            : "inside";
    return QString("%1 return of %2 is %3 the range that 95 percent of sessions of %4 fall within.")
        .arg(stretch == Stretch::ThisRun ? "This session's" : "All runs'", percent(*percentSoFar).spoken, where,
             playsWords(meters.plays));
}

SessionView::SessionView(QWidget* parent) : QDialog(parent)
{
    setObjectName("sessionView");
    setWindowTitle("Session meters and last plays");
    setWindowModality(Qt::WindowModal);

    meters_ = readOnlyTable(this, "sessionMeters", "Session meters", {"Meter", "This run", "All runs"});
    verdict_ = new QLabel(this);
    verdict_->setObjectName("sessionVerdict");
    verdict_->setWordWrap(true);
    allRunsVerdict_ = new QLabel(this);
    allRunsVerdict_->setObjectName("allRunsVerdict");
    allRunsVerdict_->setWordWrap(true);
    charts_ = new SessionCharts(this);
    lastPlays_ = readOnlyList(this, "lastPlays", "Last plays, newest first");
    lastPlaysDrawing_ = new RecalledPlayDelegate(lastPlays_);
    lastPlays_->setItemDelegate(lastPlaysDrawing_);
    // The list's heading for the eye; a screen reader has it as the list's name.
    auto* lastPlaysHeading = new QLabel(lastPlays_->accessibleName(), this);
    lastPlaysHeading->setObjectName("lastPlaysHeading");
    lastPlaysHeading->setBuddy(lastPlays_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->setObjectName("sessionViewButtons");
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    for (QAbstractItemView* rows : std::initializer_list<QAbstractItemView*>{meters_, lastPlays_}) {
        rows->installEventFilter(this);
    }

    // Two columns, the figures and the charts beside the last plays, so the view stays within
    // the height of a laptop's screen; the keyboard walks them in the order they are made.
    auto* figures = new QVBoxLayout;
    figures->addWidget(meters_);
    figures->addWidget(verdict_);
    figures->addWidget(allRunsVerdict_);
    figures->addWidget(charts_, 1);
    auto* plays = new QVBoxLayout;
    plays->addWidget(lastPlaysHeading);
    plays->addWidget(lastPlays_, 1);
    // Room beyond what the plays need goes to the figures.
    lastPlays_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* columns = new QHBoxLayout;
    columns->addLayout(figures, 1);
    columns->addLayout(plays);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(buttons);
}

bool SessionView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        // After the view's own focus event, which the reader would otherwise say last.
        auto* rows = static_cast<QAbstractItemView*>(watched);
        QTimer::singleShot(0, rows, [rows] {
            if (rows->hasFocus()) {
                tellCurrentCell(*rows);
            }
        });
    }
    return QDialog::eventFilter(watched, event);
}

void SessionView::showRecord(const SessionRecord& record, const KeptMeters& allRuns)
{
    showMeters(record.meters(), allRuns);
    showLastPlays(record);
    charts_->showRecord(record, allRuns);
    // As large as its contents ask, up to the screen: adjustSize would stop at two thirds of it
    // and hide meters behind a scroll bar.
    resize(sizeHint().boundedTo(screen()->availableGeometry().size()));
    if (!isVisible()) {
        open();
    }
    meters_->setFocus();
}

void SessionView::showMeters(const SessionMeters& meters, const KeptMeters& allRuns)
{
    // Each row a meter: its name, then its figure for this run and for every run.
    using Meter = std::function<Figure(const SessionMeters&)>;
    const std::pair<QString, Meter> rows[] = {
        {"Money put in", [](const SessionMeters& m) { return money(m.creditsPutIn); }},
        {"Plays", [](const SessionMeters& m) { return plain(QString::number(m.plays)); }},
        {"Credits played", [](const SessionMeters& m) { return plain(QString::number(m.creditsPlayed)); }},
        {"Credits won", [](const SessionMeters& m) { return plain(QString::number(m.creditsWon)); }},
        {"Return so far",
         [](const SessionMeters& m) {
             const std::optional<double> soFar = returnPercent(m);
             return soFar ? percent(*soFar) : plain("nothing played yet");
         }},
        {"Biggest win", [](const SessionMeters& m) { return plain(balanceWords(m.biggestWin)); }},
        {"The machine's long-run return", [](const SessionMeters&) { return percent(longRunReturnPercent()); }},
        {"Return of 95 % of sessions as long", [](const SessionMeters& m) { return returnRange(m.plays); }},
    };
    meters_->setRowCount(static_cast<int>(std::size(rows)) + 2);
    int row = 0;
    for (const auto& [name, figureOf] : rows) {
        setCell(*meters_, row, 0, {name, QString(name).replace("%", "percent")});
        setCell(*meters_, row, 1, figureOf(meters));
        setCell(*meters_, row, 2, figureOf(allRuns.meters));
        ++row;
    }
    setCell(*meters_, row, 0, plain("Runs"));
    setCell(*meters_, row, 1, plain("1"));
    setCell(*meters_, row++, 2, plain(QString::number(allRuns.runs)));
    setCell(*meters_, row, 0, plain("First run"));
    setCell(*meters_, row, 1, plain(""));
    setCell(*meters_, row, 2, plain(QLocale().toString(allRuns.firstRun, QLocale::LongFormat)));
    finishTable(*meters_);

    for (const auto& [label, verdict] :
         {std::pair{verdict_, sessionVerdict(meters, Stretch::ThisRun)},
          std::pair{allRunsVerdict_, sessionVerdict(allRuns.meters, Stretch::AllRuns)}}) {
        label->setText(verdict);
        label->setAccessibleName(verdict);
    }
}

void SessionView::showLastPlays(const SessionRecord& record)
{
    // The six face files read once for all rows, at each opening, so a face swapped in since shows.
    lastPlaysDrawing_->setFacePictures(facePictures(faceFiles_, devicePixelRatio()), devicePixelRatio());
    // Each play in the words the window spoke when it settled.
    lastPlays_->clear();
    for (const RecalledPlay& recalled : record.lastPlays()) {
        const SettledPlay& play = recalled.play;
        auto* item = new QListWidgetItem("Play " + QString::number(recalled.number) + ". " +
                                         settledPlayWords(play.faces, play.win, play.creditsAfter));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        RecalledPlayDelegate::describe(*item, recalled);
        lastPlays_->addItem(item);
    }
    if (lastPlays_->count() > 0) {
        lastPlays_->setCurrentRow(0);
    }
    // Every recalled play shown whole, as far as the screen allows: a list adjusted to its
    // contents stops short of long lines and of ten rows.
    const QRect screen = this->screen()->availableGeometry();
    const int frame = 2 * lastPlays_->frameWidth();
    const int rowHeight = lastPlays_->count() > 0 ? lastPlays_->sizeHintForRow(0) : 0;
    // With room for a vertical scroll bar, should the screen be too short for every row.
    const int width = lastPlays_->sizeHintForColumn(0) + frame + lastPlays_->verticalScrollBar()->sizeHint().width();
    lastPlays_->setMinimumWidth(std::min(width, screen.width() * 9 / 10));
    lastPlays_->setMinimumHeight(std::min(lastPlays_->count() * rowHeight + frame, screen.height() / 2));
    lastPlays_->updateGeometry();
}

}  // namespace vex
