#!/usr/bin/python3
"""Makes the fixture faces of the index layout tests.

NomraIndexTest comes in Regular (400), Bold (700) and Italic (400, italic).
Every letter, digit and Cyrillic letter is a box 600 wide (advance 600) and 700
high standing on the baseline, 'g' 600 wide hanging 200 below it; ascent 800,
descent 200 on 1000 units, so a font whose cell height is s has an em of s.
Usage: make_index_font.py OUTPUT_DIR
"""
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen

# The glyph boxes of the drawing layer's test fonts (no bytecode left in the sources).
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "platform", "testsupport"))
from make_test_fonts import box  # noqa: E402


def face(path, style, weight, italic):
    chars = [c for c in "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefhijklmnopqrstuvwxyz0123456789"]
    chars += [chr(c) for c in range(0x410, 0x450)]
    names = ["g%04X" % ord(c) for c in chars]
    order = [".notdef", "space", "g0067"] + names
    glyphs = {".notdef": box(0, 0, 600, 700), "space": TTGlyphPen(None).glyph(), "g0067": box(0, -200, 600, 500)}
    metrics = {".notdef": (600, 0), "space": (300, 0), "g0067": (600, 0)}
    for n in names:
        glyphs[n] = box(0, 0, 600, 700)
        metrics[n] = (600, 0)
    cmap = {ord(c): n for c, n in zip(chars, names)}
    cmap[0x20] = "space"
    cmap[ord("g")] = "g0067"
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap(cmap)
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "NomraIndexTest", "styleName": style})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200, xAvgCharWidth=600,
                usWeightClass=weight, fsSelection=(0x01 if italic else 0) | (0x20 if weight >= 700 else 0)
                | (0x40 if weight < 700 and not italic else 0), ulCodePageRange1=(1 << 0) | (1 << 2))
    fb.setupPost(italicAngle=-12 if italic else 0)
    fb.font["head"].macStyle = (1 if weight >= 700 else 0) | (2 if italic else 0)
    fb.save(path)


if __name__ == "__main__":
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    face(os.path.join(out, "NomraIndexTest-Regular.ttf"), "Regular", 400, False)
    face(os.path.join(out, "NomraIndexTest-Bold.ttf"), "Bold", 700, False)
    face(os.path.join(out, "NomraIndexTest-Italic.ttf"), "Italic", 400, True)
