#!/usr/bin/env python3
"""Writes the shrine room (assets/rooms/rm_sanctuary.json) from the map
below, after checking it: walled all round, one walker start, one stairs
and one reward chest, every open cell reachable from the start with the
pillars and the sculpture standing. Its output is the same on every run.

    python3 tools/shrine_room/generate.py [--check]

--check only validates the map and compares the file already written.
"""
import importlib.util
import os
import sys
from collections import deque

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "assets", "rooms", "rm_sanctuary.json")

CELL = 32
# The dungeon grid starts 8 cells in and 6 cells down: cell (0, 0) has its
# corner at pixel (256, 192); the same frame closes the grid on the far sides.
FRAME_X, FRAME_Y = 8, 6
TILES = "bg_tiles_shrine"

# Depths: ground is walkable (9e6..11e6); walls, rock and the sculpture's
# plinth block (the plinth below the ground's range, so it is drawn over
# the floor it stands on); the sculpture's head and the garland hang over
# the walker at a negative depth, which never blocks in this room.
DEPTH_GROUND = 10_000_000
DEPTH_WALL = 12_000_000
DEPTH_ROCK = 12_500_000
DEPTH_PLINTH = 8_500_000
DEPTH_OVERHEAD = -5

SLABS = [(4, 4), (44, 4)]
CARPET = (84, 4)
DAIS = (124, 4)
ROCK = (164, 4)
# A wall's rim code (floor below 1, above 2, right 4, left 8) picks its
# source: column code % 8, row 1 + code // 8 on the 40-pixel pitch.
def wall_source(code):
    return (4 + 40 * (code % 8), 4 + 40 * (1 + code // 8))

# The sculpture: 3 x 4 cells from its top-left cell; its head hangs over
# the floor behind it, its plinth (the lower half) blocks.
SCULPTURE_CELL = (8, 2)
SCULPTURE_SRC = (4, 124)
# The garland spans 3 cells of open floor.
GARLAND_CELL = (8, 8)
GARLAND_SRC = (124, 124)

# The hall, one screen of the dungeon grid.
# Terrain:  # wall   . slab floor   = carpet   o dais   b under the plinth
# Objects:  S walker start   T stairs   C reward chest   P pillar
MAP = [
    "###################",
    "###################",
    "##.P...........P.##",
    "##...............##",
    "##.....obbbo.....##",
    "##.P.C.obbbo...P.##",
    "##.....ooooo.....##",
    "##.......S.......##",
    "##.P.....=.....P.##",
    "##......T=.......##",
    "###################",
]
# The prayer spot before the sculpture (an action cell sending the prayer
# command) and the bell scene's cell on the carpet below the start.
PRAYER_CELL = (9, 6)
BELL_CELL = (9, 8)
# Fog pieces over the rock below the hall (their top-left corners, in
# cells of the room), and the cells the sparkles rise from: the sacred ones
# round the sculpture's head, the plain ones by the pillars.
FOG = [(8, 16), (19, 16)]
SACRED_SPARKS = [(8, 2), (10, 3)]
CRYSTAL_SPARKS = [(2, 3), (16, 6)]
W, H = len(MAP[0]), len(MAP)
MARKERS = {"S": "DM_Chara", "T": "DM_Stairs", "C": "DM_Chest"}
OPEN = set(".=o") | set(MARKERS) | {"P", "b"}
BLOCKING = {"P", "b"}


def load_template_writer():
    """The template generator's writer: one tile or instance a line."""
    path = os.path.join(HERE, "..", "dungeon_templates", "generate.py")
    spec = importlib.util.spec_from_file_location("dungeon_templates", path)
    module = importlib.util.module_from_spec(spec)
    spec.loader.exec_module(module)
    return module.dump


class MapError(Exception):
    pass


def at(x, y):
    return MAP[y][x] if 0 <= x < W and 0 <= y < H else "#"


def neighbours(x, y):
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        yield x + dx, y + dy


def validate():
    if any(len(r) != W for r in MAP):
        raise MapError("every row must be %d cells" % W)
    counts = {}
    for y in range(H):
        for x in range(W):
            ch = at(x, y)
            if ch != "#" and ch not in OPEN:
                raise MapError("unknown symbol %r at (%d, %d)" % (ch, x, y))
            if ch != "#" and (x in (0, W - 1) or y in (0, H - 1)):
                raise MapError("the outer ring must be wall, not %r at (%d, %d)" % (ch, x, y))
            counts[ch] = counts.get(ch, 0) + 1
    for ch in MARKERS:
        if counts.get(ch, 0) != 1:
            raise MapError("%d %s markers, exactly 1 needed" % (counts.get(ch, 0), ch))
    sx, sy = SCULPTURE_CELL
    for y in range(sy, sy + 4):
        for x in range(sx, sx + 3):
            under_head = y < sy + 2
            if (at(x, y) == "b") == under_head or (under_head and at(x, y) not in OPEN):
                raise MapError("the sculpture needs %s at (%d, %d)" % ("open floor" if under_head else "b", x, y))
    gx, gy = GARLAND_CELL
    for x in range(gx, gx + 3):
        if at(x, gy) not in OPEN or at(x, gy) in BLOCKING:
            raise MapError("the garland hangs over open floor, not (%d, %d)" % (x, gy))
    for name, (x, y) in (("prayer spot", PRAYER_CELL), ("bell scene", BELL_CELL)):
        if at(x, y) not in OPEN or at(x, y) in BLOCKING or at(x, y) in MARKERS:
            raise MapError("the %s needs a free cell, not (%d, %d)" % (name, x, y))
    walk = [(x, y) for y in range(H) for x in range(W) if at(x, y) in OPEN and at(x, y) not in BLOCKING]
    start = next(c for c in walk if at(*c) == "S")
    seen, todo = {start}, deque([start])
    while todo:
        for n in neighbours(*todo.popleft()):
            if n not in seen and at(*n) in OPEN and at(*n) not in BLOCKING:
                seen.add(n)
                todo.append(n)
    lost = [c for c in walk if c not in seen]
    if lost:
        raise MapError("open cells cut off from the start, e.g. %s" % (lost[0],))
    return counts


def ground_source(x, y):
    ch = at(x, y)
    if ch == "=" or (ch in MARKERS and any(at(*n) == "=" for n in neighbours(x, y))):
        return CARPET
    if ch == "o":
        return DAIS
    return SLABS[(x * 7 + y * 3) % 5 == 0]


def rim_code(x, y):
    def open_at(nx, ny):
        return at(nx, ny) != "#"
    return (open_at(x, y + 1) and 1) | (open_at(x, y - 1) and 2) | (open_at(x + 1, y) and 4) | (open_at(x - 1, y) and 8)


def tile(src, room_col, room_row, depth, w=1, h=1):
    return [TILES, src[0], src[1], w * CELL, h * CELL, room_col * CELL, room_row * CELL, depth]


def build_room():
    room_w, room_h = W + 2 * FRAME_X, H + 2 * FRAME_Y
    tiles, overhead, instances = [], [], []
    for row in range(room_h):
        for col in range(room_w):
            x, y = col - FRAME_X, row - FRAME_Y
            if not (0 <= x < W and 0 <= y < H):
                tiles.append(tile(ROCK, col, row, DEPTH_ROCK))
            elif at(x, y) == "#":
                tiles.append(tile(wall_source(rim_code(x, y)), col, row, DEPTH_WALL))
            else:
                tiles.append(tile(ground_source(x, y), col, row, DEPTH_GROUND))
    sx, sy = SCULPTURE_CELL
    tiles.append(tile((SCULPTURE_SRC[0], SCULPTURE_SRC[1] + 2 * CELL), sx + FRAME_X, sy + 2 + FRAME_Y, DEPTH_PLINTH, 3, 2))
    overhead.append(tile(SCULPTURE_SRC, sx + FRAME_X, sy + FRAME_Y, DEPTH_OVERHEAD, 3, 2))
    gx, gy = GARLAND_CELL
    overhead.append(tile(GARLAND_SRC, gx + FRAME_X, gy + FRAME_Y, DEPTH_OVERHEAD, 3, 1))

    def corner(x, y):
        return (FRAME_X + x) * CELL, (FRAME_Y + y) * CELL

    # The frame services first, then the builder, then what it reads.
    for kind in ("Resizer", "objMenuBar", "objPredefLevelGenerator"):
        instances.append({"kind": kind, "x": 0, "y": 0})
    for y in range(H):
        for x in range(W):
            ch = at(x, y)
            if ch in MARKERS:
                px, py = corner(x, y)
                instances.append({"kind": MARKERS[ch], "x": px, "y": py})
    for y in range(H):
        for x in range(W):
            if at(x, y) == "P":
                # A pillar stands on its cell's lower edge, centred.
                px, py = corner(x, y)
                instances.append({"kind": "objSacredPillar", "x": px + CELL // 2, "y": py + CELL - 4})
    px, py = corner(*PRAYER_CELL)
    instances.append({"kind": "DO_ActionAsk", "x": px + CELL // 2, "y": py + CELL // 2,
                      "fields": {"myValueReturn": "mnPrayDuvaverar"}})
    bx, by = corner(*BELL_CELL)
    instances.append({"kind": "Scene_Bell_Launch", "x": bx + CELL // 2, "y": by + CELL // 2})
    for col, row in FOG:
        instances.append({"kind": "FXFog", "x": col * CELL, "y": row * CELL})
    for kind, cells in (("SacredParticleGenerator", SACRED_SPARKS), ("MapCrystalParticleGenerator", CRYSTAL_SPARKS)):
        for cell in cells:
            sx, sy = corner(*cell)
            instances.append({"kind": kind, "x": sx + CELL // 2, "y": sy + CELL // 2})
    return {
        "name": "rm_Sanctuary",
        "title": "Shrine hall",
        "width": room_w * CELL,
        "height": room_h * CELL,
        "speed": 60,
        "background_color": "#161222",
        "view": {"x": FRAME_X * CELL - 122, "y": FRAME_Y * CELL, "w": 852, "h": 480},
        "tiles": tiles + overhead,
        "instances": instances,
    }


def main(argv):
    try:
        validate()
    except MapError as e:
        print("shrine room: %s" % e, file=sys.stderr)
        return 1
    text = load_template_writer()(build_room())
    if "--check" in argv:
        old = open(OUT, encoding="utf-8").read() if os.path.exists(OUT) else None
        if old != text:
            print("%s is out of date" % OUT, file=sys.stderr)
            return 1
        return 0
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
