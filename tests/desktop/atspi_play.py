# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
"""Plays the real game through the accessibility bus, as an assistive tool out of process would:
reads the window's tree, puts a dollar in and presses PRESS TO PLAY by their AT-SPI actions,
then checks the counters the tree tells and Print.txt against each other.
Usage: atspi_play.py GAME MEDIA WORK PLATFORM_PLUGIN   (on a display and an AT-SPI bus)"""

import os
import re
import sys

import gi

gi.require_version("Atspi", "2.0")
import pyatspi  # noqa: E402
from gi.repository import Atspi  # noqa: E402

from game_process import FACES, Game, wait_until

# The high score before the game, and what Print.txt and HISCORE hold after one deposit of $1
# (100 credits) and one play (10 credits charged, leaving 90 before the win).
ROWS = [
    ("the play's balance beats the old high score", 50, 90),
    ("the old high score stands", 500, 500),
    ("a missing high score counts as 0", None, 90),
]
MONEY_BUTTONS = ["$1", "$2", "$5", "$10", "$20", "$50", "$100"]
PLAY_SECONDS = 90  # 30 snaps and the longest cue, with room for a sanitizer build on a busy machine


def nodes(node):
    yield node
    for child in node:
        if child is not None:
            yield from nodes(child)


def application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    return next((app for app in desktop if app is not None and app.get_process_id() == pid), None)


def find(app, name, role):
    found = [node for node in nodes(app) if node.name == name and node.getRoleName() == role]
    assert len(found) == 1, f"{len(found)} {role} nodes named {name!r}"
    return found[0]


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def act(node, action):
    actions = node.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    assert action in names, f"{node.name!r} offers {names}, not {action!r}"
    assert actions.doAction(names.index(action)), f"{action} on {node.name!r} refused"


def counter(label, caption):
    """The number a counter tells, e.g. "CREDITS: 190" or "        WIN: 100"."""
    match = re.fullmatch(rf"\s*{caption}:\s*(-?\d+)\s*", label.description)
    return int(match.group(1)) if match else None


def play(binary, media, folder, old_high_score, expected_high_score, plugin):
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", SDL_AUDIODRIVER="dummy")
    with Game(binary, media, folder, old_high_score, env) as game:
        app = wait_until("the game on the accessibility bus",
                         lambda: game.running() and application(game.process.pid), 60)
        # Read every text afresh: the cache would wait for change events that nothing here serves.
        app.set_cache_mask(Atspi.Cache.NONE)
        frame = wait_until("its window shown",
                           lambda: next((node for node in app if node is not None and showing(node)), None), 60)
        assert frame.name == "Vexhollow Slot Machine", frame.name
        assert plugin in game.loaded_libraries(), f"the game runs without {plugin}"

        credits = find(app, "Credits", "label")
        win = find(app, "Win", "label")
        high_score = find(app, "High score", "label")
        assert credits.description == "CREDITS: 0", credits.description
        assert win.description == "", win.description
        assert counter(high_score, "HISCORE") == (old_high_score or 0), high_score.description
        buttons = [find(app, caption, "check box") for caption in MONEY_BUTTONS]
        assert all(showing(button) for button in buttons)

        act(buttons[0], "Toggle")
        wait_until("100 credits after $1", lambda: credits.description == "CREDITS: 100", 30)
        act(find(app, "PRESS TO PLAY", "push button"), "Press")
        won = wait_until("the play settled", lambda: counter(win, "WIN"), PLAY_SECONDS)

        assert not any(showing(button) for button in buttons), "money buttons still shown after a play"
        # Each reel shows exactly one of its six slots, and that slot tells its face.
        shown = [(node.name, node.description) for node in nodes(app)
                 if node.getRoleName() == "image" and node.name.startswith("Reel ") and showing(node)]
        assert sorted(name for name, _ in shown) == [f"Reel {reel}" for reel in range(1, 6)], shown
        faces = dict(shown)
        assert all(faces[name] in {f"{name}: {face}" for face in FACES} for name in faces), shown
        reels = [faces[f"Reel {reel}"] for reel in range(1, 6)]
        first, second = (reel.split(": ")[1] for reel in reels[:2])
        if first != second and "the wild face" not in (first, second):
            assert won == 0, f"won {won} with no two equal faces from the left: {reels}"
        assert counter(credits, "CREDITS") == 90 + won, (credits.description, won)
        assert counter(high_score, "HISCORE") == expected_high_score, high_score.description
        assert int(game.high_score_file()) == expected_high_score, game.high_score_file()

        # Menu -> Exit ends the game cleanly, so a sanitizer build reports what it found.
        act(find(app, "Exit", "menu item"), "Press")
        status = wait_until("the game ended by Exit", game.process.poll, 30)
        assert status == 0, f"exit status {status}:\n{game.output()}"
        return reels, won


def main():
    binary, media, work, plugin = sys.argv[1:5]
    failed = 0
    for number, (name, old, expected) in enumerate(ROWS):
        try:
            reels, won = play(binary, media, os.path.join(work, f"game-{number}"), old, expected, plugin)
            print(f"ok: {name}: {', '.join(reels)}; won {won}")
        except AssertionError as error:
            failed += 1
            print(f"FAILED: {name}: {error}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
