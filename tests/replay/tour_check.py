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

failures = []


def fail(text):
    failures.append(text)
    print("FAIL:", text)


# The expectations stand in the scripts beside what they check, as comments
# the runner ignores:
#   dump  # expect STACK VALUES      the dump's stack, then the values that show
#                                    the screen did its job (JSON; VALUES optional)
#   dump  # expect none ...          this dump must not come (the program has ended)
#   shot F.png  # expect text BOX COLOUR ...   text in COLOUR within BOX (left,
#                                    top, right, bottom) of the screenshot
#   shot F.png  # expect same-as G.png         F may show the same picture as G
class Script:
    def __init__(self, path):
        self.path = path
        self.dumps = []  # (line, stack, values) for each dump that must come
        self.nodumps = 0  # dumps that must not come
        self.shots = []
        self.texts = []  # (shot, box, colour)
        self.alike = set()  # pairs of shots that may look alike
        with open(path) as f:
            for number, line in enumerate(f, 1):
                self.readline(number, line)

    def readline(self, number, line):
        words = line.split("#", 1)
        command = words[0].split()
        expect = words[1].strip() if len(words) > 1 else ""
        where = f"{os.path.basename(self.path)}:{number}"
        if re.match(r"expect\b", expect):
            expect = expect[len("expect"):].strip()
        elif command[:1] == ["dump"]:
            raise SystemExit(f"{where}: a dump without '# expect'")
        else:
            expect = None
        if command[:1] == ["dump"]:
            if expect.startswith("none"):
                self.nodumps += 1
                return
            if self.nodumps:
                raise SystemExit(f"{where}: an expected dump after one that must not come")
            stack, rest = jsonprefix(expect, where)
            values, rest = jsonprefix(rest, where) if rest else ({}, "")
            if not isinstance(stack, list) or not isinstance(values, dict) or rest:
                raise SystemExit(f"{where}: write '# expect [STACK] {{VALUES}}'")
            self.dumps.append((number, stack, values))
        elif command[:1] == ["shot"]:
            name = command[1]
            self.shots.append(name)
            if expect is None:
                return
            if expect.startswith("text"):
                box, rest = jsonprefix(expect[4:], where)
                colour, _ = jsonprefix(rest, where)  # the rest is a note
                self.texts.append((name, tuple(box), tuple(colour)))
            elif expect.startswith("same-as"):
                self.alike.add(frozenset((name, expect.split()[1])))
            else:
                raise SystemExit(f"{where}: unknown expectation '{expect}'")
        elif expect is not None:
            raise SystemExit(f"{where}: '# expect' stands only beside dump and shot")


def jsonprefix(text, where):
    """The JSON value at the start of text, and the text after it."""
    text = text.strip()
    try:
        value, end = json.JSONDecoder().raw_decode(text)
    except json.JSONDecodeError as e:
        raise SystemExit(f"{where}: {e}")
    return value, text[end:].strip()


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


def checkvalue(where, dump, key, want):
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
        fail(f"{where}: {key} is {got!r}, expected {want!r}")


def checkdumps(script, dumps):
    name = os.path.basename(script.path)
    if len(dumps) != len(script.dumps):
        fail(f"{name} printed {len(dumps)} dumps, expected {len(script.dumps)}" +
             (" (a dump after the program ended must not come)" if script.nodumps else ""))
    for n, (dump, (line, stack, values)) in enumerate(zip(dumps, script.dumps)):
        where = f"{name} dump {n + 1} (line {line})"
        if dump["stack"] != stack:
            fail(f"{where}: stack {dump['stack']}, expected {stack}")
        for key, want in values.items():
            checkvalue(where, dump, key, want)


def checkhovertexts(dumps, listpath):
    """Every hover text a dump shows on an active hotspot is one that the
    content build checks against the balloon (data/hovertexts.txt)."""
    with open(listpath, encoding="utf-8") as f:
        listed = {line[1:-1] if len(line) > 1 and line[0] == line[-1] == '"' else line
                  for line in (raw.rstrip("\n") for raw in f) if line and not line.startswith("#")}
    seen = {h["hovertext"] for dump in dumps for h in dump.get("hotspots") or []
            if h.get("active") and h.get("hovertext") and 0 <= h.get("left", -1) <= 799}
    for text in sorted(seen - listed):
        fail(f"hover text {text!r} is shown but not in {os.path.basename(listpath)}, so its fit is not checked")


