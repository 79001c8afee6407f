#!/usr/bin/python3
"""Makes the small TrueType fonts of the font tests.

NomraTestSymbol.ttf has only a (3,0) symbol cmap: U+F041 is a bar 400 wide and
700 high standing on the baseline, U+F042 a square hanging below it, U+F020 a
space. Usage: make_test_fonts.py OUTPUT_DIR
"""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib.tables._c_m_a_p import cmap_format_4


def box(x0, y0, x1, y1):
    pen = TTGlyphPen(None)
    pen.moveTo((x0, y0))
    pen.lineTo((x0, y1))
    pen.lineTo((x1, y1))
    pen.lineTo((x1, y0))
    pen.closePath()
    return pen.glyph()


def symbol_cmap(fb, mapping):
    """Only the Windows symbol subtable (3, 0), as symbol fonts have it."""
    sub = cmap_format_4(4)
    sub.platformID, sub.platEncID, sub.language = 3, 0, 0
    sub.cmap = dict(mapping)
    fb.font["cmap"].tables = [sub]


def empty():
    return TTGlyphPen(None).glyph()


def symbol_font(path):
    order = [".notdef", "space", "bar", "square"]
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({0xF020: "space", 0xF041: "bar", 0xF042: "square"})
    fb.setupGlyf({".notdef": box(50, 0, 450, 700), "space": empty(),
                  "bar": box(100, 0, 500, 700), "square": box(100, -200, 500, 200)})
    fb.setupHorizontalMetrics({".notdef": (500, 50), "space": (300, 0), "bar": (600, 100), "square": (600, 100)})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "NomraTestSymbol", "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200,
                xAvgCharWidth=500, ulCodePageRange1=1 << 31, usFirstCharIndex=0xF020, usLastCharIndex=0xF042)
    fb.setupPost()
    symbol_cmap(fb, {0xF020: "space", 0xF041: "bar", 0xF042: "square"})
    fb.save(path)


if __name__ == "__main__":
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    symbol_font(os.path.join(out, "NomraTestSymbol.ttf"))
