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

# The symbol character map of the drawing layer's test fonts (no bytecode left in the sources).
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform", "testsupport"))
from make_test_fonts import symbol_cmap  # noqa: E402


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
    symbol_cmap(fb, {0xF0E9: "point"})
    fb.save(os.path.join(out, "Orvapoint.ttf"))


if __name__ == "__main__":
    main(sys.argv[1])
