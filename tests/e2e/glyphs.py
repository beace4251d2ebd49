"""Finding letters on the screen, for the activities played by clicking: the letters a person
reads on the squares, flowers or pieces are found as blobs of their colour and compared with the
same letters drawn by ImageMagick in the program's font, so that the one needed is clicked."""
import math
import subprocess

FONT = "Liberation-Sans-Bold"
GRID_W, GRID_H = 6, 8
_references = {}


def reference(ch):
    """Features of the letter drawn in the program's font, white on black."""
    if ch not in _references:
        out = subprocess.run(["convert", "-background", "black", "-fill", "white", "-font", FONT,
                              "-pointsize", "60", "label:" + ch, "-depth", "8", "pgm:-"],
                             check=True, stdout=subprocess.PIPE).stdout
        parts = out.split(b"\n", 3)  # P5, size, maxval, data
        w, h = map(int, parts[1].split())
        data = parts[3]
        points = {(x, y) for y in range(h) for x in range(w) if data[y * w + x] > 110}
        _references[ch] = features(points)
    return _references[ch]


def features(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    x0, x1, y0, y1 = min(xs), max(xs) + 1, min(ys), max(ys) + 1
    w, h = x1 - x0, y1 - y0
    cells = [0.0] * (GRID_W * GRID_H)
    for x, y in points:
        cx = min(GRID_W - 1, (x - x0) * GRID_W // w)
        cy = min(GRID_H - 1, (y - y0) * GRID_H // h)
        cells[cy * GRID_W + cx] += 1
    area = [max(1.0, (w / GRID_W) * (h / GRID_H))] * len(cells)
    return {"aspect": w / h, "cells": [min(1.0, c / a) for c, a in zip(cells, area)], "h": h}


def distance(a, b):
    grid = sum(abs(p - q) for p, q in zip(a["cells"], b["cells"])) / len(a["cells"])
    return grid + 0.8 * abs(math.log(a["aspect"] / b["aspect"]))


def blobs(pic, region, is_ink, gap=14):
    """Letters in the region: groups of ink pixels, a letter's accent or dot joined to it."""
    x0, y0, x1, y1 = region
    ink = set()
    for y in range(y0, y1):
        for x in range(x0, x1):
            if is_ink(pic.at(x, y)):
                ink.add((x, y))
    parts = []
    while ink:
        seed = ink.pop()
        comp, todo = [seed], [seed]
        while todo:
            x, y = todo.pop()
            for n in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if n in ink:
                    ink.remove(n)
                    comp.append(n)
                    todo.append(n)
        if len(comp) >= 4:
            parts.append(comp)
    boxes = [[min(p[0] for p in c), min(p[1] for p in c), max(p[0] for p in c), max(p[1] for p in c), c] for c in parts]
    merged = True
    while merged:
        merged = False
        for i in range(len(boxes)):
            for j in range(i + 1, len(boxes)):
                a, b = boxes[i], boxes[j]
                overlap = min(a[2], b[2]) - max(a[0], b[0])
                vgap = max(a[1], b[1]) - min(a[3], b[3])
                if overlap >= -1 and vgap <= gap and overlap >= 0.3 * min(a[2] - a[0] + 1, b[2] - b[0] + 1):
                    boxes[i] = [min(a[0], b[0]), min(a[1], b[1]), max(a[2], b[2]), max(a[3], b[3]), a[4] + b[4]]
                    del boxes[j]
                    merged = True
                    break
            if merged:
                break
    return [{"x": (b[0] + b[2]) // 2, "y": (b[1] + b[3]) // 2, "box": b[:4], "f": features(b[4])} for b in boxes]


def pick(found, letter, used=()):
    """The blob that looks most like the letter, among those not used yet."""
    ref = reference(letter)
    best = min((b for b in found if id(b) not in used), key=lambda b: distance(b["f"], ref), default=None)
    if best is None:
        raise AssertionError("no letter %r left on the screen" % letter)
    return best


LETTERS = "abcdefghijklmnopqrstuvwxyzàâäçéèêëîïôöùûüœ"


def read(blob):
    """The letter a blob looks most like (for the logs)."""
    return min(LETTERS, key=lambda c: distance(blob["f"], reference(c)))
