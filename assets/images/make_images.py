#!/usr/bin/env python3
"""Draws the launcher's two pictures (our own artwork) and writes them as PNG:

  title.png        2171 x 724  the title banner: a striped pitch with its
                               markings and the name in the overlay font
  select_icon.png   236 x 240  the selection icon: a football

Run from this folder; only the standard library is needed.
"""
import math
import re
import struct
import zlib
from pathlib import Path

HERE = Path(__file__).resolve().parent
FONT_SRC = HERE.parent.parent / "app" / "overlay" / "font8x8.cpp"


def write_png(path, w, h, pixels):
    """pixels: bytearray of w*h*4 RGBA bytes, rows top to bottom."""
    raw = bytearray()
    stride = w * 4
    for y in range(h):
        raw.append(0)
        raw += pixels[y * stride:(y + 1) * stride]

    def chunk(tag, data):
        c = struct.pack(">I", len(data)) + tag + data
        return c + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9))
    png += chunk(b"IEND", b"")
    path.write_bytes(png)


def load_font():
    """The 8 x 8 glyph pictures straight from the program's font table."""
    rows = re.findall(r'R\("([.#]{8})"\)', FONT_SRC.read_text())
    assert len(rows) == 95 * 8
    return {chr(32 + i): rows[i * 8:i * 8 + 8] for i in range(95)}


def blend(px, i, r, g, b, a):
    """Source-over of (r, g, b, a 0..1) onto pixel index i."""
    if a <= 0:
        return
    da = px[i + 3] / 255.0
    oa = a + da * (1 - a)
    for k, c in enumerate((r, g, b)):
        dc = px[i + k]
        px[i + k] = int(round((c * a + dc * da * (1 - a)) / oa)) if oa > 0 else 0
    px[i + 3] = int(round(oa * 255))


def rounded_coverage(x, y, w, h, rad):
    """1 inside a rounded rectangle (0,0,w,h), a soft edge of one pixel."""
    cx = min(max(x, rad), w - rad)
    cy = min(max(y, rad), h - rad)
    d = math.hypot(x - cx, y - cy)
    return max(0.0, min(1.0, rad - d + 0.5))


def title():
    W, H = 2171, 724
    px = bytearray(W * H * 4)
    font = load_font()
    banner_top, banner_h = 40, 644
    rad = 90
    for y in range(H):
        for x in range(W):
            by = y - banner_top
            if by < 0 or by >= banner_h:
                continue
            cov = rounded_coverage(x + 0.5, by + 0.5, W, banner_h, rad)
            if cov <= 0:
                continue
            stripe = (x // 155) % 2
            shade = 1.0 - 0.35 * abs(by - banner_h / 2) / (banner_h / 2)
            g = (118 if stripe else 100) * shade
            blend(px, (y * W + x) * 4, int(30 * shade), int(g), int(44 * shade), cov)
    # Pitch markings: border, halfway line, centre circle and spot.
    white = (235, 240, 235)
    m = 36
    cx, cy = W / 2, banner_top + banner_h / 2
    for y in range(banner_top + m, banner_top + banner_h - m):
        for x in range(m, W - m):
            on = (x < m + 8 or x >= W - m - 8 or y < banner_top + m + 8 or
                  y >= banner_top + banner_h - m - 8 or abs(x - cx) < 4)
            d = math.hypot(x - cx, y - cy)
            if abs(d - 200) < 4 or d < 14:
                on = True
            if on:
                blend(px, (y * W + x) * 4, *white, 0.55)
    # The name, each font pixel a block with a dark outline.
    word = "BRELVAR"
    s = 30
    tw = len(word) * 8 * s
    left = (W - tw) // 2
    top = int(cy - 4 * s)
    cells = []
    for i, ch in enumerate(word):
        for j, row in enumerate(font[ch]):
            for b, bit in enumerate(row):
                if bit == "#":
                    cells.append((left + (i * 8 + b) * s, top + j * s))
    o = 10
    for (x0, y0) in cells:  # outline and drop shadow
        for y in range(y0 - o, y0 + s + o + 8):
            for x in range(x0 - o, x0 + s + o):
                if 0 <= x < W and 0 <= y < H:
                    i = (y * W + x) * 4
                    px[i:i + 4] = bytes((12, 16, 28, 255))
    for (x0, y0) in cells:  # gold face, lighter at the top of each block
        for y in range(y0, y0 + s):
            t = (y - top) / (8 * s)
            col = (255, int(232 - 60 * t), int(110 - 80 * t), 255)
            for x in range(x0, x0 + s):
                i = (y * W + x) * 4
                px[i:i + 4] = bytes(col)
    write_png(HERE / "title.png", W, H, px)


def point_in_poly(x, y, poly):
    inside = False
    n = len(poly)
    for k in range(n):
        x1, y1 = poly[k]
        x2, y2 = poly[(k + 1) % n]
        if (y1 > y) != (y2 > y) and x < (x2 - x1) * (y - y1) / (y2 - y1) + x1:
            inside = not inside
    return inside


def icon():
    W, H = 236, 240
    px = bytearray(W * H * 4)
    cx, cy, r = W / 2, H / 2, 108.0
    # Pentagon patches: one in the middle, five round the rim.
    def pentagon(px0, py0, rr, rot):
        return [(px0 + rr * math.cos(rot + k * 2 * math.pi / 5),
                 py0 + rr * math.sin(rot + k * 2 * math.pi / 5)) for k in range(5)]
    patches = [pentagon(cx, cy, 34, -math.pi / 2)]
    for k in range(5):
        a = -math.pi / 2 + math.pi / 5 + k * 2 * math.pi / 5
        patches.append(pentagon(cx + 96 * math.cos(a), cy + 96 * math.sin(a), 30, a + math.pi))
    n = 4  # supersampling per axis
    for y in range(H):
        for x in range(W):
            fill = [0, 0, 0]
            cov = 0
            for sy in range(n):
                for sx in range(n):
                    fx, fy = x + (sx + 0.5) / n, y + (sy + 0.5) / n
                    d = math.hypot(fx - cx, fy - cy)
                    if d > r:
                        continue
                    cov += 1
                    if d > r - 7:
                        col = (20, 22, 30)
                    elif any(point_in_poly(fx, fy, p) for p in patches):
                        col = (28, 30, 40)
                    else:
                        shade = 1.0 - 0.25 * max(0.0, (fx - cx + fy - cy) / (2 * r))
                        col = (int(250 * shade), int(250 * shade), int(245 * shade))
                    for k in range(3):
                        fill[k] += col[k]
            if cov:
                i = (y * W + x) * 4
                px[i:i + 4] = bytes((fill[0] // cov, fill[1] // cov, fill[2] // cov,
                                     round(255 * cov / (n * n))))
    write_png(HERE / "select_icon.png", W, H, px)


if __name__ == "__main__":
    title()
    icon()
