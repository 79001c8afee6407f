#!/usr/bin/python3
"""Makes Orvapoint.ttf for the PostScript tests: the point font whose glyph
233 (a symbol cmap, U+F0E9) is a disc filling the character cell, 1000 units
across, centred 300 units above the baseline (ascent 800, descent 200).
Usage: make_point_font.py OUTPUT_DIR
"""
import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4


def disc(cx, cy, r, pieces=16):
    pen = TTGlyphPen(None)
    points = [(cx + r * math.cos(2 * math.pi * k / pieces), cy + r * math.sin(2 * math.pi * k / pieces))
              for k in range(pieces)]
    pen.moveTo((round(points[0][0]), round(points[0][1])))
    for k in range(1, pieces):
        pen.lineTo((round(points[k][0]), round(points[k][1])))
    pen.closePath()
    return pen.glyph()


def main(out):
    os.makedirs(out, exist_ok=True)
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder([".notdef", "point"])
    fb.setupCharacterMap({0xF0E9: "point"})
    fb.setupGlyf({".notdef": TTGlyphPen(None).glyph(), "point": disc(500, 300, 500)})
    fb.setupHorizontalMetrics({".notdef": (500, 0), "point": (1000, 0)})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Orvapoint", "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200,
                xAvgCharWidth=1000, ulCodePageRange1=1 << 31, usFirstCharIndex=0xF0E9, usLastCharIndex=0xF0E9)
    fb.setupPost()
    # Only the Windows symbol subtable, as symbol fonts have it.
    sub = cmap_format_4(4)
    sub.platformID, sub.platEncID, sub.language = 3, 0, 0
    sub.cmap = {0xF0E9: "point"}
    fb.font["cmap"].tables = [sub]
    fb.save(os.path.join(out, "Orvapoint.ttf"))


if __name__ == "__main__":
    main(sys.argv[1])
