# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Vexhollow developers
"""The real game in a folder of its own, and bounded waits, for the desktop sessions' drivers."""

import os
import shutil
import subprocess
import time

MEDIA = ["face1.jpg", "face2.jpg", "face3.jpg", "face4.jpg", "face5.jpg", "face6.jpg",
         "PAY.bmp", "PAY2.bmp", "snap.wav", "Ahh.wav", "3KINDS.wav", "4KINDS.wav", "5KINDS.wav"]
FACES = ["the jester face", "the wild face", "the zombie face", "the masked face",
         "the green face", "the screaming face"]


class Timeout(AssertionError):
    pass


def wait_until(what, condition, seconds):
    """Polls condition until it gives something other than None or False (0 counts as given);
    fails after seconds."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value is not None and value is not False:
            return value
        if time.monotonic() > deadline:
            raise Timeout(f"not within {seconds} s: {what}")
        time.sleep(0.05)


class Game:
    """Starts the game in folder, filled with the shipped media and the given high score, and
    stops it, whatever happened, on leaving the with-block."""

    def __init__(self, binary, media, folder, high_score, env):
        os.makedirs(folder)
        for name in MEDIA:
            shutil.copy(os.path.join(media, name), folder)
        if high_score is not None:
            with open(os.path.join(folder, "Print.txt"), "w", encoding="ascii") as file:
                file.write(f"{high_score}\n")
        self.folder = folder
        self.log = open(os.path.join(folder, "game.log"), "w+b")
        self.process = subprocess.Popen([binary], cwd=folder, env=env, stdout=self.log,
                                        stderr=subprocess.STDOUT)

    def __enter__(self):
        return self

    def __exit__(self, *exception):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()

    def running(self):
        """True while the game runs; an assertion with its output once it has ended."""
        status = self.process.poll()
        assert status is None, f"the game ended with status {status}:\n{self.output()}"
        return True

    def output(self):
        self.log.flush()
        with open(self.log.name, encoding="utf-8", errors="replace") as log:
            return log.read()

    def high_score_file(self):
        with open(os.path.join(self.folder, "Print.txt"), encoding="ascii") as file:
            return file.read()

    def loaded_libraries(self):
        with open(f"/proc/{self.process.pid}/maps", encoding="utf-8") as maps:
            return {line.split()[-1].rsplit("/", 1)[-1] for line in maps if "/" in line}
