"""Shared pixel-art kit for the art generators (standard library only).

Everything in Scrollbound's look is crisp pixel art at 32 px per world unit: each shape is a mask,
drawn with a 1 px dark outline, a flat fill, a 1 px highlight on its upper-left rim and a 1 px
shadow on its lower-right rim. Coordinates given to the shape helpers are in pixels with y UP
(0 = bottom row), the way the game thinks; the canvas flips them when it stores pixels.

Also here: PNG writing (palette PNG when the picture has 256 colours or fewer, else RGBA) and
reading (for the contact sheets), colour helpers and the atlas packer that writes the
`<name>.png` + `<name>.atlas.json` pair the renderer reads.
"""

import json
import math
import os
import struct
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
SPRITES = os.path.join(ROOT, "assets", "sprites")
PPU = 32


# ----------------------------------------------------------------------------------------------
# colours


def hexc(s, a=255):
    s = s.lstrip("#")
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16), a)


def mix(c1, c2, t):
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(4))


def lighter(c, t=0.3):
    return mix(c, (255, 255, 255, c[3]), t)


def darker(c, t=0.3):
    return mix(c, (0, 0, 0, c[3]), t)


def alpha(c, a):
    return (c[0], c[1], c[2], a)


CLEAR = (0, 0, 0, 0)


# ----------------------------------------------------------------------------------------------
# masks: sets of (x, y) pixel coordinates, y up


def m_rect(x0, y0, x1, y1):
    """Pixels with x0 <= x <= x1, y0 <= y <= y1 (inclusive)."""
    x0, x1 = int(round(min(x0, x1))), int(round(max(x0, x1)))
    y0, y1 = int(round(min(y0, y1))), int(round(max(y0, y1)))
    return {(x, y) for x in range(x0, x1 + 1) for y in range(y0, y1 + 1)}


def m_ellipse(cx, cy, rx, ry):
    out = set()
    if rx <= 0 or ry <= 0:
        return out
    for y in range(int(math.floor(cy - ry)), int(math.ceil(cy + ry)) + 1):
        for x in range(int(math.floor(cx - rx)), int(math.ceil(cx + rx)) + 1):
            dx = (x + 0.5 - cx) / rx
            dy = (y + 0.5 - cy) / ry
            if dx * dx + dy * dy <= 1.0:
                out.add((x, y))
    return out


def m_disc(cx, cy, r):
    return m_ellipse(cx, cy, r, r)


def m_poly(pts):
    """Filled polygon (pixel centres inside, even-odd rule)."""
    out = set()
    if len(pts) < 3:
        return out
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    for y in range(int(math.floor(min(ys))), int(math.ceil(max(ys))) + 1):
        py = y + 0.5
        cross = []
        n = len(pts)
        for i in range(n):
            ax, ay = pts[i]
            bx, by = pts[(i + 1) % n]
            if (ay <= py < by) or (by <= py < ay):
                cross.append(ax + (py - ay) * (bx - ax) / (by - ay))
        cross.sort()
        for i in range(0, len(cross) - 1, 2):
            xa = int(math.ceil(cross[i] - 0.5))
            xb = int(math.floor(cross[i + 1] - 0.5))
            for x in range(xa, xb + 1):
                out.add((x, y))
    return out


def m_capsule(ax, ay, bx, by, r):
    """A thick segment with round ends (limbs, blades, scarves)."""
    out = set()
    x0 = int(math.floor(min(ax, bx) - r)) - 1
    x1 = int(math.ceil(max(ax, bx) + r)) + 1
    y0 = int(math.floor(min(ay, by) - r)) - 1
    y1 = int(math.ceil(max(ay, by) + r)) + 1
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            px, py = x + 0.5 - ax, y + 0.5 - ay
            t = 0.0 if ll == 0 else max(0.0, min(1.0, (px * dx + py * dy) / ll))
            qx, qy = px - t * dx, py - t * dy
            if qx * qx + qy * qy <= r * r:
                out.add((x, y))
    return out


