"""Runs the tour of the screens on the built working directory and checks it.

The tour (tour.txt) walks from the title through the player selection, the
main menu, the system menu (help, scores, credits, look-up), the options, the
music change and the quit question, and writes a screenshot of each screen
into the output directory. Each dump it prints is checked against the screen
it should show; then the files the run saved are read back, and a second run
(secondrun.txt) must find the first run's player and settings.
"""
import argparse
import hashlib
import json
import os
import shutil
import struct
import subprocess
import sys

from PIL import Image

# One entry per dump of tour.txt: the stack, then the values that show the
# screen did its job.
EXPECTED = [
    ([101, 95], {"currentplayer": 1}),
    ([101], {"phase": 9, "texttyping": 1, "hotspot1": "Ann"}),
    ([100, 95], {"playername": "Ann", "lastplayer": 1, "texttyping": 0}),
    ([100], {"phase": 1, "hotspotcount": 7}),
    ([100, 700], {"displaymode": 2, "hotspotcount": 5, "scratchdepth": 1}),
    ([100, 700], {"displaymode": 1}),
    ([100, 700, 702, 961], {"hotspotcount": 9, "scratchdepth": 3, "list": True}),
    ([100, 700, 702], {"phase": 1, "hotspotcount": 1, "listchoice": 1}),
    ([100, 700], {"hotspotcount": 5, "scratchdepth": 1}),
    ([100], {"hotspotcount": 7, "scratchdepth": 0}),
    ([100, 704], {"hotspotcount": 4, "speechon": 1}),
    ([100, 704], {"speechon": 0, "musicon": 1, "printingallowed": 1}),
    ([100], {"speechon": 0, "scratchdepth": 0}),
    ([100], {"musictrack": 2}),
    # games: the menu, the level choice, tic-tac-toe tied, won (the celebration
    # cut short by a click) and lost, concentration at each level, the scores
    ([100, 300], {"hotspotcount": 8}),
    ([100, 300, 959], {"hotspotcount": 3}),
    ([100, 301], {"games.level": 1, "hotspotcount": 13}),
    ([100, 301, 956, 845], {"tictactoe.result": 3, "games.question": "Tie! Play Again?"}),
    ([100, 301, 956, 845], {"tictactoe.result": 3}),
    ([100, 301, 970], {"tictactoe.result": 1}),
    ([100, 301, 956, 845], {"games.question": "You Win! Play Again?", "games.celebrationendedbyinput": 1}),
    ([100, 301], {"tictactoe.result": 2}),
    ([100, 301, 956, 845], {"games.question": "Sorry! Play Again?"}),
    ([100], {"played": [0, 3, 0, 0, 0], "wins": [0, 1, 0, 0, 0], "losses": [0, 1, 0, 0, 0]}),
    ([100, 304], {"concentration.cards": 8, "games.gamelives": 28}),
    ([100, 304, 956, 845], {"games.question": "You Win! Play Again?", "games.gamepoints": 4,
                            "games.celebrationendedbyinput": 1}),
    ([100, 304], {"concentration.cardstates": [0] * 8, "games.gamelives": 28}),
    ([100, 304, 956, 845], {"games.question": "Exit Dino-Concentration ?"}),
    ([100], {"hotspotcount": 7}),
    ([100, 304], {"concentration.cards": 16, "games.gamelives": 24, "games.level": 2}),
    ([100, 304], {"concentration.cards": 24, "games.gamelives": 20, "games.level": 3}),
    ([100, 304, 956, 845], {"games.question": "Sorry! Play Again?", "games.gamelives": 0}),
    ([100], {"played": [0, 3, 0, 0, 2], "wins": [0, 1, 0, 0, 1], "losses": [0, 1, 0, 0, 1],
             "points": [0, 0, 0, 0, 4]}),
    ([100, 700], {"displaymode": 1}),
    ([100], {"hotspotcount": 7}),
    ([100, 956, 845], {"hotspotcount": 2}),
    ([100], {"chosenentry": 2, "hotspotcount": 7, "scratchdepth": 0}),
    # Explore: the menu, the museum named and won, digging won at Easy, bones
    # moved at Medium, lost at Hard.
    ([100, 400], {"phase": 1, "hotspotcount": 7}),
    ([100, 403], {"museum.category": 1, "hotspotcount": 17}),
    ([100, 403], {"museum.category": 0, "museum.named": True}),
    ([100, 403, 956, 845], {"museum.winflag": 1, "museum.solved": True}),
    ([100], {}),
    ([100, 400, 959], {}),
    ([100, 402], {"digging.level": 1, "digging.tries": 8}),
    ([100, 402, 956, 845], {"digging.result": 1}),
    ([100, 402], {"digging.level": 2, "digging.tries": 10}),
    ([100, 402], {"digging.tries": 8, "digging.moved": 2, "digging.carried": 99}),
    ([100, 402], {"digging.level": 3, "digging.tries": 10}),
    ([100, 402, 956, 845], {"digging.result": 2, "digging.tries": -1}),
    ([100], {}),
    ([100, 304], {"phase": 1}),
    ([100], {}),
]

