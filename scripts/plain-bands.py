#!/usr/bin/env python3
"""Share of a screenshot taken by plain bands: rows (from the top and bottom
edges) and columns (from the left and right edges) that are nearly all one
colour. A drawn picture has varied rows; a band left by a picture too small
for the window does not. Prints one line per file: percent and name.

Usage: scripts/plain-bands.py SHOT.png [...]   (needs ImageMagick's convert)
"""
import subprocess
import sys
from collections import Counter

PLAIN = 0.9  # a row or column this much one colour is plain (a button may sit on it)


def load(path):
    ppm = subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                         capture_output=True).stdout
    # Binary PPM header: P6, width, height, maxval, each on its own token.
    parts = ppm.split(maxsplit=4)
    width, height = int(parts[1]), int(parts[2])
    data = parts[4]
    return width, height, data


def main_colour(pixels):
    # The colour that fills the line, or None when no colour does.
    colour, count = Counter(pixels).most_common(1)[0]
    return colour if count >= PLAIN * len(pixels) else None


def share(path):
    width, height, data = load(path)
    stride = width * 3
    rows = [[data[y * stride + x * 3:y * stride + x * 3 + 3] for x in range(width)]
            for y in range(height)]

    def run(indices, line):
        # Lines from an edge in one colour throughout: a gradient's rows are
        # each plain too, but not of one colour.
        n, band = 0, None
        for i in indices:
            colour = main_colour(line(i))
            if colour is None or (band is not None and colour != band):
                break
            band = colour
            n += 1
        return n

    top = run(range(height), lambda y: rows[y])
    bottom = run(range(height - 1, top - 1, -1), lambda y: rows[y]) if top < height else 0
    inner = range(top, height - bottom)
    column = lambda x: [rows[y][x] for y in inner]
    left = run(range(width), column) if inner else 0
    right = run(range(width - 1, left - 1, -1), column) if inner else 0
    band = (top + bottom) * width + (left + right) * len(inner)
    return 100.0 * band / (width * height)


if __name__ == "__main__":
    for name in sys.argv[1:]:
        print(f"{share(name):5.1f} %  {name}")
