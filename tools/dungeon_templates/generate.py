#!/usr/bin/env python3
"""Writes the 24 dungeon template rooms (assets/rooms/rm_dungeon_tNN.json)
from the hand-drawn maps in maps.txt, after checking that every map can be
stamped into a floor: walled all round, exits on every side, enough spots
for the floor's objects and every open cell reachable. Run it from anywhere;
its output is the same on every run.

    python3 tools/dungeon_templates/generate.py [--check]

--check only validates the maps and compares the files already written.
"""
import json
import os
import sys
from collections import deque

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT_DIR = os.path.join(ROOT, "assets", "rooms")

W, H = 19, 15
CELL = 32
TEMPLATES = 24

# Tile sets (frame/asset_registry.cpp numbers 12 and 13).
WALL_SET = "bg_tiles_wall"
DUNGEON_SET = "bg_tiles_dungeon"

# Depths: ground is walkable (9e6..11e6); anything above 11e6 or below 9e6
# blocks; 1e6 is the removable plug layer the floor builder opens.
DEPTH_GROUND = 10_000_000
DEPTH_WALL = 12_000_000
DEPTH_BOULDER = 11_600_000
DEPTH_PIT = 8_000_000
DEPTH_PLUG = 1_000_000

GROUNDS = {".": (4, 4), ";": (84, 4), ":": (124, 4)}
GROUND_SPECKLED = (44, 4)
BOULDER = (44, 44)
PIT = (124, 44)
PLUG = (84, 44)

# Wall rims face the open side: below 1, above 2, right 4, left 8.
WALL_BY_RIM = {0: (44, 84), 1: (44, 124), 2: (44, 44), 4: (84, 84), 8: (4, 84),
               5: (84, 124), 9: (4, 124), 6: (84, 44), 10: (4, 44)}

EXITS = {">": "DM_ExitRight", "<": "DM_ExitLeft", "^": "DM_ExitUp", "v": "DM_ExitDown"}
SPOTS = {"S": "DM_Chara", "C": "DM_Chest", "E": "DM_Egg", "M": "DM_Monster", "N": "DM_NPC",
         "K": "DM_SpecialRock", "X": "DM_Chromacrystal", "$": "DM_CoinGen", "*": "DM_Shine"}
# Spots whose object blocks the walker once placed (the rock's alcove is
# plugged even when no rock stands there).
BLOCKING_SPOTS = set("NXK")

# What every template must offer so that any floor, the one-screen first
# floor included, finds cells for everything it places.
MINIMUM = {"S": 2, "C": 4, "E": 2, "M": 2, "N": 1, "K": 1, "$": 9}
MAXIMUM = {"X": 1}
MIN_START_TO_MONSTER = 4  # cells (walk distance) between a start and a monster spot

