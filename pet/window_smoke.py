#!/usr/bin/python3
"""Smoke test of cradlet's real FLTK window under Xvfb, driven by xdotool.

usage: window_smoke.py CRADLET CRADLET-REPLAY

Starts its own Xvfb on a free display, loads a hand-made save file through
File > Open Loc, clicks Feed, saves through File > Save Loc and checks the
saved hunger; opens Help > About, takes a screenshot and checks the window,
its pictures and the about window in it; dismisses the about window and ends
the program through File > Exit. Last, a run without the pictures.

The generator is seeded with CRADLET_SEED, chosen (through cradlet-replay,
which draws the same intervals) so that the hunger timer does not tick again
for 40 s after its first tick: the saved hunger is then exactly 50 - 5.
"""
import json
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

import cairo

MENU = 25  # height of the menu bar; the client area starts below it


def fail(message):
    print("FAIL:", message)
    sys.exit(1)


def record_file(texts):
    data = b""
    for k, t in enumerate(texts):
        data = data.ljust(k * 128, b"\0") + struct.pack("<H", len(t)) + t.encode()
    return data


def read_records(data):
    out = []
    for k in range(8):
        (n,) = struct.unpack_from("<H", data, k * 128)
        out.append(data[k * 128 + 2:k * 128 + 2 + n].decode())
    return out


class Display:
    def __init__(self):
        read, write = os.pipe()
        self.proc = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        number = b""
        deadline = time.time() + 20
        while not number.endswith(b"\n") and time.time() < deadline:
            chunk = os.read(read, 16)
            if not chunk:
                break
            number += chunk
        os.close(read)
        if not number.strip():
            self.stop()
            fail("Xvfb did not start")
        self.name = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.name)

    def run(self, *args, timeout=20):
        r = subprocess.run(list(args), env=self.env, capture_output=True, text=True, timeout=timeout)
        return r

    def xdotool(self, *args, timeout=20):
        r = self.run("xdotool", *args, timeout=timeout)
        if r.returncode != 0:
            fail("xdotool %s: %s" % (" ".join(args), r.stderr.strip()))
        return r.stdout

    def window(self, name):
        out = self.xdotool("search", "--sync", "--onlyvisible", "--name", "^%s$" % name).split()
        geometry = {}
        for line in self.xdotool("getwindowgeometry", "--shell", out[0]).splitlines():
            key, _, value = line.partition("=")
            geometry[key] = int(value)
        return out[0], geometry

    def click(self, window, x, y):
        self.xdotool("mousemove", "--window", window, str(x), str(y), "click", "1")
        time.sleep(0.4)

    def screenshot(self, path):
        xwd = subprocess.run(["xwd", "-root", "-silent"], env=self.env, capture_output=True, timeout=20)
        if xwd.returncode != 0:
            fail("xwd failed")
        subprocess.run(["convert", "xwd:-", "png:" + path], input=xwd.stdout, check=True, timeout=20)
        return Picture(path)

    def choose(self, window, geometry, title_x, item_x, item_y):
        """Opens a menu of the menu bar and clicks an item once the menu shows."""
        spot = (geometry["X"] + item_x, geometry["Y"] + item_y)
        before = self.screenshot(self.scratch).pixel(*spot)
        self.click(window, title_x, 12)
        deadline = time.time() + 10
        while self.screenshot(self.scratch).pixel(*spot) == before:
            if time.time() > deadline:
                fail("the menu at x %d did not open" % title_x)
            time.sleep(0.2)
        self.click(window, item_x, item_y)

    def stop(self):
        self.proc.terminate()
        self.proc.wait(timeout=10)


class Picture:
    def __init__(self, path):
        self.surface = cairo.ImageSurface.create_from_png(path)
        self.data = self.surface.get_data()
        self.stride = self.surface.get_stride()

    def pixel(self, x, y):
        i = y * self.stride + x * 4
        b, g, r = self.data[i], self.data[i + 1], self.data[i + 2]
        return (r, g, b)


def near(a, b, tolerance=24):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def choose_seed(replay):
    for seed in range(1, 500):
        r = subprocess.run([replay, "--seed", str(seed), "-"], input="wait 1000\ndump\n",
                           capture_output=True, text=True, check=True)
        state = json.loads(r.stdout)
        if state["timers"]["hunger"]["interval"] >= 40000:
            return seed
    fail("no seed gives a long hunger interval")


def cradletenv(display, work, seed, records):
    """The environment that runs cradlet on the display with the drive folder
    work/c, whose save file baby.cdl is written with the records; returns the
    environment and the save file."""
    drive = os.path.join(work, "c")
    os.makedirs(drive)
    save = os.path.join(drive, "baby.cdl")
    with open(save, "wb") as f:
        f.write(record_file(records))
    env = dict(display.env, CRADLET_DRIVE_C=drive, CRADLET_SEED=str(seed))
    env["LSAN_OPTIONS"] = "suppressions=" + os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                                         "window_smoke.supp")
    return env, save


