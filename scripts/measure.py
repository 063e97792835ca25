#!/usr/bin/python3
"""Measures qlb the way a user meets it, under a virtual X server of its own
(Xvfb, 1024 x 768): the first frame after start, the peak memory over the
tour of every screen, the processor time of a still screen and of a screen
showing the hover balloon, and how often the still program wakes up.

    scripts/measure.py                 # after `make build`
    scripts/measure.py --tuxpaint      # the same figures for Tux Paint beside them
    scripts/measure.py --quick         # shorter idle spans (the run `make bench` does)
    scripts/measure.py --rounds 5      # each figure but the tour's five times, medians shown

--tuxpaint installs the Debian package tuxpaint when it is missing (as root
or through sudo): it is only a yardstick, nothing of the project needs it.
Needs Xvfb and xdotool (scripts/deps). Prints one line per figure.
"""
import argparse
import ctypes
import os
import select
import shutil
import statistics
import struct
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
    """Notes the moments top-level windows are mapped (Xlib through ctypes):
    the first of any kind, and the first the window manager manages (not
    override-redirect: a program's own window rather than a splash)."""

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
        self.lastmanaged = False

    def wait(self, timeout, managed=False):
        """The moment of the next map (of a managed window only, if asked)."""
        end = time.monotonic() + timeout
        fd = self.x.XConnectionNumber(self.d)
        while time.monotonic() < end:
            while self.x.XPending(self.d):
                self.x.XNextEvent(self.d, self.event)
                if ctypes.c_int.from_buffer(self.event).value != self.MAP_NOTIFY:
                    continue
                # XMapEvent: override_redirect after type, serial, send_event,
                # display, event and window (LP64).
                self.lastmanaged = not ctypes.c_int.from_buffer(self.event, 48).value
                if not managed or self.lastmanaged:
                    return time.monotonic()
            select.select([fd], [], [], max(0.0, end - time.monotonic()))
        return None

    def close(self):
        self.x.XCloseDisplay(self.d)


def cputime(pid):
    """Seconds on a processor of a process and all its threads: the
    scheduler's nanoseconds where the kernel keeps them (a still program
    uses a few clock ticks a minute), else user + system ticks."""
    total, tasks = 0, 0
    try:
        for tid in os.listdir(f"/proc/{pid}/task"):
            try:
                with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                    total += int(f.read().split()[0])
                    tasks += 1
            except (OSError, ValueError, IndexError):
                pass
    except OSError:
        pass
    if tasks:
        return total / 1e9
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


def startqlb(build, display, env, wd):
    """Starts qlb; returns it with the moments its first window of any kind
    and its own (managed) window were mapped, from the start."""
    watch = MapWatch(display)
    start = time.monotonic()
    qlb = subprocess.Popen([os.path.join(build, "app/main/qlb")], cwd=wd, env=env,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    first = watch.wait(10)
    own = first if first and watch.lastmanaged else watch.wait(10, managed=True)
    watch.close()
    return qlb, (first - start if first else None), (own - start if own else None)


def qlbround(build, display, env, quick, music):
    """One start of qlb: its first frame, then a still screen (the player
    selection once its spoken introduction is over, the pointer where no
    hotspot is), with the music on (as it starts) or off, and with the music
    on, the hover balloon."""
    results = {}
    wd = workdir(os.path.join(build, "run"))
    if not music:
        # The settings file's first two numbers: speech on, music off.
        with open(os.path.join(wd, "config.DTA"), "wb") as f:
            f.write(struct.pack("<2i", 1, 0))
    label = "music on" if music else "music off"
    try:
        qlb, first, own = startqlb(build, display, env, wd)
        results["first frame (s)"] = first
        results["own window mapped (s)"] = own
        desk = Desktop(display)
        time.sleep(1.0)
        desk.moveto(700, 500)
        desk.run("keydown", "space")
        time.sleep(0.05)
        desk.run("keyup", "space")
        time.sleep(13)  # the introduction speaks for some ten seconds
        span = 10 if quick else 30
        cpu, wakes = idle(qlb.pid, span)
        results[f"still screen, {label} (% of a core)"] = cpu
        results[f"still screen, {label} (wake-ups/s)"] = wakes
        if music:
            # The hover balloon over "Play".
            desk.moveto(356, 343)
            time.sleep(1.5)
            results["hover balloon (% of a core)"], _ = idle(qlb.pid, 5 if quick else 10)
        qlb.terminate()
        qlb.wait(10)
    finally:
        shutil.rmtree(wd, ignore_errors=True)
    return results


def gather(into, results):
    for key, value in results.items():
        into.setdefault(key, []).append(value)


def measureqlb(build, quick, present, rounds):
    results = {}
    xvfb, display = startxvfb()
    env = dict(os.environ, DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
    if present:
        env["QLB_PRESENT"] = present
    wd = None
    try:
        for _ in range(rounds):
            gather(results, qlbround(build, display, env, quick, music=True))
            gather(results, qlbround(build, display, env, quick, music=False))
        # Peak memory over the tour of every screen, in a fresh run.
        wd = workdir(os.path.join(build, "run"))
        qlb = subprocess.Popen([os.path.join(build, "app/main/qlb")], cwd=wd, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        peak = PeakWatch(qlb.pid)
        time.sleep(0.5)
        tour(Desktop(display), os.path.join(ROOT, "tests/replay/tour.txt"))
        try:
            qlb.wait(10)  # the tour ends with the quit question answered Yes
        except subprocess.TimeoutExpired:
            qlb.terminate()
            qlb.wait(10)
        peak.done = True
        peak.join()
        gather(results, {"peak memory over the tour (MiB)": peak.peak / 1024 if peak.peak else None})
    finally:
        xvfb.terminate()
        xvfb.wait()
        if wd:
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


def measuretuxpaint(quick, rounds):
    results = {}
    for _ in range(rounds):
        gather(results, tuxpaintround(quick))
    return results


def tuxpaintround(quick):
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


def number(value):
    return "n/a" if value is None else f"{value:.3f}" if value < 10 else f"{value:.1f}"


def show(name, results):
    """The median of each figure's rounds, with the lowest and highest."""
    for key, values in results.items():
        got = [v for v in values if v is not None]
        text = number(statistics.median(got)) if got else "n/a"
        if len(values) > 1:
            text += f"  ({number(min(got)) if got else 'n/a'} .. {number(max(got)) if got else 'n/a'}, {len(values)} rounds)"
        print(f"{name:10s} {key:40s} {text}")


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--build", default=os.path.join(ROOT, "build"))
    p.add_argument("--tuxpaint", action="store_true", help="measure Tux Paint beside qlb (installs it)")
    p.add_argument("--quick", action="store_true", help="shorter idle spans")
    p.add_argument("--present", choices=["surface", "renderer"], help="force one present path")
    p.add_argument("--rounds", type=int, default=1, help="starts of each program (medians shown)")
    args = p.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"measure: {tool} is missing (scripts/install-deps.sh)")
    print(f"Xvfb {WIDTH}x{HEIGHT}, {os.cpu_count()} cores, load {os.getloadavg()[0]:.1f}")
    show("qlb", measureqlb(args.build, args.quick, args.present, max(1, args.rounds)))
    if args.tuxpaint:
        if ensuretuxpaint():
            show("tuxpaint", measuretuxpaint(args.quick, max(1, args.rounds)))
        else:
            print("tuxpaint   could not be installed")
    print(f"load at the end {os.getloadavg()[0]:.1f}")


if __name__ == "__main__":
    main()