# Half the width a 16:9 preview adds to the screen's 608 x 480 pixels.
PREVIEW_MARGIN = (H * CELL * 16 // 9 - W * CELL) // 2

# Sparkles sit a little off the cell corner so they do not look gridded.
SPARKLE_OFFSETS = [(6, 4), (-5, 7), (3, -6), (-4, -3), (8, 8)]


class MapError(Exception):
    pass


def read_maps(path):
    maps, title, rows = [], None, []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\n")
            if line.startswith("#") and title is None:
                continue
            if line.startswith("= "):
                title, rows = line[2:].strip(), []
                continue
            if title is None or not line.strip():
                continue
            rows.append(line)
            if len(rows) == H:
                maps.append((title, rows))
                title = None
    return maps


def cell_kind(ch):
    if ch in GROUNDS or ch in SPOTS or ch in EXITS:
        return "open"
    if ch in "#o~":
        return "solid"
    raise MapError("unknown symbol %r" % ch)


def on_ring(x, y):
    return x in (0, W - 1) or y in (0, H - 1)


def exit_side_ok(ch, x, y):
    corner = x in (0, W - 1) and y in (0, H - 1)
    return not corner and {">": x == W - 1, "<": x == 0, "^": y == 0, "v": y == H - 1}[ch]


def neighbours(x, y):
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        nx, ny = x + dx, y + dy
        if 0 <= nx < W and 0 <= ny < H:
            yield nx, ny


def walk_distances(rows, start, passable):
    dist = {start: 0}
    todo = deque([start])
    while todo:
        x, y = todo.popleft()
        for n in neighbours(x, y):
            if n not in dist and passable(*n):
                dist[n] = dist[(x, y)] + 1
                todo.append(n)
    return dist


def validate(title, rows):
    if len(rows) != H or any(len(r) != W for r in rows):
        raise MapError("a map is %d rows of %d cells" % (H, W))
    counts = {}
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            cell_kind(ch)
            counts[ch] = counts.get(ch, 0) + 1
            if ch in EXITS:
                if not exit_side_ok(ch, x, y):
                    raise MapError("exit %s at (%d, %d) is not on its side" % (ch, x, y))
            elif on_ring(x, y) and ch != "#":
                raise MapError("the outer ring is wall or exit, not %r at (%d, %d)" % (ch, x, y))
    for ch in EXITS:
        if counts.get(ch, 0) < 1:
            raise MapError("no %s exit" % ch)
    for ch, n in MINIMUM.items():
        if counts.get(ch, 0) < n:
            raise MapError("%d %s spots, at least %d needed" % (counts.get(ch, 0), ch, n))
    for ch, n in MAXIMUM.items():
        if counts.get(ch, 0) > n:
            raise MapError("%d %s spots, at most %d" % (counts.get(ch, 0), ch, n))

    def passable(x, y):
        ch = rows[y][x]
        return cell_kind(ch) == "open" and ch not in BLOCKING_SPOTS

    cells = [(x, y) for y in range(H) for x in range(W) if passable(x, y)]
    reached = walk_distances(rows, cells[0], passable)
    lost = [c for c in cells if c not in reached]
    if lost:
        raise MapError("open cells cut off, e.g. %s (rescuers, crystals and rocks count as blocking)" % (lost[0],))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch in BLOCKING_SPOTS and not any(passable(*n) for n in neighbours(x, y)):
                raise MapError("spot %s at (%d, %d) cannot be reached from a side" % (ch, x, y))
    starts = [(x, y) for y in range(H) for x in range(W) if rows[y][x] == "S"]
    monsters = {(x, y) for y in range(H) for x in range(W) if rows[y][x] == "M"}
    for s in starts:
        dist = walk_distances(rows, s, passable)
        near = [m for m in monsters if dist.get(m, 99) < MIN_START_TO_MONSTER]
        if near:
            raise MapError("monster spot %s too close to the start %s" % (near[0], s))
    return counts


def mix(t, x, y):
    v = (x * 73856093) ^ (y * 19349663) ^ (t * 83492791)
    return (v ^ (v >> 13)) & 0xFFFF


def ground_under(rows, x, y):
    """The ground a spot or exit stands on: the commonest ground around it."""
    seen = {}
    for nx, ny in neighbours(x, y):
        ch = rows[ny][nx]
        if ch in GROUNDS:
            seen[ch] = seen.get(ch, 0) + 1
    if not seen:
        return "."
    return max(sorted(seen), key=lambda c: (seen[c], c == "."))


def wall_source(rows, x, y):
    def open_at(nx, ny):
        return 0 <= nx < W and 0 <= ny < H and cell_kind(rows[ny][nx]) == "open"
    vertical = 1 if open_at(x, y + 1) else (2 if open_at(x, y - 1) else 0)
    horizontal = 4 if open_at(x + 1, y) else (8 if open_at(x - 1, y) else 0)
    return WALL_BY_RIM[vertical | horizontal]


def tile(image, src, x, y, depth):
    return [image, src[0], src[1], CELL, CELL, x * CELL, y * CELL, depth]


def build_room(t, title, rows):
    grounds, plugs, solids, instances = [], [], [], []
    instances.append({"kind": "objRoomModelCopy", "x": 0, "y": 0})
    sparkles = 0
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if cell_kind(ch) == "open":
                g = ch if ch in GROUNDS else ground_under(rows, x, y)
                src = GROUNDS[g]
                if g == "." and mix(t, x, y) % 5 == 0:
                    src = GROUND_SPECKLED
                grounds.append(tile(DUNGEON_SET, src, x, y, DEPTH_GROUND))
            if ch in EXITS or ch == "K":
                plugs.append(tile(DUNGEON_SET, PLUG, x, y, DEPTH_PLUG))
            if ch == "#":
                solids.append(tile(WALL_SET, wall_source(rows, x, y), x, y, DEPTH_WALL))
            elif ch == "o":
                solids.append(tile(DUNGEON_SET, BOULDER, x, y, DEPTH_BOULDER))
            elif ch == "~":
                solids.append(tile(DUNGEON_SET, PIT, x, y, DEPTH_PIT))
            kind = EXITS.get(ch) or SPOTS.get(ch)
            if kind:
                px, py = x * CELL, y * CELL
                if ch == "*":
                    dx, dy = SPARKLE_OFFSETS[(t + sparkles) % len(SPARKLE_OFFSETS)]
                    px, py = px + dx, py + dy
                    sparkles += 1
                instances.append({"kind": kind, "x": px, "y": py})
    return {
        "name": "rm_dungeon_t%02d" % t,
        "title": title,
        "width": W * CELL,
        "height": H * CELL,
        "speed": 60,
        "background_color": "#181A24",
        # Only a preview sees this view (the capture's frame service sizes
        # its own): the whole screen, centred in a 16:9 window.
        "view": {"x": -PREVIEW_MARGIN, "y": 0, "w": W * CELL + 2 * PREVIEW_MARGIN, "h": H * CELL},
        "tiles": grounds + plugs + solids,
        "instances": instances,
    }


def dump(room):
    """JSON with one tile or instance a line, so diffs stay readable."""
    head = {k: v for k, v in room.items() if k not in ("tiles", "instances")}
    lines = ["{"]
    for k, v in head.items():
        lines.append("  %s: %s," % (json.dumps(k), json.dumps(v)))
    lines.append('  "tiles": [')
    lines.append(",\n".join("    " + json.dumps(t) for t in room["tiles"]))
    lines.append("  ],")
    lines.append('  "instances": [')
    lines.append(",\n".join("    " + json.dumps(i) for i in room["instances"]))
    lines.append("  ]")
    lines.append("}")
    return "\n".join(lines) + "\n"


def main(argv):
    check_only = "--check" in argv
    maps = read_maps(os.path.join(HERE, "maps.txt"))
    if len(maps) != TEMPLATES:
        print("maps.txt holds %d maps, %d expected" % (len(maps), TEMPLATES), file=sys.stderr)
        return 1
    failed = False
    for t, (title, rows) in enumerate(maps):
        try:
            counts = validate(title, rows)
        except MapError as e:
            print("template %d (%s): %s" % (t, title, e), file=sys.stderr)
            failed = True
            continue
        text = dump(build_room(t, title, rows))
        path = os.path.join(OUT_DIR, "rm_dungeon_t%02d.json" % t)
        summary = " ".join("%s%d" % (c, counts.get(c, 0)) for c in "SCEMNKX$*><^v")
        if check_only:
            old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
            if old != text:
                print("%s is out of date" % path, file=sys.stderr)
                failed = True
        else:
            os.makedirs(OUT_DIR, exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
        print("t%02d %-16s %s" % (t, title, summary))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
