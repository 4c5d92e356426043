// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "report.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "statistics.h"

namespace vex::par {

namespace {

// Renders the exact sheet and, where given, the simulation and bankroll results, once as aligned
// text and once as JSON. textReport joins sections that each fill a Table, with numbers already
// formatted by the small helpers here. jsonReport walks the same data but writes unrounded numbers
// and shares instead of percentages. Both call the same estimate and chi-square functions, so the
// two forms agree. Nothing is kept between calls.
std::string fixed(double value, int decimals)
{
    // snprintf never writes past the buffer; a longer text would be cut to 63 characters.
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Takes a share, not a percentage: 0.955 gives "95.500 %".
std::string percent(double share, int decimals = 3) { return fixed(100 * share, decimals) + " %"; }

// Aligned columns: text to the left, numbers to the right.
class Table {
public:
    // The header sets the number of columns. `alignment` and each added row must have exactly as
    // many entries, since render() and line() index them without a check.
    Table(std::vector<std::string> header, std::string alignment)
        : header_(std::move(header)), alignment_(std::move(alignment))
    {}

    void add(std::vector<std::string> row) { rows_.push_back(std::move(row)); }

    std::string render() const
    {
        // Each column is as wide as its longest cell, header included. This needs all rows, so
        // nothing is laid out before render(). Widths count bytes, which equal characters only for
        // ASCII text.
        std::vector<std::size_t> widths(header_.size());
        for (std::size_t c = 0; c < header_.size(); ++c) {
            widths[c] = header_[c].size();
            for (const auto& row : rows_) {
                widths[c] = std::max(widths[c], row[c].size());
            }
        }
        std::string out = line(header_, widths);
        for (const auto& row : rows_) {
            out += line(row, widths);
        }
        return out;
    }

private:
    std::string line(const std::vector<std::string>& cells, const std::vector<std::size_t>& widths) const
    {
        std::string out = " ";
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Cannot go below zero, because widths[c] is the maximum over every cell of the
            // column.
            const std::string pad(widths[c] - cells[c].size(), ' ');
            out += "  " + (alignment_[c] == 'r' ? pad + cells[c] : cells[c] + pad);
        }
        // Left-aligned or empty last cells leave padding behind; it is cut so that no line ends in
        // blanks.
        while (!out.empty() && out.back() == ' ') {
            out.pop_back();
        }
        return out + "\n";
    }

    std::vector<std::string> header_;
    std::string alignment_;  // one 'l' or 'r' per column
    std::vector<std::vector<std::string>> rows_;
};

// The inverse of the chance: 1/8 gives "8.00". It is meant for chances above 0.
std::string oneIn(const Fraction& chance) { return fixed(1 / chance.value(), 2); }

// The part of the sheet's total win that comes from this outcome, not a share of the price. With
// numerator 30, win 10 and winNumerator 1200 it is 0.25. The factors become double before they are
// multiplied, so the product cannot overflow an integer.
double rtpShare(const ParSheet& sheet, const Outcome& outcome)
{
    return static_cast<double>(outcome.numerator) * static_cast<double>(outcome.win) /
           static_cast<double>(sheet.winNumerator);
}

// A negative value brings its own minus sign, so only the plus is added: 1.5 gives "+1.50" and 0
// gives "+0.00".
std::string signedFixed(double value, int decimals) { return (value >= 0 ? "+" : "") + fixed(value, decimals); }

std::string faceTable(const ParSheet& sheet)
{
    Table table({"face", "class", "picture", "chance", "decimal"}, "rllrr");
    for (const FaceInfo& info : kFaces) {
        // The face number is the index into the numerators, and all faces share one denominator.
        const Fraction chance{sheet.faceOdds.numerator[static_cast<std::size_t>(info.face)],
                              sheet.faceOdds.denominator};
        table.add({std::to_string(info.face), std::string(className(info.faceClass)), std::string(info.pictureFile),
                   chance.text(), fixed(chance.value(), 6)});
    }
    return table.render();
}

std::string outcomeTable(const ParSheet& sheet)
{
    Table table({"kind", "run", "class", "procedure", "win", "chance", "decimal", "1 in", "RTP share"}, "rrllrrrrr");
    for (const Outcome& outcome : sheet.outcomes) {
        const Fraction chance = sheet.chance(outcome);
        // The kind is the run length less one, so a run of 3 is listed as kind 2.
        table.add({std::to_string(outcome.runLength - 1), std::to_string(outcome.runLength),
                   std::string(className(outcome.faceClass)), std::string(outcome.procedure),
                   std::to_string(outcome.win), chance.text(), fixed(chance.value(), 10), oneIn(chance),
                   percent(rtpShare(sheet, outcome), 2)});
    }
    return table.render();
}

std::string totalsTable(const ParSheet& sheet)
{
    Table table({"total", "exact", "decimal", "1 in"}, "lrrr");
    // The same return appears twice, here in credits per play and next as a share of the price.
    // Rows without an exact fraction or a "1 in" value pass "" to keep four cells.
    table.add(
        {"return to player, credits per play", sheet.rtpCredits().text(), fixed(sheet.rtpCredits().value(), 6), ""});
    table.add({"return to player, share of the price", sheet.rtp().text(), percent(sheet.rtp().value(), 4), ""});
    table.add({"hit frequency", sheet.hitFrequency().text(), percent(sheet.hitFrequency().value(), 4),
               oneIn(sheet.hitFrequency())});
    table.add({"no win", sheet.noWin().text(), percent(sheet.noWin().value(), 4), oneIn(sheet.noWin())});
    table.add({"standard deviation of a play, prices", "", fixed(sheet.sigma(), 4), ""});
    // The factors in the two labels are plain text; a change to kZ90 or kZ95 has to be made here
    // as well.
    table.add({"volatility index at 90 % (1.645 sigma)", "", fixed(sheet.volatilityIndex(kZ90), 4), ""});
    table.add({"volatility index at 95 % (1.960 sigma)", "", fixed(sheet.volatilityIndex(kZ95), 4), ""});
    return table.render();
}

std::string simulationText(const SimulationResult& simulation, const ParSheet& sheet, std::uint64_t seed)
{
    std::string out =
        "\nSimulation: " + std::to_string(simulation.plays) + " plays, seed " + std::to_string(seed) + "\n";
    Table figures({"figure", "observed", "95 % band", "exact", "distance"}, "lrrrr");
    // Turns one Estimate into a row: observed share, the low and high ends of its band, the exact
    // share, and the signed distance from it in standard errors.
    auto add = [&](const std::string& name, const Estimate& e) {
        figures.add({name, percent(e.observed, 4), percent(e.low, 4) + " .. " + percent(e.high, 4), percent(e.exact, 4),
                     signedFixed(e.z, 2) + " SE"});
    };
    add("return to player", estimateRtp(simulation, sheet));
    add("hit frequency", estimateHitFrequency(simulation, sheet));
    out += figures.render();

    // The test compares all face counts with the sheet's odds at once; its verdict is taken from
    // `consistent`, so the 99 % in the text has to match the level used there.
    const FaceTest test = faceChiSquare(simulation, sheet);
    out += "\nFace counts: chi-square " + fixed(test.chiSquare, 3) + " on " + std::to_string(test.degreesOfFreedom) +
           " degrees of freedom, p = " + fixed(test.pValue, 4) + ": " +
           (test.consistent ? "consistent with the draw" : "NOT consistent with the draw") + " at 99 % confidence\n";
    // The divisor is the number of faces drawn, not of plays: a play draws five, so 1000 plays
    // give 5000 draws.
    double draws = 0;
    for (const std::uint64_t count : simulation.faceCounts) {
        draws += static_cast<double>(count);
    }
    Table faces({"face", "count", "observed", "exact"}, "rrrr");
    // The position in faceCounts is the face number, the same index as in the odds.
    for (std::size_t face = 0; face < simulation.faceCounts.size(); ++face) {
        const Fraction chance{sheet.faceOdds.numerator[face], sheet.faceOdds.denominator};
        faces.add({std::to_string(face), std::to_string(simulation.faceCounts[face]),
                   fixed(static_cast<double>(simulation.faceCounts[face]) / draws, 6), fixed(chance.value(), 6)});
    }
    return out + faces.render();
}

std::string bankrollText(const BankrollResult& bankroll, std::uint64_t seed)
{
    std::string out = "\nBankroll: " + std::to_string(bankroll.plays.size()) + " players deposit " +
                      std::to_string(bankroll.credits) + " credits each and play until the balance is 0, seed " +
                      std::to_string(seed) + "\n";
    // The table holds only the summary figures; the single players' counts in bankroll.plays serve
    // just for the number of players above.
    Table table({"plays per player", "value"}, "lr");
    table.add({"mean", fixed(bankroll.mean, 2)});
    table.add({"median", std::to_string(bankroll.median)});
    table.add({"90th percentile", std::to_string(bankroll.percentile90)});
    table.add({"99th percentile", std::to_string(bankroll.percentile99)});
    table.add({"players stopped at the cap of " + std::to_string(bankroll.cap), std::to_string(bankroll.capped)});
    return out + table.render();
}

// A string_view need not end in a null character, so its length is passed along.
QString qs(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// The fraction is a string because a JSON number read as a double could lose digits of a large
// numerator or denominator; the decimal is there for direct use.
QJsonObject fractionJson(const Fraction& f) { return {{"fraction", qs(f.text())}, {"decimal", f.value()}}; }

// The values stay shares: 0.955 here is what the text report prints as 95.5000 %.
QJsonObject estimateJson(const Estimate& e)
{
    return {{"observed", e.observed},
            {"low95", e.low},
            {"high95", e.high},
            {"exact", e.exact},
            {"standardErrorsFromExact", e.z}};
}

}  // namespace

// There is no default case, so compilers can warn when an enumerator is added without a name. A
// value outside the enumeration gives "". The views point at literals and stay valid for the whole
// run.
std::string_view className(FaceClass faceClass)
{
    switch (faceClass) {
    case FaceClass::Low: return "Low";
    case FaceClass::High: return "High";
    case FaceClass::Wild: return "Wild";
    }
    return "";
}

std::string textReport(const ReportInput& input)
{
    const ParSheet& sheet = input.sheet;
    std::string out = "Vexhollow PAR sheet: exact, over all rows of five faces, " + std::to_string(sheet.price) +
                      " credits per play\n\nFaces, one draw\n" + faceTable(sheet) + "\nPaying outcomes\n" +
                      outcomeTable(sheet) + "\nTotals\n" + totalsTable(sheet);
    // A null pointer leaves the section out. Both sections print the one seed in the input.
    if (input.simulation) {
        out += simulationText(*input.simulation, sheet, input.seed);
    }
    if (input.bankroll) {
        out += bankrollText(*input.bankroll, input.seed);
    }
    return out;
}

std::string jsonReport(const ReportInput& input)
{
    const ParSheet& sheet = input.sheet;
    QJsonArray faces;
    for (const FaceInfo& info : kFaces) {
        // Starts from the chance as "fraction" and "decimal" and adds the face's own keys to the
        // same object.
        QJsonObject face =
            fractionJson({sheet.faceOdds.numerator[static_cast<std::size_t>(info.face)], sheet.faceOdds.denominator});
        face.insert("face", info.face);
        face.insert("class", qs(className(info.faceClass)));
        face.insert("picture", qs(info.pictureFile));
        faces.append(face);
    }
    QJsonArray outcomes;
    for (const Outcome& outcome : sheet.outcomes) {
        QJsonObject row = fractionJson(sheet.chance(outcome));
        row.insert("kind", outcome.runLength - 1);
        row.insert("run", outcome.runLength);
        row.insert("class", qs(className(outcome.faceClass)));
        row.insert("procedure", qs(outcome.procedure));
        // QJsonValue has no constructor for unsigned 64-bit integers, hence the casts to qint64
        // for credits and counts in this function.
        row.insert("win", static_cast<qint64>(outcome.win));
        // Unrounded, unlike the two decimals in the text report; rtpShare likewise stays a share,
        // 0.25 for 25 %.
        row.insert("oneIn", 1 / sheet.chance(outcome).value());
        row.insert("rtpShare", rtpShare(sheet, outcome));
        outcomes.append(row);
    }
    const QJsonObject totals{
        {"price", static_cast<qint64>(sheet.price)},
        {"rtpCredits", fractionJson(sheet.rtpCredits())},
        {"rtp", fractionJson(sheet.rtp())},
        {"hitFrequency", fractionJson(sheet.hitFrequency())},
        {"noWin", fractionJson(sheet.noWin())},
        {"sigma", sheet.sigma()},
        {"volatilityIndex90", sheet.volatilityIndex(kZ90)},
        {"volatilityIndex95", sheet.volatilityIndex(kZ95)},
    };
    // QJsonObject keeps its keys sorted, so the output order does not follow the order of
    // insertion; only the arrays keep theirs.
    QJsonObject root{{"faces", faces}, {"outcomes", outcomes}, {"totals", totals}};

    if (input.simulation) {
        const SimulationResult& simulation = *input.simulation;
        const FaceTest test = faceChiSquare(simulation, sheet);
        // Position i holds the count of face i; the array carries no face numbers of its own.
        QJsonArray counts;
        for (const std::uint64_t count : simulation.faceCounts) {
            counts.append(static_cast<qint64>(count));
        }
        root.insert("simulation", QJsonObject{
                                      {"plays", static_cast<qint64>(simulation.plays)},
                                      {"seed", static_cast<qint64>(input.seed)},
                                      {"rtp", estimateJson(estimateRtp(simulation, sheet))},
                                      {"hitFrequency", estimateJson(estimateHitFrequency(simulation, sheet))},
                                      {"faceCounts", counts},
                                      {"faceChiSquare", QJsonObject{{"chiSquare", test.chiSquare},
                                                                    {"degreesOfFreedom", test.degreesOfFreedom},
                                                                    {"pValue", test.pValue},
                                                                    {"consistentAt99", test.consistent}}},
                                  });
    }
    // Readers have to expect this key, like "simulation", to be absent when there was no such run.
    if (input.bankroll) {
        const BankrollResult& bankroll = *input.bankroll;
        root.insert("bankroll", QJsonObject{
                                    {"credits", static_cast<qint64>(bankroll.credits)},
                                    {"players", static_cast<qint64>(bankroll.plays.size())},
                                    {"seed", static_cast<qint64>(input.seed)},
                                    {"cap", static_cast<qint64>(bankroll.cap)},
                                    {"capped", static_cast<qint64>(bankroll.capped)},
                                    {"meanPlays", bankroll.mean},
                                    {"medianPlays", static_cast<qint64>(bankroll.median)},
                                    {"percentile90Plays", static_cast<qint64>(bankroll.percentile90)},
                                    {"percentile99Plays", static_cast<qint64>(bankroll.percentile99)},
                                });
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace vex::par
