#!/usr/bin/python3
"""cradlet's final message in its real FLTK window under Xvfb, driven by xdotool.

usage: final_message_smoke.py CRADLET CRADLET-REPLAY

A save file with a health of 5 is loaded, then one with a health of 0: the
baby dies of sickness. While "He died of sickness!" is up, the main window
stays shown through the timers' next ticks (2.5 s), and its health field no
longer shows the 5 it showed before (the 0 is shown before the message). OK
ends the program.
"""
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_smoke import MENU, Display, choose_seed, fail, cradletenv, record_file  # noqa: E402

HEALTH = (256, MENU + 224, 33, 19)  # the health field's box: x, y, width, height


def field(shot, g):
    x, y, w, h = HEALTH
    return [shot.pixel(g["X"] + x + i, g["Y"] + y + j) for j in range(2, h - 2) for i in range(2, w - 2)]


def main():
    cradlet, replay = sys.argv[1], sys.argv[2]
    seed = choose_seed(replay)
    work = tempfile.mkdtemp(prefix="cradlet-final.")
    display = Display()
    display.scratch = os.path.join(work, "scratch.png")
    program = None
    try:
        env, save = cradletenv(display, work, seed, ["50", "5", "100", "0", "3", "2", "Baby", "0"])
        program = subprocess.Popen([cradlet], env=env)
        main_window, g = display.window("Cradlet v1.1")
        display.choose(main_window, g, 20, 40, 57)  # File > Open Loc: health 5
        time.sleep(0.5)
        five = field(display.screenshot(os.path.join(work, "five.png")), g)

        with open(save, "wb") as f:
            f.write(record_file(["50", "0", "100", "0", "3", "2", "Baby", "0"]))
        display.choose(main_window, g, 20, 40, 57)  # File > Open Loc: health 0
        box = display.xdotool("search", "--sync", "--onlyvisible", "--name", "^Cradlet$").split()[0]
        time.sleep(2.5)  # the timers tick every second or so
        if display.run("xdotool", "search", "--onlyvisible", "--name", "^Cradlet v1.1$").returncode != 0:
            fail("the main window was hidden while the final message was up")
        shot = display.screenshot(os.path.join(work, "final.png"))
        if field(shot, g) == five:
            fail("behind the final message the health field still shows its old value")
        display.xdotool("windowfocus", "--sync", box)
        display.xdotool("key", "Return")
        try:
            code = program.wait(timeout=15)
        except subprocess.TimeoutExpired:
            fail("OK on the final message did not end the program")
        program = None
        if code != 0:
            fail("cradlet exited with %d" % code)
    finally:
        if program:
            program.kill()
            program.wait()
        display.stop()
        shutil.rmtree(work, ignore_errors=True)
    print("cradlet final message test passed")


if __name__ == "__main__":
    main()
