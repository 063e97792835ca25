#!/usr/bin/env python3
"""Checks that the program's folders include one another one way only.

From the bottom up:
  base      app/base     the trouble log, configuration, player file, master data
  sound     app/sound    the sound service; knows base only
  framework app/screen   state stack, input, keyboard, pages, pictures, sheets,
                         hotspots, pointer, sprites, refresh, text, registry,
                         speech wait; may call sound
  screens   app/core, app/studio, app/games, app/explore (and any new folder)
  program   app/main     the entry points

A file may include headers of its own layer and of the layers below it,
never of a layer above. The platform layers (kit, win, fs, audio, ...) sit
below all of them. Tests, benchmarks and fuzz targets are left out: they may
reach any layer to look at what the program did.

Usage: layers.py APPDIR        exits 1 and lists every include that points up.
       layers.py --selftest    checks the checker on a small made-up tree.
"""
import os
import tempfile
import re
import sys

RANK = {"base": 0, "sound": 1, "screen": 2, "main": 4}
KNOWN = set(RANK) | {"core", "studio", "games", "explore"}
SCREENS = 3  # every other folder under app/
NAMES = {0: "base", 1: "sound", 2: "framework", 3: "screens", 4: "program"}
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
TESTLIKE = re.compile(r"(_test|_bench|_fuzz)\.cpp$|(test|fixture)\.h$")


def rank(folder):
    return RANK.get(folder, SCREENS)


def violations(appdir):
    folders = {d for d in os.listdir(appdir) if os.path.isdir(os.path.join(appdir, d))} | KNOWN
    found = []
    for folder in sorted(folders):
        for root, _, files in sorted(os.walk(os.path.join(appdir, folder))):
            for name in sorted(files):
                if not name.endswith((".cpp", ".h")) or TESTLIKE.search(name):
                    continue
                path = os.path.join(root, name)
                with open(path, encoding="utf-8") as source:
                    for number, line in enumerate(source, 1):
                        m = INCLUDE.match(line)
                        if not m or "/" not in m.group(1):
                            continue
                        target = m.group(1).split("/")[0]
                        if target not in folders:
                            continue  # a platform layer
                        if rank(target) > rank(folder):
                            found.append(f"{os.path.relpath(path, appdir)}:{number}: "
                                         f"{NAMES[rank(folder)]} includes {NAMES[rank(target)]} "
                                         f'"{m.group(1)}"')
    return found


def selftest():
    files = {
        "base/log.h": '#include "kit/kit.h"\n',
        "sound/sound.cpp": '#include "base/log.h"\n',
        "screen/hotspots.cpp": '#include "sound/sound.h"\n#include "core/popups.h"\n',
        "screen/hotspots_test.cpp": '#include "core/popups.h"\n',
        "games/maze.cpp": '#include "screen/hotspots.h"\n#include "core/popups.h"\n',
        "sound/speak.cpp": '#include "screen/states.h"\n',
    }
    with tempfile.TemporaryDirectory() as app:
        for name, text in files.items():
            os.makedirs(os.path.join(app, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(app, name), "w", encoding="utf-8") as f:
                f.write(text)
        found = violations(app)
    expected = ['screen/hotspots.cpp:2: framework includes screens "core/popups.h"',
                'sound/speak.cpp:1: sound includes framework "screen/states.h"']
    if found != expected:
        print("the checker found", found, "instead of", expected)
        return 1
    return 0


def main():
    if sys.argv[1:] == ["--selftest"]:
        return selftest()
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    found = violations(sys.argv[1])
    for v in found:
        print(v)
    if found:
        print(f"{len(found)} include(s) point up a layer", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