SHOTS = [
    "tour-01-players.png", "tour-02-typing.png", "tour-03-mainmenu.png", "tour-04-help.png",
    "tour-05-scores.png", "tour-06-credits.png", "tour-07-lookup.png", "tour-08-dinosaur.png",
    "tour-09-options.png", "tour-10-speech-off.png", "tour-11-quit.png", "tour-12-stayed.png",
    "tour-20-games.png", "tour-21-levels.png", "tour-22-celebration.png", "tour-23-tie.png", "tour-24-won.png",
    "tour-25-lost.png", "tour-26-cards-easy.png", "tour-27-card-up.png", "tour-28-cards-won.png",
    "tour-29-exit-cards.png", "tour-30-cards-medium.png", "tour-31-cards-hard.png", "tour-32-cards-lost.png",
    "tour-33-scores-games.png",
    "tour-ex-01-menu.png", "tour-ex-02-museum.png", "tour-ex-03-named.png", "tour-ex-04-period.png",
    "tour-ex-05-won.png", "tour-ex-06-easy.png", "tour-ex-07-carried.png", "tour-ex-08-dugwon.png",
    "tour-ex-09-medium.png", "tour-ex-10-lost.png",
]

failures = []


def fail(text):
    failures.append(text)
    print("FAIL:", text)


def freshworkdir(run, wd):
    """The built working directory's files, without anything a run leaves."""
    shutil.rmtree(wd, ignore_errors=True)
    os.makedirs(wd)
    left = {"players.dta", "config.dta", "trouble.dta"}
    for name in os.listdir(run):
        path = os.path.join(run, name)
        if os.path.isfile(path) and name.lower() not in left and not name.lower().endswith(".sav"):
            shutil.copy(path, wd)


def replay(binary, wd, script, out):
    result = subprocess.run([binary, "--workdir", wd, "--timeout", "300", script], cwd=out,
                            capture_output=True, text=True)
    if result.returncode != 0:
        fail(f"{os.path.basename(script)}: qlb-replay exited {result.returncode}: {result.stderr}")
    return [json.loads(line) for line in result.stdout.splitlines() if line.startswith("{")]


def checkvalue(n, dump, key, want):
    if key == "hotspot1":
        got = dump["hotspots"][0]["caption"] if dump["hotspots"] else None
    elif key == "list":
        # Two columns of four and the ninth entry apart, below them.
        spots = {h["number"]: (h["left"], h["top"]) for h in dump["hotspots"]}
        got = (spots.get(1), spots.get(4), spots.get(5), spots.get(8), spots.get(9))
        want = ((175, 155), (175, 278), (375, 155), (375, 278), (275, 326))
    elif key == "museum.named":
        got = dump["museum"]["answer"][0] == dump["museum"]["dinosaur"]
    elif key == "museum.solved":
        got = dump["museum"]["answer"] == dump["museum"]["correct"]
    elif key == "digging.moved":
        got = dump["digging"]["placed"] + dump["digging"]["discarded"]
    elif "." in key:  # a field of a screen's own section of the dump
        section, field = key.split(".", 1)
        got = dump.get(section, {}).get(field)
    else:
        got = dump.get(key)
    if got != want:
        fail(f"dump {n + 1}: {key} is {got!r}, expected {want!r}")


def checktour(dumps):
    if len(dumps) != len(EXPECTED):
        fail(f"the tour printed {len(dumps)} dumps, expected {len(EXPECTED)} (the last dump, after Yes, must not come)")
    for n, (dump, (stack, values)) in enumerate(zip(dumps, EXPECTED)):
        if dump["stack"] != stack:
            fail(f"dump {n + 1}: stack {dump['stack']}, expected {stack}")
        for key, want in values.items():
            checkvalue(n, dump, key, want)


