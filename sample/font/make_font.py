#!/usr/bin/python3
"""Builds NomraGeo.ttf, the marker font of the sample library, and its glyph tables.

Every sign is drawn here from simple geometry (strokes, discs, polygons), merged
into clean outlines and written as a TrueType font with a symbol character map
(codes U+F020..U+F0FF, the byte code plus 0xF000).

Layout of a sign: every glyph advances the full em (2048 units) and the marker
point is at the middle of the advance on the baseline, (1024, 0).  The cell
(usWinAscent + usWinDescent) is the em, split evenly above and below the
baseline, so a marker drawn with its cell centred on a point sits on that point.

Usage:
    make_font.py                write sample/fonts/NomraGeo.ttf and
                                sample/font/glyphs.md, sample/font/glyphs.tsv
    make_font.py --out-dir DIR  write all three files into DIR
"""

import argparse
import math
import os
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import newTable
from fontTools.ttLib.tables._c_m_a_p import cmap_classes
from fontTools.ttLib.tables._n_a_m_e import NameRecord
from shapely.affinity import rotate, scale, translate
from shapely.geometry import LineString, MultiPolygon, Point, Polygon
from shapely.geometry.polygon import orient
from shapely.ops import unary_union

FAMILY = "NomraGeo"          # face names of markers hold at most 8 characters
VERSION = "1.000"
UPEM = 2048
HALF = UPEM // 2             # marker point: x = HALF on the baseline
# 2024-01-01 00:00:00 in seconds since 1904-01-01: a fixed stamp keeps the
# output byte-identical between runs.
TIMESTAMP = 3786825600

STROKE = 110                 # main line width of the large signs
THIN = 90                    # line width of small signs and inner details
STRIKE = 820                 # half length of a strike or axis line
ARC_STEPS = 16               # shapely segments per quarter circle

FLAT, ROUND, SQUARE = 2, 1, 3       # shapely cap styles
MITRE = 2                           # shapely join style


# ---------------------------------------------------------------- primitives

def stroke(points, width=STROKE, cap=FLAT, join=MITRE):
    """A polyline drawn with the given width."""
    return LineString(points).buffer(width / 2, resolution=ARC_STEPS,
                                     cap_style=cap, join_style=join,
                                     mitre_limit=3.0)


def seg(x0, y0, x1, y1, width=STROKE, cap=FLAT):
    return stroke([(x0, y0), (x1, y1)], width, cap)


def disc(r, x=0, y=0):
    return Point(x, y).buffer(r, resolution=ARC_STEPS)


def ring(r, width=STROKE, x=0, y=0):
    """A circle line of mean radius r."""
    return disc(r + width / 2, x, y).difference(disc(r - width / 2, x, y))


def poly(points):
    return Polygon(points)


def outline(points, width=STROKE, join=MITRE):
    """A closed polygon drawn as a line of the given width, centred on its edges."""
    shape = Polygon(points)
    outer = shape.buffer(width / 2, resolution=ARC_STEPS, join_style=join,
                         mitre_limit=5.0)
    inner = shape.buffer(-width / 2, resolution=ARC_STEPS, join_style=join,
                         mitre_limit=5.0)
    return outer.difference(inner)


def arc_points(r, a0, a1, x=0, y=0, steps=None):
    """Points on a circle arc from angle a0 to a1 (degrees, counter-clockwise)."""
    if steps is None:
        steps = max(4, int(abs(a1 - a0) / 90 * ARC_STEPS))
    return [(x + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             y + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps)))
            for i in range(steps + 1)]


def regular(n, r, start=90, x=0, y=0):
    """Vertices of a regular n-gon of circumradius r."""
    return [(x + r * math.cos(math.radians(start + 360 * i / n)),
             y + r * math.sin(math.radians(start + 360 * i / n)))
            for i in range(n)]