def m_polyline(pts, r):
    out = set()
    for i in range(len(pts) - 1):
        out |= m_capsule(pts[i][0], pts[i][1], pts[i + 1][0], pts[i + 1][1], r)
    return out


def m_ring(cx, cy, r_out, r_in):
    return m_disc(cx, cy, r_out) - m_disc(cx, cy, r_in)


def m_shift(mask, dx, dy):
    return {(x + dx, y + dy) for (x, y) in mask}


def m_dilate(mask, diag=False):
    out = set(mask)
    nb = [(1, 0), (-1, 0), (0, 1), (0, -1)]
    if diag:
        nb += [(1, 1), (1, -1), (-1, 1), (-1, -1)]
    for (x, y) in mask:
        for dx, dy in nb:
            out.add((x + dx, y + dy))
    return out


def m_star(cx, cy, r_out, r_in, points=5, rot=90.0):
    pts = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return m_poly(pts)


def rot_pts(pts, cx, cy, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for (x, y) in pts]


# ----------------------------------------------------------------------------------------------
# canvas


class Canvas:
    def __init__(self, w, h, fill=CLEAR):
        self.w, self.h = w, h
        self.px = [fill] * (w * h)

    # y up
    def get(self, x, y):
        if 0 <= x < self.w and 0 <= y < self.h:
            return self.px[(self.h - 1 - y) * self.w + x]
        return CLEAR

    def set(self, x, y, c):
        if 0 <= x < self.w and 0 <= y < self.h:
            if c[3] == 255 or c[3] == 0:
                if c[3] == 255:
                    self.px[(self.h - 1 - y) * self.w + x] = c
                return
            i = (self.h - 1 - y) * self.w + x
            self.px[i] = blend(self.px[i], c)

    def put(self, x, y, c):
        """Overwrite without blending (alpha included)."""
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[(self.h - 1 - y) * self.w + x] = c

    def fill_mask(self, mask, c):
        for (x, y) in mask:
            self.set(x, y, c)

    def part(self, mask, fill, outline, hi=None, lo=None, outline_diag=False):
        """One outlined, rim-shaded pixel-art part."""
        if not mask:
            return
        if outline is not None:
            self.fill_mask(m_dilate(mask, outline_diag) - mask, outline)
        self.fill_mask(mask, fill)
        if hi is not None:
            self.fill_mask({p for p in mask if (p[0] - 1, p[1] + 1) not in mask or (p[0], p[1] + 1) not in mask}, hi)
        if lo is not None:
            self.fill_mask({p for p in mask if (p[0] + 1, p[1] - 1) not in mask or (p[0], p[1] - 1) not in mask}, lo)

    def rect(self, x0, y0, x1, y1, c):
        self.fill_mask(m_rect(x0, y0, x1, y1), c)

    def blit(self, src, dx, dy):
        """Copies `src` with its bottom-left corner at (dx, dy), alpha-blended."""
        for y in range(src.h):
            for x in range(src.w):
                c = src.get(x, y)
                if c[3]:
                    self.set(dx + x, dy + y, c)

    def copy_region(self, src, sx, sy, w, h, dx, dy):
        """Overwrites a region (y up in both)."""
        for y in range(h):
            for x in range(w):
                self.put(dx + x, dy + y, src.get(sx + x, sy + y))

    def flipped_x(self):
        out = Canvas(self.w, self.h)
        for y in range(self.h):
            for x in range(self.w):
                out.put(self.w - 1 - x, y, self.get(x, y))
        return out

    def scaled(self, k):
        out = Canvas(self.w * k, self.h * k)
        for y in range(self.h):
            for x in range(self.w):
                c = self.get(x, y)
                if c[3]:
                    for yy in range(k):
                        for xx in range(k):
                            out.put(x * k + xx, y * k + yy, c)
        return out

    def opaque_mask(self):
        return {(x, y) for y in range(self.h) for x in range(self.w) if self.get(x, y)[3] > 0}

    def outline_all(self, c):
        """Adds a 1 px outline around everything drawn so far."""
        m = self.opaque_mask()
        for p in m_dilate(m) - m:
            self.set(p[0], p[1], c)

    def save(self, path):
        write_png(path, self.w, self.h, self.px)