def main():
    cradlet, replay = sys.argv[1], sys.argv[2]
    seed = choose_seed(replay)
    work = tempfile.mkdtemp(prefix="cradlet-smoke.")
    display = Display()
    program = None
    try:
        env, save = cradletenv(display, work, seed, ["50", "100", "100", "0", "3", "2", "Baby", "0"])
        program = subprocess.Popen([cradlet], env=env)
        main_window, g = display.window("Cradlet v1.1")
        if (g["WIDTH"], g["HEIGHT"]) != (409, 355 + MENU):
            fail("main window is %dx%d" % (g["WIDTH"], g["HEIGHT"]))
        time.sleep(2.0)  # past the first tick of the timers (1 s)

        display.scratch = os.path.join(work, "scratch.png")
        display.choose(main_window, g, 20, 40, 57)  # File > Open Loc
        display.click(main_window, 16 + 44, MENU + 272 + 36)  # Feed
        before = os.stat(save).st_mtime_ns
        display.choose(main_window, g, 20, 40, 78)  # File > Save Loc
        deadline = time.time() + 10
        while os.stat(save).st_mtime_ns == before and time.time() < deadline:
            time.sleep(0.1)
        with open(save, "rb") as f:
            records = read_records(f.read())
        if records[0] != "45":
            fail("saved hunger is %r, not 45 (records %r)" % (records[0], records))
        if records[3:8] != ["0", "3", "2", "Baby", "0"]:
            fail("saved records %r" % records)

        shot = display.screenshot(os.path.join(work, "main.png"))
        ox, oy = g["X"], g["Y"]
        checks = [
            ("background left of the panel", (4, MENU + 40), (128, 128, 255)),
            ("background right of the panel", (404, MENU + 40), (128, 128, 255)),
            ("the baby's forehead", (168 + 40, MENU + 24 + 22), (255, 214, 186)),
            ("the Feed button's face", (16 + 12, MENU + 272 + 36), (200, 240, 200)),
            ("the Cure button's face", (208 + 12, MENU + 272 + 36), (255, 215, 220)),
        ]
        for what, (x, y), colour in checks:
            got = shot.pixel(ox + x, oy + y)
            if not near(got, colour):
                fail("%s is %r, not %r" % (what, got, colour))

        display.choose(main_window, g, 62, 80, 57)  # Help > About Cradlet
        about, a = display.window("About Cradlet")
        if (a["WIDTH"], a["HEIGHT"]) != (4095 // 15, 3315 // 15):
            fail("about window is %dx%d" % (a["WIDTH"], a["HEIGHT"]))
        centre = (g["X"] + g["WIDTH"] // 2, g["Y"] + g["HEIGHT"] // 2)
        if abs(a["X"] + a["WIDTH"] // 2 - centre[0]) > 2 or abs(a["Y"] + a["HEIGHT"] // 2 - centre[1]) > 2:
            fail("about window is not centred over the main window")
        shot = display.screenshot(os.path.join(work, "about.png"))
        inside = shot.pixel(a["X"] + 5, a["Y"] + 5)
        if near(inside, (128, 128, 255)) or near(inside, (0, 0, 0), 8):
            fail("the about window is not drawn (%r)" % (inside,))
        dark = sum(1 for y in range(a["Y"] + 12, a["Y"] + a["HEIGHT"] - 60)
                   for x in range(a["X"] + 12, a["X"] + a["WIDTH"] - 12)
                   if sum(shot.pixel(x, y)) < 200)
        if dark < 150:
            fail("the about window shows no text (%d dark pixels)" % dark)
        display.click(about, a["WIDTH"] // 2, a["HEIGHT"] - 27)  # OK
        if display.run("xdotool", "search", "--onlyvisible", "--name", "^About Cradlet$").returncode == 0:
            fail("OK did not hide the about window")

        display.choose(main_window, g, 20, 40, 99)  # File > Exit
        try:
            code = program.wait(timeout=15)
        except subprocess.TimeoutExpired:
            fail("File > Exit did not end the program")
        program = None
        if code != 0:
            fail("cradlet exited with %d" % code)

        # Without its pictures the program still runs: the buttons show their names.
        empty = os.path.join(work, "nopictures")
        os.makedirs(empty)
        program = subprocess.Popen([cradlet], env=dict(env, CRADLET_PICTURES=empty),
                                   stderr=subprocess.DEVNULL)
        main_window, g = display.window("Cradlet v1.1")
        shot = display.screenshot(os.path.join(work, "nopictures.png"))
        dark = sum(1 for y in range(MENU + 272, MENU + 345) for x in range(16, 105)
                   if sum(shot.pixel(g["X"] + x, g["Y"] + y)) < 200)
        if dark < 20:
            fail("the Feed button shows no name without its picture")
        display.choose(main_window, g, 20, 40, 99)  # File > Exit
        if program.wait(timeout=15) != 0:
            fail("cradlet without pictures did not end cleanly")
        program = None
    finally:
        if program:
            program.kill()
            program.wait()
        display.stop()
        shutil.rmtree(work, ignore_errors=True)
    print("cradlet window smoke test passed")


if __name__ == "__main__":
    main()
