// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Vexhollow developers
#include "command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <array>
#include <cstdio>

namespace vex {

namespace {

// Usage errors exit with 2, as the shell's own commands do, apart from the game's 0.
constexpr int kUsageError = 2;

// What Qt's application object takes out of the command line itself: Qt Gui's options, Qt
// Widgets' and those of the X11 platform, which a session manager, a desktop or a player may
// give. They are let through to Qt and named nowhere in the help, which is the game's own.
struct QtOption {
    const char* name;
    bool takesValue;
};

constexpr std::array kQtOptions{
    QtOption{"platform", true},
    QtOption{"platformpluginpath", true},
    QtOption{"platformtheme", true},
    QtOption{"plugin", true},
    QtOption{"qwindowgeometry", true},
    QtOption{"qwindowicon", true},
    QtOption{"qwindowtitle", true},
    QtOption{"qmljsdebugger", true},
    QtOption{"session", true},
    QtOption{"reverse", false},
    QtOption{"testability", false},
    QtOption{"style", true},
    QtOption{"stylesheet", true},
    QtOption{"widgetcount", false},
    QtOption{"display", true},
    QtOption{"geometry", true},
    QtOption{"title", true},
    QtOption{"icon", true},
    QtOption{"name", true},
    QtOption{"visual", true},
    QtOption{"nograb", false},
    QtOption{"dograb", false},
};

void addQtOptions(QCommandLineParser& parser)
{
    for (const QtOption& option : kQtOptions) {
        QCommandLineOption known(QString::fromLatin1(option.name));
        if (option.takesValue) {
            known.setValueName(QStringLiteral("value"));
        }
        known.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(known);
    }
}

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
    // "-platform" is one option, as Qt reads it, not the eight letters p, l, a, t, f, o, r and m.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("Vexhollow Slot Machine: a five-reel video slot machine in one window.\n"
                       "It reads its pictures, its sounds and its high score from the working directory.\n"
                       "It also takes Qt's own options, such as -platform, -style and -session."));
    // Written out rather than addHelpOption(): that also answers --help-all with options of Qt's
    // that this parser would then refuse.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on the options."));
    parser.addOption(help);
    parser.addVersionOption();
    addQtOptions(parser);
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