def star_points(n, r_out, r_in, start=90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(start + 180 * i / n)
        pts.append((r * math.cos(a), r * math.sin(a)))
    return pts


def union(*parts):
    return unary_union(list(parts))


def head(tip_x, tip_y, angle, length=330, width=300):
    """A filled arrowhead with its tip at (tip_x, tip_y) pointing at angle (degrees)."""
    a = math.radians(angle)
    ux, uy = math.cos(a), math.sin(a)
    bx, by = tip_x - ux * length, tip_y - uy * length
    px, py = -uy * width / 2, ux * width / 2
    return poly([(tip_x, tip_y), (bx + px, by + py), (bx - px, by - py)])


def arrow(x0, y0, x1, y1, width=STROKE, head_len=330, head_w=300):
    """A shaft from (x0, y0) ending in a filled head at (x1, y1)."""
    a = math.degrees(math.atan2(y1 - y0, x1 - x0))
    d = math.hypot(x1 - x0, y1 - y0)
    k = (d - head_len * 0.8) / d
    shaft = seg(x0, y0, x0 + (x1 - x0) * k, y0 + (y1 - y0) * k, width)
    return union(shaft, head(x1, y1, a, head_len, head_w))


def centred(shape):
    """Moves the shape so that its bounding box is centred on the origin."""
    x0, y0, x1, y1 = shape.bounds
    return translate(shape, -(x0 + x1) / 2, -(y0 + y1) / 2)


def centred_x(shape):
    x0, _, x1, _ = shape.bounds
    return translate(shape, -(x0 + x1) / 2, 0)


# ------------------------------------------------------------- planar signs

def strike_line(half=STRIKE):
    return seg(-half, 0, half, 0)


def g_bedding():
    return union(strike_line(), seg(0, 0, 0, -420))


def g_bedding_overturned():
    hook = stroke([(0, 0), (0, -300)] + arc_points(150, 180, 360, 150, -300)
                  + [(300, -170)], STROKE, FLAT, ROUND)
    return union(strike_line(), hook)


def g_bedding_vertical():
    return union(strike_line(), seg(0, -380, 0, 380))


def g_bedding_horizontal():
    r = 560
    return union(ring(r), seg(-r, 0, r, 0), seg(0, -r, 0, r))


def g_bedding_approx():
    dashes = [seg(a, 0, b, 0) for a, b in ((-820, -520), (-300, 300), (520, 820))]
    return union(*dashes, seg(0, 0, 0, -420))


def triangle_tick(down=True, filled=True, base=190, depth=460):
    s = -1 if down else 1
    pts = [(-base, 0), (base, 0), (0, s * depth)]
    if filled:
        return poly(pts)
    # a hollow tick: an outline whose top edge lies in the strike line
    return outline([(-base, -s * STROKE / 2), (base, -s * STROKE / 2),
                    (0, s * depth)], THIN)


def g_foliation():
    return union(strike_line(), triangle_tick())


def g_foliation_vertical():
    return union(strike_line(), triangle_tick(True), triangle_tick(False))


def g_foliation_horizontal():
    arm = 520
    return union(seg(-arm, 0, arm, 0), seg(0, -arm, 0, arm), disc(220))


def g_cleavage():
    return union(strike_line(), triangle_tick(True, False, 230, 520))


def g_joint():
    return union(strike_line(), seg(0, 0, 0, -400), seg(-170, -400, 170, -400))


def g_joint_vertical():
    return union(strike_line(), seg(0, -400, 0, 400),
                 seg(-170, -400, 170, -400), seg(-170, 400, 170, 400))


# ------------------------------------------------------------- linear signs

def g_lineation():
    # A head large enough to read at the list's size.
    return centred(arrow(-STRIKE, 0, STRIKE, 0, STROKE, 520, 460))


def g_lineation_horizontal():
    shaft = seg(-STRIKE + 260, 0, STRIKE - 260, 0)
    return union(shaft, head(STRIKE, 0, 0), head(-STRIKE, 0, 180))


def fold(outward, plunge=False):
    parts = [strike_line() if not plunge else
             union(seg(-STRIKE, 0, STRIKE - 260, 0), head(STRIKE, 0, 0))]
    reach = 620
    for s in (1, -1):
        if outward:
            parts.append(arrow(0, 0, 0, s * reach, STROKE, 330, 340))
        else:
            parts.append(arrow(0, s * reach, 0, s * STROKE / 2, STROKE, 330, 340))
    return union(*parts)


def g_anticline():
    return fold(True)


def g_syncline():
    return fold(False)


def g_anticline_plunging():
    return fold(True, True)


def g_syncline_plunging():
    return fold(False, True)


# ------------------------------------------------ fault marks on a line (y = 0)

def g_thrust_tooth():
    return poly([(-280, 0), (280, 0), (0, 420)])


def g_thrust_tooth_hollow():
    return outline([(-280 + 40, STROKE / 2 - 10), (280 - 40, STROKE / 2 - 10),
                    (0, 420)], THIN)


def g_normal_tick_ball():
    return union(seg(0, 0, 0, 330), disc(130, 0, 400))


def g_fault_dip_arrow():
    return arrow(0, 0, 0, 560, STROKE, 260, 260)


def g_strike_slip():
    y = 260
    shaft = seg(-560, y, 560 - 200, y)
    barb = poly([(560, y - STROKE / 2), (560 - 330, y - STROKE / 2),
                 (560 - 330, y + 220)])
    return union(shaft, barb)


def g_detachment():
    return poly(arc_points(260, 0, 180))


def g_fault_tick():
    return seg(0, 0, 0, 420)


# ------------------------------------------------------------ point features

def g_borehole():
    return union(ring(420), disc(130))


def g_well():
    return union(ring(460), ring(220, THIN))


def square(side):
    h = side / 2
    return [(-h, -h), (h, -h), (h, h), (-h, h)]


def g_sample():
    return union(outline(square(700)), disc(120))


def g_spring():
    wave = []
    for i in range(41):
        t = i / 40
        wave.append((180 + 640 * t, 90 * math.sin(t * 2 * math.pi)))
    return union(disc(210), stroke(wave, THIN, ROUND))


def g_mine_shaft():
    h = 380
    return union(outline(square(760)), poly([(-h, -h), (h, -h), (-h, h)]))


def g_adit():
    r = 330
    arch = stroke([(-r, -260)] + arc_points(r, 180, 0, 0, 60) + [(r, -260)],
                  STROKE, FLAT)
    ground = seg(-620, -260 - STROKE / 2 + STROKE / 2, 620, -260)
    return centred(union(arch, ground, disc(110, 0, 0)))


def g_quarry():
    r = 600
    rim_y = 260
    bowl = stroke(arc_points(r, 180, 360, 0, rim_y), STROKE, FLAT)
    rim = seg(-r - STROKE / 2, rim_y, r + STROKE / 2, rim_y)
    parts = [bowl, rim]
    for a in (215, 250, 290, 325):
        c, s_ = math.cos(math.radians(a)), math.sin(math.radians(a))
        parts.append(seg(r * c, rim_y + r * s_, (r - 240) * c, rim_y + (r - 240) * s_, THIN))
    return centred(union(*parts))


def g_mine():
    parts = []
    for a in (45, -45):
        bar = seg(0, -600, 0, 500)
        top = seg(-230, 500, 230, 500, 150)
        parts.append(rotate(union(bar, top), a, origin=(0, 0)))
    return centred(union(*parts))


def g_prospect_pit():
    h = 350 - STROKE / 2
    return union(outline(square(700)), seg(-h, -h, h, h, THIN), seg(-h, h, h, -h, THIN))


def g_trench():
    return outline([(-760, -170), (760, -170), (760, 170), (-760, 170)])


# ------------------------------------------------------------ ore occurrences

DIAMOND = [(0, -560), (560, 0), (0, 560), (-560, 0)]


def triangle(r):
    return regular(3, r)


def g_ore_square():
    return poly(square(760))


def g_ore_square_hollow():
    return outline(square(760))


def g_ore_diamond():
    return poly(DIAMOND)


def g_ore_diamond_hollow():
    return outline(DIAMOND)


def g_ore_triangle():
    return centred(poly(triangle(560)))


def g_ore_triangle_hollow():
    return centred(outline(triangle(560)))


def g_ore_circle_half():
    left = poly(arc_points(420, 90, 270))
    return union(ring(420), left)


def g_ore_square_half():
    h = 380
    return union(outline(square(760)), poly([(-h, 0), (h, 0), (h, h), (-h, h)]))


# -------------------------------------------------------------------- fossils

def g_fossil_shell():
    hinge = (0, -420)
    r = 880
    rim = arc_points(r, 40, 140, hinge[0], hinge[1], 24)
    body = outline([hinge] + rim, THIN, join=ROUND)
    ribs = [seg(hinge[0], hinge[1], hinge[0] + r * 0.92 * math.cos(math.radians(a)),
                hinge[1] + r * 0.92 * math.sin(math.radians(a)), 70)
            for a in (65, 90, 115)]
    ears = seg(-260, -420, 260, -420, THIN)
    return centred(union(body, *ribs, ears))


def g_ammonite():
    pts = []
    turns = 2.5
    r0, r1 = 100, 560
    steps = 240
    for i in range(steps + 1):
        t = i / steps
        a = 2 * math.pi * turns * t
        r = r0 + (r1 - r0) * t
        pts.append((r * math.cos(a), r * math.sin(a)))
    spiral = stroke(pts, THIN, ROUND, ROUND)
    return union(spiral, ring(r1, THIN), disc(90))


def g_fossil_plant():
    stem = seg(0, -640, 0, 600, THIN, ROUND)
    leaves = []
    for y in (-260, 40, 340):
        leaves.append(seg(0, y, -300, y + 260, THIN, ROUND))
        leaves.append(seg(0, y, 300, y + 260, THIN, ROUND))
    return centred(union(stem, *leaves))


# ----------------------------------------------------------------- landforms

def g_volcano():
    cone = poly([(-600, -420), (600, -420), (190, 330), (-190, 330)])
    crater = poly([(-120, 331), (120, 331), (0, 200)])
    rays = [seg(0, 450, 0, 700, THIN), seg(-200, 430, -330, 640, THIN),
            seg(200, 430, 330, 640, THIN)]
    return centred(union(cone.difference(crater), *rays))


def g_sinkhole():
    r = 480
    parts = [ring(r)]
    for i in range(8):
        a = 22.5 + 45 * i
        tooth = poly([(r, -75), (r, 75), (r - 230, 0)])
        parts.append(rotate(tooth, a, origin=(0, 0)))
    return union(*parts)


def g_erratic():
    pts = [(-560, -300), (-200, -420), (360, -360), (600, -40), (380, 330),
           (-60, 420), (-480, 180)]
    return centred(union(outline(pts, STROKE, join=ROUND), disc(110, -40, -20)))


def g_triangulation():
    tri = outline(triangle(600))
    return union(translate(tri, 0, -75), disc(110))


# -------------------------------------------------------------------- arrows

def g_arrow():
    return centred(arrow(-760, 0, 760, 0, STROKE, 420, 380))


def g_arrow_open():
    tip = 760
    return centred(union(seg(-760, 0, tip - 40, 0),
                         stroke([(tip - 330, 300), (tip, 0), (tip - 330, -300)],
                                STROKE, FLAT)))


def g_arrow_double():
    return union(seg(-760 + 300, 0, 760 - 300, 0), head(760, 0, 0, 420, 380),
                 head(-760, 0, 180, 420, 380))


def g_arrow_half():
    shaft = seg(-760, 0, 760 - 300, 0)
    barb = poly([(760, -STROKE / 2), (760 - 420, -STROKE / 2), (760 - 420, 260)])
    return centred(union(shaft, barb))


# ---------------------------------------------------- elements of marker fills

SMALL = 360


def g_dot():
    return disc(SMALL * 0.8)


def g_circle():
    return ring(SMALL * 0.8 - THIN / 2, THIN)


def g_square():
    return poly(square(SMALL * 1.5))


def g_square_hollow():
    return outline(square(SMALL * 1.5 - THIN), THIN)


def g_triangle():
    return centred(poly(triangle(SMALL * 1.1)))


def g_triangle_hollow():
    return centred(outline(triangle(SMALL * 1.1 - THIN), THIN))


def g_star():
    return centred(poly(star_points(5, SMALL * 1.1, SMALL * 0.45)))


def g_star_hollow():
    return centred(outline(star_points(5, SMALL * 1.1 - 40, SMALL * 0.45 - 20), THIN - 20))


def g_diamond():
    s = SMALL
    return poly([(0, -s), (s, 0), (0, s), (-s, 0)])


def g_diamond_hollow():
    s = SMALL - THIN / 2
    return outline([(0, -s), (s, 0), (0, s), (-s, 0)], THIN)


def g_plus():
    return union(seg(-SMALL, 0, SMALL, 0, THIN), seg(0, -SMALL, 0, SMALL, THIN))


def g_cross():
    s = SMALL * 0.75
    return union(seg(-s, -s, s, s, THIN), seg(-s, s, s, -s, THIN))


def g_vee():
    s = SMALL
    return centred(stroke([(-s * 0.8, s), (0, -s), (s * 0.8, s)], THIN, FLAT))


def g_dash():
    return seg(-SMALL, 0, SMALL, 0, THIN)


def g_wave():
    pts = [(-SMALL + 2 * SMALL * i / 40,
            SMALL * 0.35 * math.sin(2 * math.pi * i / 40)) for i in range(41)]
    return stroke(pts, THIN, ROUND, ROUND)


# ------------------------------------------- elements of line templates (y = 0)

def g_line_dash():
    return seg(-300, 0, 300, 0, THIN)


def g_line_tooth():
    return poly([(-200, 0), (200, 0), (0, 320)])


def g_line_tick():
    return seg(0, 0, 0, 340, THIN)


def g_line_tooth_hollow():
    return outline([(-200 + 30, THIN / 2 - 10), (200 - 30, THIN / 2 - 10), (0, 330)], 70)


def g_line_half_disc():
    return poly(arc_points(200, 0, 180))


def g_line_dot():
    return disc(110)


def g_line_square():
    return poly([(-140, 0), (140, 0), (140, 280), (-140, 280)])


def g_line_tick_ball():
    return union(seg(0, 0, 0, 240, THIN), disc(95, 0, 300))


def g_line_end_ball():
    return union(seg(0, 0, 0, 400, STROKE + 30), disc(170, 0, 520))


def g_line_arrow_head():
    # The tip lies just past the marker point, so that the head ends where
    # the line ends.
    return head(30, 0, 0, 420, 380)


def g_line_anticline():
    return union(*(arrow(0, 0, 0, s * 620, STROKE, 330, 340) for s in (1, -1)))


def g_line_syncline():
    return union(*(arrow(0, s * 620, 0, s * STROKE / 2, STROKE, 330, 340) for s in (1, -1)))


def g_line_strike_slip_pair():
    upper = translate(scale(g_strike_slip(), 0.75, 0.75, origin=(0, 0)), 440, 0)
    return union(upper, rotate(upper, 180, origin=(0, 0)))


# ------------------------------------------------------------------ the table

# code, key, Russian name, English name, description, anchor, drawing.
# Anchors: "point" - the marker point is a designed spot of the sign (the middle
# of a strike or axis line); "centre" - the sign's box is centred on the point;
# "line" - the sign stands on the line through the point (y = 0), centred along it;
# "beside" - the sign lies on one side of that line, centred along it.
GLYPHS = [
    (0x21, "bedding", "Элементы залегания слоёв", "Bedding strike and dip",
     "Long strike line with a short dip tick from its middle; at angle 0 the strike is horizontal and the dip points down.",
     "point", g_bedding),
    (0x22, "bedding_overturned", "Опрокинутое залегание слоёв", "Overturned bedding",
     "Strike line with a dip tick bent back into a hook.", "point", g_bedding_overturned),
    (0x23, "bedding_vertical", "Вертикальное залегание слоёв", "Vertical bedding",
     "Strike line crossed in its middle by a short bar to both sides.", "point", g_bedding_vertical),
    (0x24, "bedding_horizontal", "Горизонтальное залегание слоёв", "Horizontal bedding",
     "Cross inside a circle.", "centre", g_bedding_horizontal),
    (0x25, "bedding_approx", "Приблизительные элементы залегания", "Approximate bedding",
     "Dashed strike line with a dip tick.", "point", g_bedding_approx),
    (0x26, "foliation", "Элементы залегания сланцеватости", "Foliation strike and dip",
     "Strike line with a filled triangular dip tick.", "point", g_foliation),
    (0x27, "foliation_vertical", "Вертикальная сланцеватость", "Vertical foliation",
     "Strike line with filled triangles on both sides.", "point", g_foliation_vertical),
    (0x28, "foliation_horizontal", "Горизонтальная сланцеватость", "Horizontal foliation",
     "Cross with a filled disc at its centre.", "centre", g_foliation_horizontal),
    (0x29, "cleavage", "Кливаж", "Cleavage",
     "Strike line with a hollow triangular dip tick.", "point", g_cleavage),
    (0x2A, "joint", "Трещиноватость", "Joint",
     "Strike line with a dip tick ending in a crossbar.", "point", g_joint),
    (0x2B, "joint_vertical", "Вертикальная трещиноватость", "Vertical joint",
     "Strike line with crossbar ticks on both sides.", "point", g_joint_vertical),
    (0x2C, "lineation", "Линейность", "Lineation",
     "Arrow along the plunge direction, centred on the point.", "centre", g_lineation),
    (0x2D, "lineation_horizontal", "Горизонтальная линейность", "Horizontal lineation",
     "Line with arrowheads at both ends.", "centre", g_lineation_horizontal),
    (0x2E, "anticline", "Ось антиклинали", "Anticline axis",
     "Axis line with two arrows pointing away from it.", "point", g_anticline),
    (0x2F, "syncline", "Ось синклинали", "Syncline axis",
     "Axis line with two arrows pointing towards it.", "point", g_syncline),
    (0x30, "anticline_plunging", "Погружающаяся ось антиклинали", "Plunging anticline",
     "Anticline axis with an arrowhead at the plunge end.", "point", g_anticline_plunging),
    (0x31, "syncline_plunging", "Погружающаяся ось синклинали", "Plunging syncline",
     "Syncline axis with an arrowhead at the plunge end.", "point", g_syncline_plunging),
    (0x40, "thrust_tooth", "Зубец надвига", "Thrust tooth",
     "Filled triangle standing on the line, on the side of the upper plate.", "line", g_thrust_tooth),
    (0x41, "thrust_tooth_hollow", "Зубец предполагаемого надвига", "Inferred thrust tooth",
     "Hollow triangle standing on the line.", "line", g_thrust_tooth_hollow),
    (0x42, "normal_tick_ball", "Штрих сброса с кружком", "Normal fault ball and bar",
     "Short tick with a ball, on the downthrown side.", "line", g_normal_tick_ball),
    (0x43, "fault_dip_arrow", "Стрелка падения сместителя", "Fault dip arrow",
     "Arrow from the line towards the dip of the fault plane.", "line", g_fault_dip_arrow),
    (0x44, "strike_slip", "Полустрелка сдвига", "Strike-slip half arrow",
     "Half arrow beside the line showing the movement of its side.", "beside", g_strike_slip),
    (0x45, "detachment", "Полукруг срыва", "Detachment half disc",
     "Filled half disc standing on the line.", "line", g_detachment),
    (0x46, "fault_tick", "Штрих разлома", "Fault tick",
     "Plain tick across the line on one side.", "line", g_fault_tick),
    (0x50, "borehole", "Скважина", "Borehole",
     "Circle with a dot at its centre.", "centre", g_borehole),
    (0x51, "well", "Колодец", "Well", "Two concentric circles.", "centre", g_well),
    (0x52, "sample", "Точка отбора пробы", "Sampling point",
     "Hollow square with a dot at its centre.", "centre", g_sample),
    (0x53, "spring", "Источник", "Spring",
     "Filled disc on the point with a wavy outflow to the right.", "point", g_spring),
    (0x54, "mine_shaft", "Шахта", "Mine shaft",
     "Square cut along its diagonal, one half filled.", "centre", g_mine_shaft),
    (0x55, "adit", "Штольня", "Adit",
     "Portal arch on a ground line with a dot for the opening.", "centre", g_adit),
    (0x56, "quarry", "Карьер", "Quarry",
     "Pit in section: a bowl under its rim line with short ticks pointing inwards.", "centre", g_quarry),
    (0x57, "mine", "Рудник", "Mine",
     "Two crossed hammers.", "centre", g_mine),
    (0x58, "prospect_pit", "Шурф", "Prospect pit",
     "Square with both diagonals.", "centre", g_prospect_pit),
    (0x59, "trench", "Канава", "Trench",
     "Long narrow rectangle, laid along the trench.", "centre", g_trench),
    (0x60, "ore_square", "Рудопроявление (квадрат)", "Ore occurrence, square",
     "Filled square.", "centre", g_ore_square),
    (0x61, "ore_square_hollow", "Рудопроявление (полый квадрат)", "Ore occurrence, hollow square",
     "Hollow square.", "centre", g_ore_square_hollow),
    (0x62, "ore_diamond", "Рудопроявление (ромб)", "Ore occurrence, diamond",
     "Filled diamond.", "centre", g_ore_diamond),
    (0x63, "ore_diamond_hollow", "Рудопроявление (полый ромб)", "Ore occurrence, hollow diamond",
     "Hollow diamond.", "centre", g_ore_diamond_hollow),
    (0x64, "ore_triangle", "Рудопроявление (треугольник)", "Ore occurrence, triangle",
     "Filled triangle, apex up.", "centre", g_ore_triangle),
    (0x65, "ore_triangle_hollow", "Рудопроявление (полый треугольник)", "Ore occurrence, hollow triangle",
     "Hollow triangle, apex up.", "centre", g_ore_triangle_hollow),
    (0x66, "ore_circle_half", "Месторождение (полузалитый круг)", "Ore deposit, half-filled circle",
     "Circle with its left half filled.", "centre", g_ore_circle_half),
    (0x67, "ore_square_half", "Месторождение (полузалитый квадрат)", "Ore deposit, half-filled square",
     "Square with its upper half filled.", "centre", g_ore_square_half),
    (0x68, "fossil_shell", "Фауна (раковина)", "Fossil shell",
     "Fan-shaped bivalve shell with ribs.", "centre", g_fossil_shell),
    (0x69, "ammonite", "Аммонит", "Ammonite",
     "Spiral inside a circle.", "centre", g_ammonite),
    (0x6A, "fossil_plant", "Флора (отпечатки растений)", "Fossil plant",
     "Stem with three pairs of leaves.", "centre", g_fossil_plant),
    (0x70, "volcano", "Вулкан", "Volcano",
     "Filled cone with a crater notch and three rays above.", "centre", g_volcano),
    (0x71, "sinkhole", "Карстовая воронка", "Sinkhole",
     "Circle with small teeth pointing inwards.", "centre", g_sinkhole),
    (0x72, "erratic", "Эрратический валун", "Glacial erratic",
     "Irregular boulder outline with a dot.", "centre", g_erratic),
    (0x73, "triangulation", "Пункт триангуляции", "Triangulation point",
     "Hollow triangle with a dot on the point.", "point", g_triangulation),
    (0x78, "arrow", "Стрелка", "Arrow",
     "Arrow with a filled head, pointing right.", "centre", g_arrow),
    (0x79, "arrow_open", "Стрелка открытая", "Open arrow",
     "Arrow with an open head, pointing right.", "centre", g_arrow_open),
    (0x7A, "arrow_double", "Двойная стрелка", "Double arrow",
     "Line with filled heads at both ends.", "centre", g_arrow_double),
    (0x7B, "arrow_half", "Полустрелка", "Half arrow",
     "Arrow with a one-sided barb, pointing right.", "centre", g_arrow_half),
    (0xC0, "dot", "Точка", "Dot", "Small filled circle.", "centre", g_dot),
    (0xC1, "circle", "Кружок", "Circle", "Small hollow circle.", "centre", g_circle),
    (0xC2, "square", "Квадратик", "Square", "Small filled square.", "centre", g_square),
    (0xC3, "square_hollow", "Полый квадратик", "Hollow square",
     "Small hollow square.", "centre", g_square_hollow),
    (0xC4, "triangle", "Треугольник", "Triangle",
     "Small filled triangle.", "centre", g_triangle),
    (0xC5, "triangle_hollow", "Полый треугольник", "Hollow triangle",
     "Small hollow triangle.", "centre", g_triangle_hollow),
    (0xC6, "star", "Звёздочка", "Star", "Small filled five-pointed star.", "centre", g_star),
    (0xC7, "star_hollow", "Полая звёздочка", "Hollow star",
     "Small hollow five-pointed star.", "centre", g_star_hollow),
    (0xC8, "diamond", "Ромбик", "Diamond", "Small filled diamond.", "centre", g_diamond),
    (0xC9, "diamond_hollow", "Полый ромбик", "Hollow diamond",
     "Small hollow diamond.", "centre", g_diamond_hollow),
    (0xCA, "plus", "Крестик прямой", "Plus", "Small upright cross.", "centre", g_plus),
    (0xCB, "cross", "Крестик косой", "Diagonal cross", "Small diagonal cross.", "centre", g_cross),
    (0xCC, "vee", "Галочка", "Vee", "Small V, as in fills of volcanic rocks.", "centre", g_vee),
    (0xCD, "dash", "Чёрточка", "Dash", "Small horizontal bar.", "centre", g_dash),
    (0xCE, "wave", "Волнистая чёрточка", "Wave", "Small wavy bar.", "centre", g_wave),
    (0xD0, "line_dash", "Штрих линии", "Line dash",
     "Short bar along the line.", "line", g_line_dash),
    (0xD1, "line_tooth", "Зубчик", "Line tooth",
     "Small filled triangle standing on the line.", "line", g_line_tooth),
    (0xD2, "line_tick", "Штрих поперечный", "Line tick",
     "Small tick across the line on one side.", "line", g_line_tick),
    (0xD3, "line_tooth_hollow", "Полый зубчик", "Hollow line tooth",
     "Small hollow triangle standing on the line.", "line", g_line_tooth_hollow),
    (0xD4, "line_half_disc", "Полукружок", "Line half disc",
     "Small filled half disc standing on the line.", "line", g_line_half_disc),
    (0xD5, "line_dot", "Точка линии", "Line dot", "Small dot on the line.", "line", g_line_dot),
    (0xD6, "line_square", "Квадратный зубчик", "Line square",
     "Small filled square standing on the line.", "line", g_line_square),
    (0xD7, "line_tick_ball", "Штрих с кружком", "Line tick with ball",
     "Small tick with a ball on one side of the line.", "line", g_line_tick_ball),
    (0xD8, "line_end_ball", "Концевой штрих с кружком", "End tick with ball",
     "Bold tick with a large ball, to mark the ends of a line.", "line", g_line_end_ball),
    (0xD9, "line_arrow_head", "Концевая стрелка", "Line arrowhead",
     "Filled arrowhead pointing along the line, its tip on the marker point, for the end of a line.",
     "point", g_line_arrow_head),
    (0xDA, "line_anticline", "Стрелки антиклинали", "Anticline arrows",
     "Two arrows pointing away from the line, without an axis line of their own.", "line", g_line_anticline),
    (0xDB, "line_syncline", "Стрелки синклинали", "Syncline arrows",
     "Two arrows pointing towards the line, without an axis line of their own.", "line", g_line_syncline),
    (0xDC, "line_strike_slip_pair", "Пара полустрелок сдвига", "Strike-slip half arrows",
     "Two half arrows on both sides of the line, pointing the opposite ways.", "line",
     g_line_strike_slip_pair),
]


# ---------------------------------------------------------- outline assembly

def polygons(shape):
    if isinstance(shape, Polygon):
        return [shape]
    if isinstance(shape, MultiPolygon):
        return list(shape.geoms)
    # a collection left by a union: keep its areas only
    return [g for g in getattr(shape, "geoms", []) if isinstance(g, Polygon)]


def rounded_ring(coords):
    """Integer points of a ring without repeats and without straight-through points."""
    pts = []
    for x, y in coords[:-1]:
        p = (int(round(x)), int(round(y)))
        if not pts or pts[-1] != p:
            pts.append(p)
    while len(pts) > 1 and pts[0] == pts[-1]:
        pts.pop()
    changed = True
    while changed and len(pts) > 3:
        changed = False
        for i in range(len(pts)):
            a, b, c = pts[i - 1], pts[i], pts[(i + 1) % len(pts)]
            cross = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0])
            if cross == 0:
                del pts[i]
                changed = True
                break
    return pts


