# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
"""The game's command line, answered with no display at all, against its manual page and the
project's one version.
Usage: command_line_test.py GAME MANUAL_PAGE METAINFO PROJECT_VERSION"""

import os
import re
import subprocess
import sys
import tempfile
import unittest

GAME, MANUAL_PAGE, METAINFO, VERSION = sys.argv[1:5]
NO_DISPLAY = {name: value for name, value in os.environ.items()
              if name not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM")}
TRY_HELP = "Try 'vexhollow --help' for the options it takes.\n"


def run(*arguments):
    return subprocess.run([GAME, *arguments], env=NO_DISPLAY, capture_output=True, text=True,
                          timeout=60, check=False)


def help_options(text):
    """{"-h, --help": "Displays help on the options.", ...} from the Options: part of --help."""
    options = text.split("\nOptions:\n", 1)[1]
    return dict(re.findall(r"^  (-\S.*?)  +(\S.*)$", options, re.MULTILINE))


def manual_options(page):
    """The same from the OPTIONS section of the manual page's roff source."""
    section = re.search(r"^\.SH OPTIONS\n(.*?)^\.SH ", page, re.MULTILINE | re.DOTALL).group(1)
    options = {}
    for heading, text in re.findall(r"^\.TP\n(.*)\n(.*)$", section, re.MULTILINE):
        # '.BR \-h ", " \-\-help' reads "-h, --help".
        words = re.findall(r'"([^"]*)"|(\S+)', heading.removeprefix(".BR ").removeprefix(".B "))
        options["".join(quoted or word for quoted, word in words).replace("\\-", "-")] = text
    return options


class AnswersWithoutDisplay(unittest.TestCase):
    # Each of these answers and exits; none may need a window.
    ANSWERS = [
        (["--help"], "Usage: "),
        (["-h"], "Usage: "),
        (["--version"], f"vexhollow {VERSION}\n"),
        (["-v"], f"vexhollow {VERSION}\n"),
        (["--version", "--help"], "Usage: "),
        # Qt's own options are taken beside the game's.
        (["-session", "1234_5678", "-style", "fusion", "--help"], "Usage: "),
        (["-platform", "xcb", "--version"], f"vexhollow {VERSION}\n"),
    ]

    def test_help_and_version_exit_0_on_standard_output(self):
        for arguments, start in self.ANSWERS:
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                self.assertEqual((result.returncode, result.stderr), (0, ""))
                self.assertTrue(result.stdout.startswith(start), result.stdout)

    def test_help_names_the_game_and_its_options(self):
        text = run("--help").stdout
        self.assertRegex(text, r"^Usage: \S*vexhollow \[options\]\n")
        self.assertIn("five-reel video slot machine", text)
        self.assertIn("Qt's own options, such as -platform, -style and -session", text)
        self.assertEqual(help_options(text), {
            "-h, --help": "Displays help on the options.",
            "-v, --version": "Displays version information.",
        })

    # What the game refuses, and the line that says why; no window is opened for any.
    REFUSED = [
        (["--bogus"], "vexhollow: Unknown option 'bogus'.\n"),
        (["-x"], "vexhollow: Unknown option 'x'.\n"),
        (["-session"], "vexhollow: Missing value after '-session'.\n"),
        (["-session", "1234_5678", "--bogus"], "vexhollow: Unknown option 'bogus'.\n"),
        (["--help-all"], "vexhollow: Unknown option 'help-all'.\n"),
        (["--version=2"], "vexhollow: Unexpected value after '--version'.\n"),
        (["Print.txt"], "vexhollow: Unexpected argument 'Print.txt': the game takes none.\n"),
    ]

    def test_an_unknown_option_or_argument_exits_2_with_a_clear_message(self):
        for arguments, message in self.REFUSED:
            with self.subTest(arguments=arguments):
                result = run(*arguments)
                self.assertEqual((result.returncode, result.stdout, result.stderr), (2, "", message + TRY_HELP))


class RestoredBySessionManager(unittest.TestCase):
    def test_game_started_with_a_session_id_plays_on(self):
        # An X11 session manager restarts the game with Qt's -session and the id it was given.
        with tempfile.TemporaryDirectory() as folder:
            environment = dict(NO_DISPLAY, SDL_AUDIODRIVER="dummy")
            game = subprocess.Popen([GAME, "-platform", "offscreen", "-session", "10d5a7e1b2_1700000000_123"],
                                    cwd=folder, env=environment, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.PIPE, text=True)
            try:
                with self.assertRaises(subprocess.TimeoutExpired, msg="the game did not stay up"):
                    game.wait(timeout=3)
            finally:
                game.terminate()
                _, errors = game.communicate(timeout=30)
            self.assertNotIn("Unknown option", errors)


class AgreesWithManualAndAppStream(unittest.TestCase):
    def test_manual_page_lists_exactly_the_options_of_help(self):
        with open(MANUAL_PAGE, encoding="utf-8") as page:
            self.assertEqual(manual_options(page.read()), help_options(run("--help").stdout))

    def test_appstream_release_is_the_version(self):
        with open(METAINFO, encoding="utf-8") as metainfo:
            releases = re.findall(r'<release version="([^"]*)"', metainfo.read())
        self.assertEqual(releases[:1], [run("--version").stdout.split()[1]])


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