def blend(dst, src):
    sa = src[3] / 255.0
    da = dst[3] / 255.0
    oa = sa + da * (1 - sa)
    if oa <= 0:
        return CLEAR
    return tuple(int(round((src[i] * sa + dst[i] * da * (1 - sa)) / oa)) for i in range(3)) + (int(round(oa * 255)),)


# ----------------------------------------------------------------------------------------------
# PNG


def _chunk(kind, data):
    c = struct.pack(">I", len(data)) + kind + data
    return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def write_png(path, w, h, px):
    """px: row-major from the top, RGBA tuples. Palette PNG when it fits, RGBA otherwise."""
    colours = {}
    for c in px:
        if c[3] == 0:
            c = CLEAR
        if c not in colours:
            colours[c] = len(colours)
            if len(colours) > 256:
                break
    raw = bytearray()
    if len(colours) <= 256:
        # transparent first so tRNS stays short
        order = sorted(colours, key=lambda c: (c[3] == 255, c))
        index = {c: i for i, c in enumerate(order)}
        for y in range(h):
            raw.append(0)
            row = px[y * w:(y + 1) * w]
            raw.extend(index[CLEAR if c[3] == 0 else c] for c in row)
        plte = b"".join(bytes(c[:3]) for c in order)
        trns = bytes(c[3] for c in order if c[3] != 255)
        ihdr = struct.pack(">IIBBBBB", w, h, 8, 3, 0, 0, 0)
        body = _chunk(b"IHDR", ihdr) + _chunk(b"PLTE", plte)
        if trns:
            body += _chunk(b"tRNS", trns)
    else:
        prev = bytes(w * 4)
        for y in range(h):
            row = bytes(v for c in px[y * w:(y + 1) * w] for v in c)
            # "Up" filter helps large flat areas
            raw.append(2)
            raw.extend((row[i] - prev[i]) & 0xFF for i in range(len(row)))
            prev = row
        ihdr = struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0)
        body = _chunk(b"IHDR", ihdr)
    body += _chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + _chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + body)