def checkshots(script, out):
    digests = {}
    for name in script.shots:
        path = os.path.join(out, name)
        if not os.path.isfile(path):
            fail(f"no screenshot {name}")
            continue
        with open(path, "rb") as f:
            digests.setdefault(hashlib.sha256(f.read()).hexdigest(), []).append(name)
    for names in digests.values():
        # Two shots may look alike only where the script says so (same-as).
        if len(names) > 1 and frozenset(names) not in script.alike:
            fail(f"screenshots show the same picture: {names}")


def checktexts(script, out):
    """Texts the panels must show: near 40 pixels of the text's colour in the box."""
    for name, box, colour in script.texts:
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
MAZE_LEVELS = {"mazewon.txt": MAZE_CORRIDOR, "mazelost.txt": MAZE_CORNERED}


def checkmazescenes(binary, wd, out, scripts):
    for script, level in MAZE_LEVELS.items():
        copy = os.path.join(out, "wd-" + script.split(".")[0])
        shutil.rmtree(copy, ignore_errors=True)
        shutil.copytree(wd, copy)
        for k in range(1, 11):
            with open(os.path.join(copy, "maze%d.lev" % k), "w") as f:
                f.write(level)
        scene = scripts[script]
        checkdumps(scene, replay(binary, copy, scene.path, out))
        checkshots(scene, out)


def selftest():
    """The reader of the expectations on small made-up scripts: what it takes
    and every mistake it must stop at rather than check less."""
    import tempfile
    good = ("dump  # expect [100, 700] {\"displaymode\": 1, \"games.level\": 2}\n"
            "# expected dumps below: a comment like any other\n"
            "dump # expect [101]\n"
            "shot a.png  # expect text [1, 2, 3, 4] [127, 0, 0] the status lines\n"
            "shot b.png  # expect same-as a.png\n"
            "type ab#c\n"
            "shot c.png\n"
            "dump  # expect none: the program has ended\n")
    bad = [
        ("dump\n", "a dump without '# expect'"),
        ("dump  # the menu\n", "a dump without '# expect'"),
        ("dump  # expect {\"stack\": [100]}\n", "write '# expect [STACK] {VALUES}'"),
        ("dump  # expect [100] {\"a\": 1} extra\n", "write '# expect [STACK] {VALUES}'"),
        ("dump  # expect [100, {\n", "line 1"),
        ("dump  # expect none\ndump  # expect [100]\n", "an expected dump after one that must not come"),
        ("shot a.png  # expect colour [1]\n", "unknown expectation"),
        ("wait 10  # expect [100]\n", "stands only beside dump and shot"),
    ]
    problems = []
    with tempfile.TemporaryDirectory() as d:
        path = os.path.join(d, "s.txt")
        with open(path, "w") as f:
            f.write(good)
        s = Script(path)
        got = ([(n, st, v) for n, st, v in s.dumps], s.nodumps, s.shots, s.texts, s.alike)
        want = ([(1, [100, 700], {"displaymode": 1, "games.level": 2}), (3, [101], {})], 1, ["a.png", "b.png", "c.png"],
                [("a.png", (1, 2, 3, 4), (127, 0, 0))], {frozenset(("a.png", "b.png"))})
        if got != want:
            problems.append(f"read {got}, expected {want}")
        for text, message in bad:
            with open(path, "w") as f:
                f.write(text)
            try:
                Script(path)
                problems.append(f"{text!r} was taken")
            except SystemExit as e:
                if message not in str(e):
                    problems.append(f"{text!r}: {e}, expected {message!r}")
    for p in problems:
        print("FAIL:", p)
    return 1 if problems else 0


def main():
    if sys.argv[1:] == ["--selftest"]:
        return selftest()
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
    tour, second = Script(os.path.abspath(a.tour)), Script(os.path.abspath(a.second))
    here = os.path.dirname(tour.path)
    scenes = {name: Script(os.path.join(here, name)) for name in MAZE_LEVELS}
    for script in [tour, second, *scenes.values()]:
        for name in script.shots:
            if os.path.exists(os.path.join(out, name)):
                os.remove(os.path.join(out, name))
    freshworkdir(a.run, wd)
    tourdumps = replay(a.replay, wd, tour.path, out)
    checkdumps(tour, tourdumps)
    checkhovertexts(tourdumps, os.path.join(here, "..", "..", "data", "hovertexts.txt"))
    checkshots(tour, out)
    checktexts(tour, out)
    checkfiles(wd)
    checkprint(out)
    checkmazescenes(a.replay, wd, out, scenes)
    # The second run finds the first run's player, settings and games.
    checkdumps(second, replay(a.replay, wd, second.path, out))
    checkshots(second, out)
    print(f"screenshots in {out}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
