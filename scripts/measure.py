#!/usr/bin/python3
"""Measures qlb the way a user meets it, under a virtual X server of its own
(Xvfb, 1024 x 768): the first frame after start, the peak memory over the
tour of every screen, the processor time of a still screen and of a screen
showing the hover balloon, and how often the still program wakes up.

    scripts/measure.py                 # after `make build`
    scripts/measure.py --tuxpaint      # the same figures for Tux Paint beside them
    scripts/measure.py --quick         # shorter idle spans (the run `make bench` does)

--tuxpaint installs the Debian package tuxpaint when it is missing (as root
or through sudo): it is only a yardstick, nothing of the project needs it.
Needs Xvfb and xdotool (scripts/deps). Prints one line per figure.
"""
import argparse
import ctypes
import os
import select
import shutil
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
WIDTH, HEIGHT = 1024, 768
SCALE = min(WIDTH / 800, HEIGHT / 600)
TICK = os.sysconf("SC_CLK_TCK")
PAGESIZE = os.sysconf("SC_PAGE_SIZE")


def startxvfb():
    """A private X server; returns (process, display name)."""
    r, w = os.pipe()
    p = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", f"{WIDTH}x{HEIGHT}x24",
                          "-nolisten", "tcp"], pass_fds=(w,), stderr=subprocess.DEVNULL)
    os.close(w)
    with os.fdopen(r) as f:
        number = f.readline().strip()
    if not number:
        sys.exit("measure: Xvfb did not start")
    return p, ":" + number


class MapWatch:
    """Notes the moment the first top-level window is mapped (Xlib through ctypes)."""

    MAP_NOTIFY = 19
    SUBSTRUCTURE_NOTIFY = 1 << 19

    def __init__(self, display):
        x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        for name in ("XDefaultRootWindow",):
            getattr(x, name).restype = ctypes.c_ulong
            getattr(x, name).argtypes = [ctypes.c_void_p]
        x.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x.XPending.argtypes = [ctypes.c_void_p]
        x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        x.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x = x
        self.d = x.XOpenDisplay(display.encode())
        if not self.d:
            sys.exit("measure: cannot open " + display)
        x.XSelectInput(self.d, x.XDefaultRootWindow(self.d), self.SUBSTRUCTURE_NOTIFY)
        x.XFlush(self.d)
        self.event = ctypes.create_string_buffer(192)

    def wait(self, timeout):
        end = time.monotonic() + timeout
        fd = self.x.XConnectionNumber(self.d)
        while time.monotonic() < end:
            while self.x.XPending(self.d):
                self.x.XNextEvent(self.d, self.event)
                if ctypes.c_int.from_buffer(self.event).value == self.MAP_NOTIFY:
                    return time.monotonic()
            select.select([fd], [], [], max(0.0, end - time.monotonic()))
        return None

    def close(self):
        self.x.XCloseDisplay(self.d)


