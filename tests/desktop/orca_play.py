# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
"""Plays the real game from the keyboard alone while the Orca screen reader runs, and checks what
Orca says, as its debug log records every utterance: the credits after a deposit, then the five
faces, the win and the credits after a play, with the hint that names the meters' key. The faces
it says are checked against the reels' accessible texts, and the credits against Print.txt. Then
R opens the meters: Orca says where the run stands, the money put in, and the play just made,
recalled with the same faces, win and credits; Escape closes them.
Usage: orca_play.py GAME MEDIA WORK ORCA_LOG   (under X, with Orca starting on the AT-SPI bus)"""

import os
import re
import subprocess
import sys

from game_process import FACES, Game, wait_until

# "03:45:28.506902 - SPEECH OUTPUT: 'PRESS TO PLAY push button.'{'established': False}"
UTTERANCE = re.compile(r"SPEECH OUTPUT: '(.*?)'\s*(?:\{.*\})?\s*$")
FACE = "|".join(FACES)
# Orca says a notification's role before its text, and ends a sentence with one full stop.
DEPOSIT = r"^(?:notification )?100 credits\.?$"
ROW = rf"((?:(?:{FACE}), ){{4}}(?:{FACE}))"
# The run's first outcome ends with the hint.
OUTCOME = re.compile(
    rf"^(?:notification )?{ROW}\. (?:Won (\d+)\. )?(\d+) credits\. "
    r"Press R for this session's meters and last plays\.$")
# The play as the meters recall it: as it was said when it settled, after its number.
RECALLED = rf"^Play 1\. {ROW}\. (?:Won (\d+)\. )?(\d+) credits\.$"
# The meters' title, then one sentence on where the run stands and one on where all runs stand, as
# the view's unlabelled text; the session's home is new, so all runs are this one.
VERDICT = (r"return of \d+\.\d\d percent is (?:below|inside|above) "
           r"the range that 95 percent of sessions of 1 play fall within\.")
METERS = rf"^Session meters and last plays dialog This session's {VERDICT} All runs' {VERDICT}$"
# The chart's name and role, then its words: where the run stands after one play, and the band.
CHART = r"^This session's return after each play chart\.$"
CHART_WORDS = (r"^After 1 play this session's return is \d+\.\d\d percent\. 95 percent of sessions of 1 play "
               r"return between 0\.00 percent and 200\.00 percent; the machine's long-run return is 54\.68 percent\.$")


class Speech:
    def __init__(self, log):
        self.log = log
        self.heard = 0  # utterances already matched

    def utterances(self):
        if not os.path.exists(self.log):
            return []
        with open(self.log, encoding="utf-8", errors="replace") as log:
            return [match.group(1) for match in map(UTTERANCE.search, log) if match]

    def wait(self, what, pattern, seconds=60):
        """The first utterance after the last one waited for that pattern finds."""

        def search():
            said = self.utterances()
            for index in range(self.heard, len(said)):
                if match := re.search(pattern, said[index]):
                    self.heard = index + 1
                    return match
            return None

        try:
            return wait_until(f"Orca saying {what}", search, seconds)
        except AssertionError as error:
            raise AssertionError(f"{error}; it said, last: {self.utterances()[-12:]}") from None


def xdotool(*arguments):
    return subprocess.run(["xdotool", *arguments], capture_output=True, text=True, timeout=30, check=False)


def main():
    binary, media, work, log = sys.argv[1:5]
    speech = Speech(log)
    speech.wait("that it is on", r"^Screen reader on\.$")
    # Only now: the accessibility bus that Orca has started is up, and a second client racing
    # Orca to start it could find it not yet listening.
    import atspi_play  # pylint: disable=import-outside-toplevel
    from gi.repository import Atspi  # pylint: disable=import-outside-toplevel

    env = dict(os.environ, SDL_AUDIODRIVER="dummy")
    env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)  # Orca turns the game's accessibility on
    with Game(binary, media, os.path.join(work, "game-0"), 50, env) as game:
        window = wait_until("the game's window",
                            lambda: xdotool("search", "--name", "^Vexhollow Slot Machine$").stdout.split() or None, 60)[0]
        assert xdotool("windowfocus", "--sync", window).returncode == 0, "the window takes no focus"
        speech.wait("the window", r"^Vexhollow Slot Machine frame")

        def key(name, what, pattern):
            assert xdotool("key", name).returncode == 0, f"xdotool key {name}"
            return speech.wait(what, pattern)

        key("Tab", "the play button", r"^PRESS TO PLAY push button")
        key("Tab", "the $1 button", r"^\$1 check box")
        key("space", "the credits after $1", DEPOSIT)
        key("shift+Tab", "the play button again", r"^PRESS TO PLAY push button")
        outcome = key("space", "the outcome of the play", OUTCOME)

        faces = outcome.group(1).split(", ")
        won = int(outcome.group(2) or 0)
        credits = int(outcome.group(3))
        assert outcome.group(2) != "0", "a play that won nothing says Won 0"
        assert credits == 90 + won, outcome.group(0)
        assert int(game.high_score_file()) == 90, game.high_score_file()
        # Orca says each cell of the meters' current row on its own, a recalled play in one item.
        key("r", "the meters", METERS)
        speech.wait("the first meter", r"^Money put in\.$")
        speech.wait("the money put in", r"^1 dollar, 100 credits\.$")
        key("Tab", "the charts' tabs", r"^This run's return")
        key("Tab", "this run's chart", CHART)
        speech.wait("the chart's words", CHART_WORDS)
        key("Tab", "the last plays", r"^Last plays, newest first\.$")
        recalled = speech.wait("the play recalled", RECALLED)
        assert recalled.groups() == outcome.groups(), (recalled.group(0), outcome.group(0))
        app = atspi_play.application(game.process.pid)
        app.set_cache_mask(Atspi.Cache.NONE)

        def meters_shown():
            return any(node.getRoleName() == "dialog" and node.name == "Session meters and last plays"
                       and atspi_play.showing(node) for node in atspi_play.nodes(app))

        # Without a window manager the game's window is not activated again, so Orca says nothing
        # on Escape; the accessibility tree shows the meters closed.
        assert meters_shown(), "the meters Orca read are not in the accessibility tree"
        assert xdotool("key", "Escape").returncode == 0, "xdotool key Escape"
        wait_until("the meters closing on Escape", lambda: not meters_shown(), 30)
        # The faces said are the reels' own, in reel order.
        shown = {node.name: node.description for node in atspi_play.nodes(app)
                 if node.getRoleName() == "image" and node.name.startswith("Reel ") and atspi_play.showing(node)}
        assert [shown[f"Reel {reel}"] for reel in range(1, 6)] == [
            f"Reel {reel}: {face}" for reel, face in enumerate(faces, 1)], (shown, faces)
        print(f"ok: Orca said {outcome.group(0)!r}, then recalled it as play 1; "
              f"Print.txt holds {game.high_score_file().strip()}")
    return 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except AssertionError as error:
        print(f"FAILED: {error}")
        sys.exit(1)
