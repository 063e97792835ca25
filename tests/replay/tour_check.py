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
import re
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
    # Games II: the maze at each level, then the fruit game's splat, lost ball and catch.
    ([100, 303], {"phase": 1, "hotspotcount": 8, "maze.level": 1, "maze.enemies": 1, "maze.keytaken": 0}),
    ([100, 303], {"maze.level": 2, "maze.enemies": 2}),
    ([100, 303], {"maze.level": 3, "maze.enemies": 3}),
    ([100], {"game3.played": 0, "game2.played": 0}),
    ([100, 302, 847], {"fruit.level": 2, "fruit.lives": 3, "fruit.dealtwith": 0}),
    ([100, 302], {"fruit.splat": True}),
    ([100, 302, 847], {"fruit.lives": 2}),
    ([100, 302], {"fruit.caught": True}),
    ([100, 302, 847], {"fruit.lives": 1}),
    ([100], {"game3.played": 0, "game2.played": 0}),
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
    # The studio's pictures: the animation editor, then the stamps screen.
    ([100, 203], {"animation.speed": 25, "hotspotcount": 43}),
    ([100, 203, 202], {"chooser.kind": 4, "chooser.count": 8, "hotspotcount": 16}),
    ([100, 203], {"animation.types": [1, 2, 7] + [0] * 10, "animation.selected": 3}),
    ([100, 203, 211, 961], {"animation.optionsitem": 1}),
    ([100, 203], {"animation.sounds": [1] + [0] * 12}),
    ([100, 203], {"animation.playing": 1, "animation.speed": 10, "animation.paths": 1}),
    ([100, 203, 202], {"chooser.kind": 1, "chooser.cells": "back1,back2"}),
    ([100, 203, 202], {"chooser.kind": 3, "chooser.cells": "USR1.usr,USR3.usr"}),
    ([100, 203], {"chooser.lastpickfile": "USR1.usr", "animation.playing": 0}),
    ([100], {"scratchdepth": 0}),
    ([100, 204], {"stamps.screen": 0, "hotspotcount": 33}),
    ([100, 204, 202], {"chooser.kind": 1, "stamps.screen": 1}),
    ([100, 204], {"stamps.pictures": "USR3.usr,,,", "stamps.backgrounds": [2, 0, 0, 0], "stamps.stamps": [1, 0, 0, 0]}),
    ([100, 204], {"stamps.screen": 0, "stamps.backgrounds": [2, 1, 0, 2], "stamps.stamps": [1, 2, 3, 0],
                  "stamps.pictures": "USR3.usr,,,USR1.usr"}),
    ([100], {"scratchdepth": 0}),
    # the drawing studio
    ([100, 200], {"hotspotcount": 7}),
    ([100, 201], {"hotspotcount": 40, "studio.tool": 0}),
    ([100, 201], {"studio.tool": 19}),
    ([100, 201], {"studio.tool": 3}),
    ([100, 201], {"studio.tool": 18, "texttyping": 1, "studio.drawingfont": 2}),
    ([100, 201], {"studio.brushready": 1}),
    ([100, 201], {"phase": 1}),
    ([100], {"texttyping": 0}),
]