def cputime(pid):
    """User + system seconds of a process and all its threads."""
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def status(pid, key):
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                if line.startswith(key + ":"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


class PeakWatch(threading.Thread):
    """Keeps the last peak resident size (VmHWM) read while the process lives."""

    def __init__(self, pid):
        super().__init__(daemon=True)
        self.pid, self.peak, self.done = pid, None, False
        self.start()

    def run(self):
        while not self.done:
            value = status(self.pid, "VmHWM")
            if value is None:
                return
            self.peak = value
            time.sleep(0.1)


def wakeups(pid):
    """Voluntary context switches of every thread: each is a sleep ended."""
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/status") as f:
                for line in f:
                    if line.startswith("voluntary_ctxt_switches:"):
                        total += int(line.split()[1])
        except OSError:
            pass
    return total


def idle(pid, seconds):
    """Share of one core and wake-ups a second over a span."""
    c0, w0, t0 = cputime(pid), wakeups(pid), time.monotonic()
    time.sleep(seconds)
    c1, w1, t1 = cputime(pid), wakeups(pid), time.monotonic()
    return 100 * (c1 - c0) / (t1 - t0), (w1 - w0) / (t1 - t0)


class Desktop:
    """xdotool on the private display."""

    def __init__(self, display):
        self.env = dict(os.environ, DISPLAY=display)

    def run(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def moveto(self, x, y):
        """To page position (x, y) of the letterboxed 800 x 600 picture."""
        vx = (WIDTH - int(800 * SCALE)) // 2
        vy = (HEIGHT - int(600 * SCALE)) // 2
        self.run("mousemove", str(int((x + 0.5) * SCALE) + vx), str(int((y + 0.5) * SCALE) + vy))


KEYS = {"space": "space", "enter": "Return", "escape": "Escape", "f1": "F1", "f2": "F2"}


def tour(desk, script):
    """The replay tour, played with real input at its own pace."""
    for line in open(script):
        words = line.split("#", 1)[0].split()
        if not words:
            continue
        cmd, args = words[0].lower(), words[1:]
        if cmd == "wait":
            time.sleep(int(args[0]) / 1000)
        elif cmd == "move":
            desk.moveto(int(args[0]), int(args[1]))
        elif cmd == "click":
            desk.moveto(int(args[1]), int(args[2]))
            button = "1" if args[0] == "left" else "3"
            desk.run("mousedown", button)
            time.sleep(0.05)
            desk.run("mouseup", button)
        elif cmd == "key":
            name = KEYS.get(args[0].lower(), args[0].lower())
            desk.run("keydown", name)
            time.sleep(0.05)
            desk.run("keyup", name)
        elif cmd == "type":
            for ch in " ".join(args):
                desk.run("type", ch)
                time.sleep(0.05)


def workdir(run):
    """A copy of the built working directory, without what earlier runs left."""
    wd = tempfile.mkdtemp(prefix="qlbmeasure.")
    for name in os.listdir(run):
        path = os.path.join(run, name)
        low = name.lower()
        if low in ("players.dta", "config.dta", "trouble.dta") or low.endswith(".sav"):
            continue
        if os.path.isdir(path):
            os.symlink(path, os.path.join(wd, name))
        else:
            shutil.copy(path, wd)
    return wd


def measureqlb(build, quick, present):
    results = {}
    xvfb, display = startxvfb()
    wd = workdir(os.path.join(build, "run"))
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    if present:
        env["QLB_PRESENT"] = present
    try:
        # First frame: the window is mapped and its first frame drawn at once.
        watch = MapWatch(display)
        start = time.monotonic()
        qlb = subprocess.Popen([os.path.join(build, "app/main/qlb")], cwd=wd, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        mapped = watch.wait(10)
        watch.close()
        results["first frame (s)"] = mapped - start if mapped else None
        desk = Desktop(display)
        # A still screen: the player selection once its introduction is over,
        # the pointer where no hotspot is.
        time.sleep(1.0)
        desk.moveto(700, 500)
        desk.run("keydown", "space")
        time.sleep(0.05)
        desk.run("keyup", "space")
        time.sleep(8)
        span = 10 if quick else 30
        results["still screen (% of a core)"], results["still screen (wake-ups/s)"] = idle(qlb.pid, span)
        # The hover balloon over "Play".
        desk.moveto(356, 343)
        time.sleep(1.5)
        results["hover balloon (% of a core)"], _ = idle(qlb.pid, 5 if quick else 10)
        qlb.terminate()
        qlb.wait(10)

        # Peak memory over the tour of every screen, in a fresh run.
        shutil.rmtree(wd)
        wd = workdir(os.path.join(build, "run"))
        qlb = subprocess.Popen([os.path.join(build, "app/main/qlb")], cwd=wd, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        peak = PeakWatch(qlb.pid)
        time.sleep(0.5)
        tour(desk, os.path.join(ROOT, "tests/replay/tour.txt"))
        try:
            qlb.wait(10)  # the tour ends with the quit question answered Yes
        except subprocess.TimeoutExpired:
            qlb.terminate()
            qlb.wait(10)
        peak.done = True
        peak.join()
        results["peak memory over the tour (MiB)"] = peak.peak / 1024 if peak.peak else None
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(wd, ignore_errors=True)
    return results


def ensuretuxpaint():
    if shutil.which("tuxpaint"):
        return True
    print("measure: installing tuxpaint for the comparison", file=sys.stderr)
    sudo = [] if os.geteuid() == 0 else ["sudo"]
    subprocess.run(sudo + ["apt-get", "install", "-y", "-q", "tuxpaint"], check=False,
                   stdout=subprocess.DEVNULL)
    return shutil.which("tuxpaint") is not None


def measuretuxpaint(quick):
    results = {}
    xvfb, display = startxvfb()
    home = tempfile.mkdtemp(prefix="tuxpaint.")
    env = dict(os.environ, DISPLAY=display, HOME=home, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    try:
        watch = MapWatch(display)
        start = time.monotonic()
        tp = subprocess.Popen(["tuxpaint", "--fullscreen=native"], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        mapped = watch.wait(20)
        watch.close()
        results["first frame (s)"] = mapped - start if mapped else None
        desk = Desktop(display)
        peak = PeakWatch(tp.pid)
        time.sleep(10)  # its start-up screen and loading of brushes and stamps
        desk.run("mousemove", "5", "5")
        time.sleep(2)
        span = 10 if quick else 30
        results["still screen (% of a core)"], results["still screen (wake-ups/s)"] = idle(tp.pid, span)
        # Its tools, each chosen once, stand in for a tour of its screens.
        for y in range(60, 700, 48):
            desk.run("mousemove", "30", str(y), "click", "1")
            time.sleep(0.3)
        peak.done = True
        peak.join()
        results["peak memory (MiB)"] = peak.peak / 1024 if peak.peak else None
        tp.terminate()
        try:
            tp.wait(5)
        except subprocess.TimeoutExpired:  # it may ask whether to save
            tp.kill()
            tp.wait()
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(home, ignore_errors=True)
    return results


def show(name, results):
    for key, value in results.items():
        text = "n/a" if value is None else f"{value:.3f}" if value < 10 else f"{value:.1f}"
        print(f"{name:10s} {key:36s} {text}")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default=os.path.join(ROOT, "build"))
    p.add_argument("--tuxpaint", action="store_true", help="measure Tux Paint beside qlb (installs it)")
    p.add_argument("--quick", action="store_true", help="shorter idle spans")
    p.add_argument("--present", choices=["surface", "renderer"], help="force one present path")
    args = p.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"measure: {tool} is missing (scripts/install-deps.sh)")
    print(f"Xvfb {WIDTH}x{HEIGHT}, {os.cpu_count()} cores, load {os.getloadavg()[0]:.1f}")
    show("qlb", measureqlb(args.build, args.quick, args.present))
    if args.tuxpaint:
        if ensuretuxpaint():
            show("tuxpaint", measuretuxpaint(args.quick))
        else:
            print("tuxpaint   could not be installed")


if __name__ == "__main__":
    main()