def signed_area(pts):
    return sum(pts[i - 1][0] * pts[i][1] - pts[i][0] * pts[i - 1][1]
               for i in range(len(pts))) / 2


def contours(key, shape):
    """TrueType contours of a shape: outer rings clockwise, holes counter-clockwise."""
    result = []
    for p in polygons(shape):
        p = orient(p, sign=-1.0)
        rings = [(p.exterior.coords, -1)] + [(r.coords, 1) for r in p.interiors]
        rounded = []
        for coords, want in rings:
            pts = rounded_ring(list(coords))
            if len(pts) < 3:
                raise SystemExit(f"{key}: degenerate contour")
            if (signed_area(pts) > 0) != (want > 0):
                raise SystemExit(f"{key}: contour direction lost in rounding")
            rounded.append(pts)
        check = Polygon(rounded[0], rounded[1:])
        if not check.is_valid:
            raise SystemExit(f"{key}: outline is not clean after rounding")
        result.extend(rounded)
    return result


def draw_glyph(key, shape):
    shape = translate(shape, HALF, 0)
    x0, y0, x1, y1 = shape.bounds
    if x0 < 0 or x1 > UPEM or y0 < -HALF or y1 > HALF:
        raise SystemExit(f"{key}: sign leaves the em square {shape.bounds}")
    pen = TTGlyphPen(None)
    for pts in contours(key, shape):
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