SHOTS = [
    "tour-01-players.png", "tour-02-typing.png", "tour-03-mainmenu.png", "tour-04-help.png",
    "tour-05-scores.png", "tour-06-credits.png", "tour-07-lookup.png", "tour-08-dinosaur.png",
    "tour-09-options.png", "tour-10-speech-off.png", "tour-11-quit.png", "tour-12-stayed.png",
    "tour-s01-createmenu.png", "tour-s02-crayons.png", "tour-s03-shapes.png", "tour-s04-paint.png",
    "tour-s05-erase.png", "tour-s06-cycling.png", "tour-s07-text.png", "tour-s08-brush.png", "tour-s09-oops.png",
    "tour-20-games.png", "tour-21-levels.png", "tour-22-celebration.png", "tour-23-tie.png", "tour-24-won.png",
    "tour-25-lost.png", "tour-26-cards-easy.png", "tour-27-card-up.png", "tour-28-cards-won.png",
    "tour-29-exit-cards.png", "tour-30-cards-medium.png", "tour-31-cards-hard.png", "tour-32-cards-lost.png",
    "tour-33-scores-games.png",
    "tour-34-maze-easy.png", "tour-35-maze-medium.png", "tour-36-maze-hard.png", "tour-37-fruit.png",
    "tour-38-splat.png", "tour-39-catch.png",
    "tour-ex-01-menu.png", "tour-ex-02-museum.png", "tour-ex-03-named.png", "tour-ex-04-period.png",
    "tour-ex-05-won.png", "tour-ex-06-easy.png", "tour-ex-07-carried.png", "tour-ex-08-dugwon.png",
    "tour-ex-09-medium.png", "tour-ex-10-lost.png",
    "tour-s2-01-chooser-dinosaurs.png", "tour-s2-02-placed.png", "tour-s2-03-options.png",
    "tour-s2-04-walking.png", "tour-s2-05-walking-on.png", "tour-s2-06-faster.png",
    "tour-s2-07-chooser-backgrounds.png", "tour-s2-08-chooser-drawings.png", "tour-s2-09-scene.png",
    "tour-s2-10-stamps-overview-empty.png", "tour-s2-11-chooser-stamps.png", "tour-s2-12-stamps-screen1.png",
    "tour-s2-13-stamps-screen2.png", "tour-s2-14-stamps-screen3.png", "tour-s2-15-stamps-screen4.png",
    "tour-s2-16-stamps-overlay.png",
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
    savesdir(wd)


def savesdir(wd):
    """The saves directory inside the working directory (never the user's own),
    with two drawings a child made: USR1.usr (a house) and USR3.usr (flowers)."""
    ini = os.path.join(wd, "config.ini")
    with open(ini, "rb") as f:
        lines = [ln for ln in f.read().split(b"\r\n") if ln and not ln.startswith(b"SAVES")]
    lines.append(b"SAVES = " + os.path.join(wd, "saves").encode())
    with open(ini, "wb") as f:
        f.write(b"\r\n".join(lines) + b"\r\n")
    saves = os.path.join(wd, "saves")
    os.makedirs(saves, exist_ok=True)
    from PIL import ImageDraw
    for name, kind in (("USR1.usr", 1), ("USR3.usr", 2)):
        im = Image.new("RGB", (740, 511), (0, 0, 0))
        d = ImageDraw.Draw(im)
        if kind == 1:
            d.ellipse((560, 40, 680, 160), fill=(255, 220, 40), outline=(230, 120, 20), width=6)
            d.rectangle((180, 250, 420, 450), fill=(220, 60, 50), outline=(60, 30, 30), width=6)
            d.polygon([(160, 250), (300, 130), (440, 250)], fill=(120, 70, 30), outline=(60, 30, 30))
            d.rectangle((270, 350, 330, 450), fill=(90, 160, 230), outline=(40, 40, 80), width=4)
        else:
            for k in range(6):
                d.line((40 + 110 * k, 420, 90 + 110 * k, 300), fill=(40, 180, 60), width=10)
                d.ellipse((60 + 110 * k, 260, 120 + 110 * k, 320), fill=(250, 120, 200), outline=(120, 40, 90),
                          width=4)
            d.arc((100, 40, 640, 300), 190, 350, fill=(80, 120, 255), width=14)
        im.save(os.path.join(saves, name), "PCX")


def replay(binary, wd, script, out):
    prints = os.path.join(out, "prints")
    shutil.rmtree(prints, ignore_errors=True)
    os.makedirs(prints)
    result = subprocess.run([binary, "--workdir", wd, "--timeout", "300", "--print", prints, script], cwd=out,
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
    elif key == "maze.enemies":
        actors = dump["maze"]["actors"]
        got = sum(1 for a in range(5) if actors[5 * a] == 2)
    elif key == "fruit.splat":
        got = any(-4 <= s <= -1 for s in dump["fruit"]["fruitstate"])
    elif key == "fruit.caught":
        # a fruit dealt with in the basket: the score moved (+20 to +40, or -50 for a bad one)
        got = dump["fruit"]["score"] != 0 and dump["fruit"]["dealtwith"] >= 1
    elif key == "maze.cells.open":
        got = "O" in dump["maze"]["cells"] and "E" not in dump["maze"]["cells"]
    elif key.startswith("game") and key[4].isdigit():  # one game's counter: "game3.wins"
        got = dump[key[6:]][int(key[4])]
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


def checkprint(out):
    """The drawing printed in the tour: one page, rendered as tour-s10-printed.png;
    the picture (6 x 4 inches) starts at the printable area's corner, a quarter
    inch in, which is 12 pixels at 50 dots an inch."""
    pdf = os.path.join(out, "prints", "print001.pdf")
    if not os.path.isfile(pdf):
        fail("the tour printed nothing")
        return
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    if not re.search(r"^Pages:\s+1$", info, re.M):
        fail(f"the printed document is not one page: {info}")
    base = os.path.join(out, "tour-s10-printed")
    subprocess.run(["pdftoppm", "-r", "50", "-png", "-singlefile", pdf, base], check=False)
    if not os.path.isfile(base + ".png"):
        fail("the printed page could not be rendered")
        return
    page = Image.open(base + ".png").convert("RGB")
    inked = [(x, y) for y in range(0, 250, 2) for x in range(0, 350, 2) if page.getpixel((x, y)) != (255, 255, 255)]
    xs, ys = [p[0] for p in inked], [p[1] for p in inked]
    if not inked or abs(min(xs) - 12) > 2 or abs(min(ys) - 12) > 2 or abs(max(xs) - 311) > 3 or abs(max(ys) - 211) > 3:
        fail(f"the printed picture is not 6 x 4 inches at the printable area's corner: x {min(xs, default=None)}-"
             f"{max(xs, default=None)}, y {min(ys, default=None)}-{max(ys, default=None)}")


# The maze's key, win and loss need levels of a known shape: they run in
# copies of the tour's working directory whose ten level files hold one maze.
MAZE_CORRIDOR = ("AAAAAAAAAAAAAAA\nS.EAAAAAAAAAAAA\nAAAAAAAAAAAAAAA\n" + "A.............A\n" * 6 +
                 "AAAAAAAAAAAAAAA\n")
MAZE_CORNERED = "AAAAAAAAAAAAAAA\n" * 9 + "AAAAAAAAAAE..S.\n"
MAZE_SCENES = [
    ("mazewon.txt", MAZE_CORRIDOR, [
        ([100, 303], {"maze.keytaken": 1, "maze.cells.open": True}),
        ([100, 303, 970], {"maze.result": 1, "game3.wins": 1}),
        ([100, 303, 956, 845], {"games.question": "You Win! Play Again?"}),
    ], ["tour-40-maze-key.png", "tour-41-maze-won.png"]),
    ("mazelost.txt", MAZE_CORNERED, [
        ([100, 303, 956, 845], {"maze.result": 2, "game3.losses": 1,
                                "games.question": "Sorry! Play Again?"}),
    ], ["tour-42-maze-lost.png"]),
]


def checkmazescenes(binary, wd, out, scripts):
    for script, level, expected, shots in MAZE_SCENES:
        copy = os.path.join(out, "wd-" + script.split(".")[0])
        shutil.rmtree(copy, ignore_errors=True)
        shutil.copytree(wd, copy)
        for k in range(1, 11):
            with open(os.path.join(copy, "maze%d.lev" % k), "w") as f:
                f.write(level)
        dumps = replay(binary, copy, os.path.join(scripts, script), out)
        if len(dumps) != len(expected):
            fail(f"{script} printed {len(dumps)} dumps, expected {len(expected)}")
        for n, (dump, (stack, values)) in enumerate(zip(dumps, expected)):
            if dump["stack"] != stack:
                fail(f"{script} dump {n + 1}: stack {dump['stack']}, expected {stack}")
            for key, want in values.items():
                checkvalue(n, dump, key, want)
        for name in shots:
            if not os.path.isfile(os.path.join(out, name)):
                fail(f"no screenshot {name}")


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
    checkprint(out)
    checkmazescenes(a.replay, wd, out, os.path.dirname(os.path.abspath(a.tour)))
    checksecondrun(replay(a.replay, wd, os.path.abspath(a.second), out))
    print(f"screenshots in {out}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
