#!/usr/bin/python3
"""Checks the committed marker font against a fresh build and against outside readers.

    check_font.py OUT_DIR

Regenerates the font and its tables into OUT_DIR and requires them to be
byte-identical to the committed files; checks every sign of glyphs.tsv for a
mapped, clean, correctly wound outline placed as its anchor says; asks
fontconfig (fc-scan) and FreeType (through Pillow) to read the font; writes a
contact sheet of all signs, OUT_DIR/NomraGeo-sheet.png, for a person to look at.
"""

import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.dont_write_bytecode = True      # keep the source tree clean

import make_font  # noqa: E402
from fontTools.ttLib import TTFont  # noqa: E402

FONT = os.path.join(HERE, "..", "fonts", make_font.FAMILY + ".ttf")
FAILURES = []


def fail(message):
    FAILURES.append(message)
    print("FAIL:", message)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def check_regenerates(out_dir):
    subprocess.run([sys.executable, os.path.join(HERE, "make_font.py"), "--out-dir", out_dir],
                   check=True)
    pairs = [(FONT, os.path.join(out_dir, make_font.FAMILY + ".ttf")),
             (os.path.join(HERE, "glyphs.tsv"), os.path.join(out_dir, "glyphs.tsv")),
             (os.path.join(HERE, "glyphs.md"), os.path.join(out_dir, "glyphs.md"))]
    for committed, fresh in pairs:
        if read(committed) != read(fresh):
            fail(f"{os.path.basename(committed)} differs from a fresh build; run make_font.py")


def read_tsv():
    rows = []
    with open(os.path.join(HERE, "glyphs.tsv"), encoding="utf-8") as f:
        header = f.readline().rstrip("\n").split("\t")
        if header != ["code", "key", "name_ru"]:
            fail(f"glyphs.tsv header {header}")
        for line in f:
            code, key, name = line.rstrip("\n").split("\t")
            try:
                name.encode("cp1251")
            except UnicodeEncodeError:
                fail(f"{key}: name has characters outside code page 1251")
            if not key.isascii() or not key.replace("_", "").isalnum():
                fail(f"{key}: key is not a plain ASCII name")
            rows.append((int(code, 16), key, name))
    return rows


def signed_area(pts):
    return sum(pts[i - 1][0] * pts[i][1] - pts[i][0] * pts[i - 1][1]
               for i in range(len(pts))) / 2


def winding_number(pts, x, y):
    """Winding number of a closed polygon around (x, y); clockwise counts negative."""
    wn = 0
    for i in range(len(pts)):
        (x0, y0), (x1, y1) = pts[i - 1], pts[i]
        side = (x1 - x0) * (y - y0) - (x - x0) * (y1 - y0)
        if y0 <= y < y1 and side > 0:
            wn += 1
        elif y1 <= y < y0 and side < 0:
            wn -= 1
    return wn


def contour_points(glyph, glyf):
    coords, ends, flags = glyph.getCoordinates(glyf)
    result, start = [], 0
    for end in ends:
        pts = [tuple(coords[i]) for i in range(start, end + 1)]
        if any(not (flags[i] & 1) for i in range(start, end + 1)):
            fail("off-curve points where only straight outlines are drawn")
        result.append(pts)
        start = end + 1
    return result


def inside(contours, x, y):
    return sum(winding_number(c, x, y) for c in contours) != 0


def probe_point(pts):
    """A point just beside the first edge of a contour, on its filled side if clockwise."""
    (x0, y0), (x1, y1) = pts[0], pts[1]
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    length = ((x1 - x0) ** 2 + (y1 - y0) ** 2) ** 0.5
    # right-hand normal: the inside of a clockwise contour
    return mx + (y1 - y0) / length * 0.5, my - (x1 - x0) / length * 0.5


def check_winding(key, contours):
    """Outer contours run clockwise and holes counter-clockwise: the filled side of
    every edge must be the side the TrueType rule says, and the fill is never doubled."""
    for pts in contours:
        if signed_area(pts) == 0:
            fail(f"{key}: empty contour")
            return
        px, py = probe_point(pts)
        total = sum(winding_number(c, px, py) for c in contours)
        if total != -1:
            fail(f"{key}: contour wound wrongly or overlapping (winding {total})")
            return


def check_anchor(key, anchor, glyph, contours):
    half = make_font.HALF
    if anchor not in ("centre", "line", "beside", "point"):
        fail(f"{key}: unknown anchor {anchor}")
    cx, cy = (glyph.xMin + glyph.xMax) / 2, (glyph.yMin + glyph.yMax) / 2
    if glyph.xMin < 0 or glyph.xMax > make_font.UPEM or glyph.yMin < -half or glyph.yMax > half:
        fail(f"{key}: outside the cell")
    if anchor == "centre" and (abs(cx - half) > 2 or abs(cy) > 2):
        fail(f"{key}: box centre ({cx}, {cy}) is not on the marker point")
    if anchor == "line" and (abs(cx - half) > 2 or glyph.yMin > 0 or glyph.yMax <= 0):
        fail(f"{key}: does not stand on the line through the marker point")
    if anchor == "beside" and (abs(cx - half) > 2 or glyph.yMin <= 0):
        fail(f"{key}: does not lie beside the line through the marker point")
    if anchor == "point" and not inside(contours, half, 0.5):
        fail(f"{key}: marker point is not on the sign")