def notdef_glyph():
    pen = TTGlyphPen(None)
    for pts in ([(224, -800), (224, 800), (1824, 800), (1824, -800)],
                [(334, -690), (1714, -690), (1714, 690), (334, 690)]):
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        pen.closePath()
    return pen.glyph()


def empty_glyph():
    return TTGlyphPen(None).glyph()


# ------------------------------------------------------------------ the font

def symbol_cmap(mapping):
    table = newTable("cmap")
    table.tableVersion = 0
    sub = cmap_classes[4](4)
    sub.platformID, sub.platEncID, sub.language = 3, 0, 0
    sub.cmap = dict(mapping)
    table.tables = [sub]
    return table


def name_table(font):
    strings = {
        0: "Signs drawn for the Nomra sample library.",
        1: FAMILY,
        2: "Regular",
        3: f"{FAMILY} Regular {VERSION}",
        4: FAMILY,
        5: f"Version {VERSION}",
        6: FAMILY,
        10: "Geological map signs: bedding, folds, faults, workings, ore, fossils, fill and line elements.",
    }
    table = newTable("name")
    table.names = []
    for name_id, text in sorted(strings.items()):
        for platform, encoding, language in ((1, 0, 0), (3, 0, 0x409)):
            rec = NameRecord()
            rec.nameID, rec.platformID = name_id, platform
            rec.platEncID, rec.langID = encoding, language
            rec.string = text
            table.names.append(rec)
    table.names.sort()
    return table