def read_png(path):
    """Reads the PNGs these tools write (8-bit palette, RGB or RGBA, any filter) into a Canvas."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", path
    pos = 8
    idat = b""
    plte = trns = None
    while pos < len(data):
        n = struct.unpack(">I", data[pos:pos + 4])[0]
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if kind == b"IHDR":
            w, h, depth, ctype = struct.unpack(">IIBB", body[:10])
            assert depth == 8, path
        elif kind == b"PLTE":
            plte = body
        elif kind == b"tRNS":
            trns = body
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    bpp = {3: 1, 2: 3, 6: 4, 0: 1, 4: 2}[ctype]
    stride = w * bpp
    rows = []
    prev = bytearray(stride)
    p = 0
    for _ in range(h):
        ft = raw[p]
        line = bytearray(raw[p + 1:p + 1 + stride])
        p += 1 + stride
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b = prev[i]
            c = prev[i - bpp] if i >= bpp else 0
            if ft == 1:
                line[i] = (line[i] + a) & 0xFF
            elif ft == 2:
                line[i] = (line[i] + b) & 0xFF
            elif ft == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif ft == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pr) & 0xFF
        rows.append(line)
        prev = line
    cv = Canvas(w, h)
    out = []
    for line in rows:
        for x in range(w):
            if ctype == 3:
                i = line[x]
                a = trns[i] if trns is not None and i < len(trns) else 255
                out.append((plte[i * 3], plte[i * 3 + 1], plte[i * 3 + 2], a))
            elif ctype == 6:
                out.append(tuple(line[x * 4:x * 4 + 4]))
            elif ctype == 2:
                out.append(tuple(line[x * 3:x * 3 + 3]) + (255,))
            elif ctype == 0:
                out.append((line[x],) * 3 + (255,))
            else:
                out.append((line[x * 2],) * 3 + (line[x * 2 + 1],))
    cv.px = out
    return cv


# ----------------------------------------------------------------------------------------------
# atlases


class Atlas:
    """Collects named frames and packs them into one picture with a frame table.

    Frames are packed in shelves (rows of equal height, in insertion order) so related frames sit
    together and the picture stays small. `grid=(cols, cell_w, cell_h)` packs fixed cells instead,
    in order, which tilesets need.
    """

    def __init__(self, name, width=512, grid=None, pad=0):
        self.name = name
        self.width = width
        self.grid = grid
        self.pad = pad
        self.frames = []  # (name, canvas, pivot, extra)
        self.animations = {}

    def add(self, name, canvas, pivot=(0.5, 0.5), **extra):
        self.frames.append((name, canvas, pivot, extra))
        return name

    def anim(self, clip, frames, fps=12, loop=True):
        self.animations[clip] = {"frames": list(frames), "fps": fps, "loop": loop}

    def build(self):
        rects = {}
        if self.grid:
            cols, cw, ch = self.grid
            rows = (len(self.frames) + cols - 1) // cols
            W, H = cols * cw, rows * ch
            for i, (n, c, _, _) in enumerate(self.frames):
                rects[n] = ((i % cols) * cw, (i // cols) * ch)
        else:
            x = y = 0
            shelf = 0
            W = self.width
            for n, c, _, _ in self.frames:
                if x + c.w > W:
                    x = 0
                    y += shelf + self.pad
                    shelf = 0
                rects[n] = (x, y)
                x += c.w + self.pad
                shelf = max(shelf, c.h)
            H = y + shelf
        img = Canvas(W, H)
        for n, c, _, _ in self.frames:
            x, top = rects[n]
            # rects are top-left based; the canvas is y up
            img.copy_region(c, 0, 0, c.w, c.h, x, H - top - c.h)
        table = {}
        for n, c, pv, extra in self.frames:
            x, top = rects[n]
            f = {"x": x, "y": top, "w": c.w, "h": c.h, "pivot": [round(pv[0], 4), round(pv[1], 4)]}
            f.update(extra)
            table[n] = f
        return img, table

    def write(self, folder=SPRITES):
        img, table = self.build()
        png = os.path.join(folder, self.name + ".png")
        img.save(png)
        doc = {"image": self.name + ".png", "pixelsPerUnit": PPU, "frames": table}
        if self.animations:
            doc["animations"] = self.animations
        with open(os.path.join(folder, self.name + ".atlas.json"), "w") as f:
            f.write(dumps(doc))
        return png, img.w, img.h


def dumps(doc):
    """JSON with one frame / clip per line: readable diffs, small files."""
    lines = ["{"]
    keys = list(doc.keys())
    for ki, k in enumerate(keys):
        v = doc[k]
        comma = "," if ki < len(keys) - 1 else ""
        if isinstance(v, dict) and v and all(isinstance(x, dict) for x in v.values()):
            lines.append("  %s: {" % json.dumps(k))
            items = list(v.items())
            for i, (n, f) in enumerate(items):
                lines.append("    %s: %s%s" % (json.dumps(n), json.dumps(f), "," if i < len(items) - 1 else ""))
            lines.append("  }" + comma)
        else:
            lines.append("  %s: %s%s" % (json.dumps(k), json.dumps(v), comma))
    lines.append("}")
    return "\n".join(lines) + "\n"


def hash01(*args):
    """Deterministic pseudo-random value in [0, 1) from integers (stable texture noise)."""
    h = 2166136261
    for a in args:
        h ^= (int(a) & 0xFFFFFFFF)
        h = (h * 16777619) & 0xFFFFFFFF
        h ^= h >> 13
        h = (h * 1274126177) & 0xFFFFFFFF
    return (h & 0xFFFFFF) / float(0x1000000)
