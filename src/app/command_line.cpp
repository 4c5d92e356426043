// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>

namespace vex {

namespace {

// Usage errors exit with 2, as the shell's own commands do, apart from the game's 0.
constexpr int kUsageError = 2;

void refuse(const QString& message)
{
    const QString name = QCoreApplication::applicationName();
    std::fprintf(stderr, "%s: %s\nTry '%s --help' for the options it takes.\n", qPrintable(name), qPrintable(message),
                 qPrintable(name));
}

}  // namespace

std::optional<int> answerCommandLine(int& argc, char** argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("vexhollow"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VEXHOLLOW_VERSION));
    if (argc <= 1) {
        return std::nullopt;
    }
    // A core application names the program in the help and needs no display.
    const QCoreApplication core(argc, argv);
    QCommandLineParser parser;
    // "-platform" is refused as one option, not as the eight letters p, l, a, t, f, o, r and m.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Vexhollow Slot Machine: a five-reel video slot machine in one window.\n"
                       "It reads its pictures, its sounds and its high score from the working directory."));
    // Written out rather than addHelpOption(): that also answers --help-all with options of Qt's
    // that this parser would then refuse.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on the options."));
    parser.addOption(help);
    parser.addVersionOption();
    if (!parser.parse(QCoreApplication::arguments())) {
        refuse(parser.errorText());
        return kUsageError;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }
    if (!parser.positionalArguments().isEmpty()) {
        refuse(
            QStringLiteral("Unexpected argument '%1': the game takes none.").arg(parser.positionalArguments().first()));
        return kUsageError;
    }
    return std::nullopt;
}

}  // namespace vex