def checkshots(out):
    digests = {}
    for name in SHOTS:
        path = os.path.join(out, name)
        if not os.path.isfile(path):
            fail(f"no screenshot {name}")
            continue
        with open(path, "rb") as f:
            digests.setdefault(hashlib.sha256(f.read()).hexdigest(), []).append(name)
    for names in digests.values():
        # The main menu before the quit question and after "No" may look alike.
        if len(names) > 1 and set(names) != {"tour-03-mainmenu.png", "tour-12-stayed.png"}:
            fail(f"screenshots show the same picture: {names}")


# Texts the panels must show: a screenshot, the box where the text stands
# (left, top, right, bottom) and the text's colour.
TEXTS = [
    ("tour-09-options.png", (200, 120, 440, 240), (127, 0, 0)),  # the three status lines
    ("tour-10-speech-off.png", (200, 120, 440, 240), (127, 0, 0)),
    ("tour-11-quit.png", (220, 200, 370, 230), (0, 64, 128)),  # "Quit playing?"
    ("tour-02-typing.png", (355, 125, 482, 146), (255, 255, 255)),  # the name typed
    ("tour-21-levels.png", (433, 240, 557, 274), (230, 56, 49)),  # " Hard ": large picture 18
    ("tour-29-exit-cards.png", (160, 195, 405, 240), (0, 64, 128)),  # "Exit Dino-Concentration ?"
    ("tour-33-scores-games.png", (280, 200, 640, 480), (0, 0, 0)),  # the games' counters
]


def checktexts(out):
    for name, box, colour in TEXTS:
        path = os.path.join(out, name)
        if not os.path.isfile(path):
            continue
        picture = Image.open(path).convert("RGB").crop(box)
        near = sum(1 for p in picture.getdata() if all(abs(a - b) <= 12 for a, b in zip(p, colour)))
        if near < 40:
            fail(f"{name}: no text in {colour} within {box} ({near} pixels)")


def checkfiles(wd):
    with open(os.path.join(wd, "PLAYERS.DTA"), "rb") as f:
        table = f.read()
    if len(table) != 2232:
        fail(f"PLAYERS.DTA holds {len(table)} bytes")
    elif table[248:248 + 16].split(b"\0")[0] != b"Ann":
        fail(f"slot 1 of PLAYERS.DTA is named {table[248:264]!r}")
    with open(os.path.join(wd, "config.DTA"), "rb") as f:
        settings = struct.unpack("<8i", f.read())
    if settings[:4] != (0, 1, 1, 1):
        fail(f"config.DTA holds {settings}, expected speech off, music on, printing on, player 1")
    for name in os.listdir(wd):
        if name.lower() in ("working1.sav", "working21.sav", "clear1.sav") or name.lower().startswith("scratch"):
            fail(f"{name} was left in the working directory")


def checksecondrun(dumps):
    if len(dumps) != 2:
        fail(f"the second run printed {len(dumps)} dumps")
        return
    # The first run's games are on the score board after the player is chosen again.
    scores = dumps[1]
    for key, want in (("stack", [100, 700]), ("displaymode", 1), ("played", [0, 3, 0, 0, 2]),
                      ("wins", [0, 1, 0, 0, 1]), ("points", [0, 0, 0, 0, 4])):
        if scores.get(key) != want:
            fail(f"second run, score board: {key} is {scores.get(key)!r}, expected {want!r}")
    d = dumps[0]
    # Speech is off, so the greeting wait has ended by now.
    for key, want in (("stack", [101]), ("currentplayer", 1), ("speechon", 0), ("musicon", 1)):
        if d.get(key) != want:
            fail(f"second run: {key} is {d.get(key)!r}, expected {want!r}")
    checkvalue(0, d, "hotspot1", "Ann")


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--replay", required=True)
    p.add_argument("--run", required=True, help="the built working directory")
    p.add_argument("--out", required=True, help="where the screenshots go")
    p.add_argument("--tour", required=True)
    p.add_argument("--second", required=True)
    a = p.parse_args()
    out = os.path.abspath(a.out)
    wd = os.path.join(out, "wd")
    os.makedirs(out, exist_ok=True)
    for name in SHOTS:
        if os.path.exists(os.path.join(out, name)):
            os.remove(os.path.join(out, name))
    freshworkdir(a.run, wd)
    checktour(replay(a.replay, wd, os.path.abspath(a.tour), out))
    checkshots(out)
    checktexts(out)
    checkfiles(wd)
    checksecondrun(replay(a.replay, wd, os.path.abspath(a.second), out))
    print(f"screenshots in {out}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