def build_font(path):
    order = [".notdef", "space"] + [g[1] for g in GLYPHS]
    glyphs = {".notdef": notdef_glyph(), "space": empty_glyph()}
    for code, key, _ru, _en, _desc, _anchor, draw in GLYPHS:
        glyphs[key] = draw_glyph(key, draw())
    mapping = {0xF020: "space"}
    mapping.update({0xF000 + g[0]: g[1] for g in GLYPHS})

    fb = FontBuilder(UPEM, isTTF=True)
    fb.updateHead(created=TIMESTAMP, modified=TIMESTAMP, fontRevision=float(VERSION),
                  flags=0x0009, lowestRecPPEM=8)
    fb.setupGlyphOrder(order)
    fb.font["cmap"] = symbol_cmap(mapping)
    fb.setupGlyf(glyphs)
    glyf = fb.font["glyf"]
    fb.setupHorizontalMetrics({n: (UPEM, getattr(glyf[n], "xMin", 0)) for n in order})
    fb.setupHorizontalHeader(ascent=HALF, descent=-HALF, lineGap=0)
    fb.font["name"] = name_table(fb.font)
    fb.setupOS2(
        version=4, achVendID="NOMR", usWeightClass=400, usWidthClass=5, fsType=0,
        fsSelection=0x00C0,               # regular, typographic metrics in use
        sTypoAscender=HALF, sTypoDescender=-HALF, sTypoLineGap=0,
        usWinAscent=HALF, usWinDescent=HALF,
        sxHeight=0, sCapHeight=0, usDefaultChar=0, usBreakChar=0x20, usMaxContext=0,
        usFirstCharIndex=min(mapping), usLastCharIndex=max(mapping),
        ulUnicodeRange1=0, ulUnicodeRange2=1 << 28,   # private use area
        ulUnicodeRange3=0, ulUnicodeRange4=0,
        ulCodePageRange1=1 << 31, ulCodePageRange2=0,  # symbol character set
        panose=panose_symbol(),
    )
    fb.setupPost(formatType=2.0, isFixedPitch=1, underlinePosition=-200,
                 underlineThickness=100)
    fb.font.save(path)