def check_font(rows):
    font = TTFont(FONT)
    cmaps = [(t.platformID, t.platEncID) for t in font["cmap"].tables]
    if cmaps != [(3, 0)]:
        fail(f"character maps {cmaps}, expected one symbol map")
    cmap = font["cmap"].getcmap(3, 0).cmap
    os2 = font["OS/2"]
    if not os2.ulCodePageRange1 & (1 << 31):
        fail("symbol code page bit is not set")
    hhea, head = font["hhea"], font["head"]
    if head.unitsPerEm != 2048:
        fail("units per em")
    if (os2.usWinAscent, os2.usWinDescent) != (hhea.ascent, -hhea.descent) or \
            (os2.sTypoAscender, os2.sTypoDescender) != (hhea.ascent, hhea.descent) or \
            os2.usWinAscent + os2.usWinDescent != head.unitsPerEm:
        fail("vertical metrics disagree or the cell is not the em")
    if min(cmap) < 0xF020 or max(cmap) > 0xF0FF:
        fail("codes outside U+F020..U+F0FF")
    if font.getGlyphOrder()[0] != ".notdef":
        fail("first glyph is not .notdef")
    glyf = font["glyf"]
    anchors = {g[1]: g[5] for g in make_font.GLYPHS}
    if len(rows) < 40:
        fail(f"only {len(rows)} signs")
    for code, key, _name in rows:
        if cmap.get(0xF000 + code) != key:
            fail(f"{code:02X}: mapped to {cmap.get(0xF000 + code)}, expected {key}")
            continue
        glyph = glyf[key]
        if glyph.numberOfContours <= 0:
            fail(f"{key}: no outline")
            continue
        contours = contour_points(glyph, glyf)
        check_winding(key, contours)
        check_anchor(key, anchors.get(key), glyph, contours)
        if font["hmtx"][key][0] != make_font.UPEM:
            fail(f"{key}: advance is not the em")


def check_fontconfig():
    out = subprocess.run(["fc-scan", "--format",
                          "%{family}|%{fontformat}|%{outline}|%{symbol}|%{charset}", FONT],
                         capture_output=True, text=True, check=True).stdout
    family, fmt, outline, symbol, charset = out.split("|", 4)
    if family != make_font.FAMILY or fmt != "TrueType" or outline != "True" or symbol != "True":
        fail(f"fc-scan reads {out!r}")
    if not charset.strip():
        fail("fc-scan finds no characters")


def render_sheet(rows, out_dir):
    """Draws every sign with a cross-hair on its marker point; returns glyphs without ink."""
    from PIL import Image, ImageDraw, ImageFont
    size, cell_w, cell_h, cols = 112, 150, 180, 10
    face = ImageFont.truetype(FONT, size, encoding="symb")
    label = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 11)
    grid_rows = (len(rows) + cols - 1) // cols
    sheet = Image.new("RGB", (cols * cell_w, grid_rows * cell_h), "white")
    draw = ImageDraw.Draw(sheet)
    for i, (code, key, _name) in enumerate(rows):
        x0, y0 = (i % cols) * cell_w, (i // cols) * cell_h
        px, py = x0 + cell_w // 2, y0 + 12 + size // 2
        draw.rectangle([px - size // 2, py - size // 2, px + size // 2, py + size // 2],
                       outline=(210, 210, 230))
        glyph = Image.new("L", (size * 2, size * 2), 0)
        ImageDraw.Draw(glyph).text((size // 2, size), chr(0xF000 + code), font=face,
                                   fill=255, anchor="ls")
        if glyph.getbbox() is None:
            fail(f"{key}: FreeType draws no ink")
        sheet.paste((0, 0, 0), (px - size, py - size), glyph)
        draw.line([px - 8, py, px + 8, py], fill=(230, 0, 0))
        draw.line([px, py - 8, px, py + 8], fill=(230, 0, 0))
        draw.text((x0 + 6, y0 + cell_h - 40), f"{code:02X}", font=label, fill=(0, 0, 160))
        draw.text((x0 + 6, y0 + cell_h - 24), key, font=label, fill=(0, 0, 0))
    path = os.path.join(out_dir, make_font.FAMILY + "-sheet.png")
    sheet.save(path)
    print("contact sheet:", path)


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    out_dir = sys.argv[1]
    os.makedirs(out_dir, exist_ok=True)
    check_regenerates(out_dir)
    rows = read_tsv()
    check_font(rows)
    check_fontconfig()
    render_sheet(rows, out_dir)
    print(f"{len(rows)} signs checked, {len(FAILURES)} failures")
    return 1 if FAILURES else 0


if __name__ == "__main__":
    sys.exit(main())
