#!/usr/bin/env python3
"""Draws the images of the tutorial skin: knob.png, a film strip of 64 frames of 48 x 48
pixels stacked top to bottom (a disc with an arc from 7 to 5 o'clock that lights up to the
knob's position), and toggle.png, 2 frames of 36 x 20 (off, on). Run it in this folder."""
import math
import struct
import zlib


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, straight alpha."""
    raw = b"".join(b"\0" + b"".join(struct.pack("4B", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                  chunk(b"IEND", b""))


def coverage(distance, radius):
    """How much of a pixel at distance from a centre lies inside radius (one pixel of edge)."""
    return max(0.0, min(1.0, radius - distance + 0.5))


DISC = (44, 56, 66)
ARC_OFF = (70, 84, 96)
ARC_ON = (54, 194, 180)
FRAMES, SIZE = 64, 48


def knob_frame(position):
    rows = []
    centre = (SIZE - 1) / 2
    start, sweep = math.radians(225), math.radians(270)  # from 7 o'clock, clockwise
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            dx, dy = x - centre, centre - y
            d = math.hypot(dx, dy)
            colour, alpha = (0, 0, 0), 0.0
            ring = coverage(d, 22) - coverage(d, 18)
            if ring > 0:
                angle = (start - math.atan2(dy, dx)) % (2 * math.pi)
                if angle <= sweep:
                    colour = ARC_ON if angle <= sweep * position else ARC_OFF
                    alpha = ring
            disc = coverage(d, 15)
            if disc > 0:
                colour, alpha = DISC, max(alpha, disc)
                # The pointer, from the centre towards the position.
                a = start - sweep * position
                along = dx * math.cos(a) + dy * math.sin(a)
                across = abs(-dx * math.sin(a) + dy * math.cos(a))
                if 4 <= along <= 13 and across <= 1.5:
                    colour = ARC_ON
            row.append(colour + (round(alpha * 255),))
        rows.append(row)
    return rows


def toggle_frame(on):
    width, height = 36, 20
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            # A rounded bar with a dot at the left (off) or the right (on).
            cx = min(max(x, 10), width - 11)
            bar = coverage(math.hypot(x - cx, y - 9.5), 9.5)
            dot_x = width - 11 if on else 10
            dot = coverage(math.hypot(x - dot_x, y - 9.5), 6)
            colour = (ARC_ON if on else ARC_OFF) if dot > 0.5 else DISC
            row.append(colour + (round(bar * 255),))
        rows.append(row)
    return rows


if __name__ == "__main__":
    strip = []
    for frame in range(FRAMES):
        strip += knob_frame(frame / (FRAMES - 1))
    write_png("knob.png", SIZE, SIZE * FRAMES, strip)
    write_png("toggle.png", 36, 40, toggle_frame(False) + toggle_frame(True))