def panose_symbol():
    from fontTools.ttLib.tables.O_S_2f_2 import Panose
    p = Panose()
    for field in ("bSerifStyle", "bWeight", "bProportion", "bContrast", "bStrokeVariation",
                  "bArmStyle", "bLetterForm", "bMidline", "bXHeight"):
        setattr(p, field, 0)
    p.bFamilyType = 5        # Latin symbol
    p.bWeight = 5
    return p


# ---------------------------------------------------------------- the tables

def write_tsv(path):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write("code\tkey\tname_ru\n")
        for code, key, ru, *_ in GLYPHS:
            f.write(f"{code:02X}\t{key}\t{ru}\n")


def write_md(path):
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(f"# {FAMILY}: signs of the sample library\n\n")
        f.write(f"TrueType face `{FAMILY}` (file `sample/fonts/{FAMILY}.ttf`), made by "
                "`sample/font/make_font.py`. Codes are byte codes of a symbol font: the "
                "character map holds them at U+F000 plus the code. Every glyph is one em "
                "wide; its marker point is the middle of the advance on the baseline, and "
                "the cell (ascent plus descent) is the em, half above and half below the "
                "baseline.\n\n")
        f.write("Anchor: `point` - the point is a designed spot of the sign (the middle of "
                "a strike or axis line, the spring's head, the triangle's dot); `centre` - the "
                "sign's box is centred on the point; `line` - the sign stands on a line "
                "running through the point along x (line template and fault marks), centred "
                "along it; `beside` - the sign lies beside that line, centred along it. Oriented signs are drawn for angle 0: strike and axis lines run "
                "along x, dip ticks point down, arrows point right.\n\n")
        f.write("| code | key | name (ru) | name (en) | anchor | description |\n")
        f.write("|---|---|---|---|---|---|\n")
        for code, key, ru, en, desc, anchor, _ in GLYPHS:
            f.write(f"| 0x{code:02X} | `{key}` | {ru} | {en} | {anchor} | {desc} |\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out-dir", help="write the font and both tables here")
    args = parser.parse_args()
    if args.out_dir:
        os.makedirs(args.out_dir, exist_ok=True)
        font_path = os.path.join(args.out_dir, FAMILY + ".ttf")
        table_dir = args.out_dir
    else:
        font_path = os.path.join(here, "..", "fonts", FAMILY + ".ttf")
        table_dir = here
        os.makedirs(os.path.dirname(font_path), exist_ok=True)
    build_font(font_path)
    write_tsv(os.path.join(table_dir, "glyphs.tsv"))
    write_md(os.path.join(table_dir, "glyphs.md"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
