#!/usr/bin/env python3
"""Builds "Dero Thin", the plug-in's display face, as an OpenType font with CFF outlines.

    make_font.py OUTFILE

Every glyph is drawn as a monoline skeleton (lines, elliptic arcs, rings and dots) that is
stroked here with round ends into closed outlines; overlapping outlines all run the same way, so
they fill as one shape under the non-zero rule that CFF rasterisers use. The face covers printable
ASCII and Latin-1 (U+00A0 to U+00FF), so any preset name shows. Time stamps are fixed, so the
output is the same on every run.
"""

import math
import sys

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.t2CharStringPen import T2CharStringPen

UPM = 1000
STROKE = 50  # a thin face that still survives at menu sizes
HW = STROKE / 2.0
CAP = 700
XH = 500
ASC = 740
DESC = -220
ARC_STEP = 6.0  # degrees between samples along arcs
SPLIT_ANGLE = 35.0  # a path turning more sharply than this is drawn as two strokes
FIXED_TIME = 3600 * 24 * 365 * 94  # head timestamps: seconds since 1904, fixed
SPACING = 40  # added to every advance, half on each side: thin strokes need air between letters
FIGURE_WIDTH = 390  # every figure, before SPACING
FIGURE_SQUEEZE = 0.69  # figure bodies against the 560-unit grid they are drawn on
SLASH_WIDTH = 230  # slash and backslash stand as steep as the condensed figures beside them


# --- skeleton primitives -------------------------------------------------------------------

class Glyph:
    def __init__(self, width):
        self.width = width
        self.paths = []  # open polylines, stroked with round ends
        self.rings = []  # (cx, cy, rx, ry): closed elliptic strokes
        self.dots = []  # (cx, cy, r)

    # Each call adds one path; coordinates may be given through a transform.
    def path(self, *pts):
        self.paths.append([tuple(map(float, p)) for p in pts])
        return self

    def line(self, x0, y0, x1, y1):
        return self.path((x0, y0), (x1, y1))

    def arc(self, cx, cy, rx, ry, a0, a1, lead=None, tail=None):
        """An arc from angle a0 to a1 (degrees, counter-clockwise positive), optionally with a
        straight lead-in from point `lead` and a straight run-out to point `tail`."""
        pts = []
        if lead is not None:
            pts.append(lead)
        pts.extend(arc_points(cx, cy, rx, ry, a0, a1))
        if tail is not None:
            pts.append(tail)
        self.paths.append(pts)
        return self

    def ring(self, cx, cy, rx, ry=None):
        self.rings.append((cx, cy, rx, rx if ry is None else ry))
        return self

    def dot(self, cx, cy, r=None):
        self.dots.append((cx, cy, HW * 1.35 if r is None else r))
        return self

    def add(self, other, dx=0.0, dy=0.0, sx=1.0, sy=None):
        """Copies another glyph's skeleton, scaled and moved (the stroke keeps its width)."""
        sy = sx if sy is None else sy
        for p in other.paths:
            self.paths.append([(dx + x * sx, dy + y * sy) for x, y in p])
        for cx, cy, rx, ry in other.rings:
            self.rings.append((dx + cx * sx, dy + cy * sy, abs(rx * sx), abs(ry * sy)))
        for cx, cy, r in other.dots:
            self.dots.append((dx + cx * sx, dy + cy * sy, r if abs(sx) >= 0.7 else r * 0.8))
        return self


def arc_points(cx, cy, rx, ry, a0, a1):
    n = max(2, int(math.ceil(abs(a1 - a0) / ARC_STEP)) + 1)
    pts = []
    for i in range(n):
        a = math.radians(a0 + (a1 - a0) * i / (n - 1))
        pts.append((cx + rx * math.cos(a), cy + ry * math.sin(a)))
    return pts


# --- stroking ------------------------------------------------------------------------------

def signed_area(poly):
    return 0.5 * sum(x0 * y1 - x1 * y0 for (x0, y0), (x1, y1) in zip(poly, poly[1:] + poly[:1]))


def oriented(poly, counter_clockwise=True):
    if (signed_area(poly) > 0) != counter_clockwise:
        poly = poly[::-1]
    return poly


def dedupe(pts, eps=1e-6):
    out = []
    for p in pts:
        if not out or abs(p[0] - out[-1][0]) > eps or abs(p[1] - out[-1][1]) > eps:
            out.append(p)
    return out


def split_sharp(pts):
    """Splits a polyline at its sharp corners; round ends then make the joins round."""
    pts = dedupe(pts)
    pieces = []
    current = [pts[0]]
    for i in range(1, len(pts)):
        current.append(pts[i])
        if i < len(pts) - 1:
            a = math.atan2(pts[i][1] - pts[i - 1][1], pts[i][0] - pts[i - 1][0])
            b = math.atan2(pts[i + 1][1] - pts[i][1], pts[i + 1][0] - pts[i][0])
            turn = abs((math.degrees(b - a) + 180.0) % 360.0 - 180.0)
            if turn > SPLIT_ANGLE:
                pieces.append(current)
                current = [pts[i]]
    pieces.append(current)
    return [p for p in pieces if len(p) >= 2]


def unit(dx, dy):
    d = math.hypot(dx, dy)
    return (dx / d, dy / d) if d > 0 else (0.0, 0.0)


def stroke_outline(pts):
    """Closed outline of a smooth polyline stroked with round ends."""
    n = len(pts)
    normals = []
    for i in range(n):
        if i == 0:
            tx, ty = unit(pts[1][0] - pts[0][0], pts[1][1] - pts[0][1])
            normals.append((-ty, tx))
        elif i == n - 1:
            tx, ty = unit(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1])
            normals.append((-ty, tx))
        else:
            ax, ay = unit(pts[i][0] - pts[i - 1][0], pts[i][1] - pts[i - 1][1])
            bx, by = unit(pts[i + 1][0] - pts[i][0], pts[i + 1][1] - pts[i][1])
            nx, ny = unit(-(ay + by), ax + bx)
            cos_half = max(0.5, nx * -ay + ny * ax)
            normals.append((nx / cos_half, ny / cos_half))

    left = [(x + nx * HW, y + ny * HW) for (x, y), (nx, ny) in zip(pts, normals)]
    right = [(x - nx * HW, y - ny * HW) for (x, y), (nx, ny) in zip(pts, normals)]

    def cap(centre, normal, steps=8):
        # Half circle from the left side around the end to the right side.
        base = math.atan2(normal[1], normal[0])
        return [(centre[0] + HW * math.cos(base - math.pi * k / steps),
                 centre[1] + HW * math.sin(base - math.pi * k / steps)) for k in range(1, steps)]

    end_normal = unit(*normals[-1])
    start_normal = unit(-normals[0][0], -normals[0][1])
    outline = left + cap(pts[-1], end_normal) + right[::-1] + cap(pts[0], start_normal)
    return oriented(outline)


def ellipse(cx, cy, rx, ry, steps=72):
    return [(cx + rx * math.cos(2 * math.pi * k / steps), cy + ry * math.sin(2 * math.pi * k / steps))
            for k in range(steps)]


def outlines(glyph):
    contours = []
    for path in glyph.paths:
        for piece in split_sharp(path):
            contours.append(stroke_outline(piece))
    for cx, cy, rx, ry in glyph.rings:
        contours.append(oriented(ellipse(cx, cy, rx + HW, ry + HW)))
        contours.append(oriented(ellipse(cx, cy, max(rx - HW, 1), max(ry - HW, 1)), False))
    for cx, cy, r in glyph.dots:
        contours.append(oriented(ellipse(cx, cy, r, r, 24)))
    return contours


# --- the glyphs ----------------------------------------------------------------------------

def G(width):
    return Glyph(width)


def build_base():
    g = {}
    # Upper case.
    g['A'] = G(640).path((60, 0), (320, CAP), (580, 0)).line(150, 230, 490, 230)
    g['B'] = (G(600).path((330, 360), (90, 360), (90, CAP), (320, CAP))
              .arc(320, 530, 175, 170, 90, -90)
              .path((90, 360), (90, 0), (340, 0)).arc(340, 180, 190, 180, -90, 90))
    g['C'] = G(660).arc(370, 350, 300, 350, 42, 318)
    g['D'] = G(660).path((290, CAP), (90, CAP), (90, 0), (290, 0)).arc(290, 350, 300, 350, -90, 90)
    g['E'] = G(560).path((500, CAP), (90, CAP), (90, 0), (500, 0)).line(90, 360, 440, 360)
    g['F'] = G(530).path((490, CAP), (90, CAP), (90, 0)).line(90, 360, 430, 360)
    g['G'] = G(700).arc(370, 350, 300, 350, 42, 360).path((670, 350), (670, 0)).line(670, 330, 420, 330)
    g['H'] = G(680).line(90, 0, 90, CAP).line(590, 0, 590, CAP).line(90, 360, 590, 360)
    g['I'] = G(220).line(110, 0, 110, CAP)
    g['J'] = G(480).arc(230, 210, 170, 210, 180, 360, tail=(400, CAP))
    g['K'] = G(600).line(90, 0, 90, CAP).line(540, CAP, 90, 250).line(250, 400, 560, 0)
    g['L'] = G(500).path((90, CAP), (90, 0), (470, 0))
    g['M'] = G(800).path((90, 0), (90, CAP), (400, 130), (710, CAP), (710, 0))
    g['N'] = G(690).path((90, 0), (90, CAP), (600, 0), (600, CAP))
    g['O'] = G(760).ring(380, 350, 300, 350)
    g['P'] = G(580).path((90, 0), (90, CAP), (320, CAP)).arc(320, 515, 185, 185, 90, -90, tail=(90, 330))
    g['Q'] = G(760).ring(380, 350, 300, 350).line(450, 180, 650, -30)
    g['R'] = (G(600).path((90, 0), (90, CAP), (320, CAP)).arc(320, 520, 180, 180, 90, -90, tail=(90, 340))
              .line(310, 340, 540, 0))
    g['S'] = G(580).arc(290, 530, 200, 170, 25, 270).arc(290, 180, 220, 180, 90, -155)
    g['T'] = G(600).line(40, CAP, 560, CAP).line(300, 0, 300, CAP)
    g['U'] = G(660).arc(330, 260, 240, 260, 180, 360, lead=(90, CAP), tail=(570, CAP))
    g['V'] = G(620).path((40, CAP), (310, 0), (580, CAP))
    g['W'] = G(900).path((40, CAP), (240, 0), (450, 600), (660, 0), (860, CAP))
    g['X'] = G(600).line(60, 0, 540, CAP).line(60, CAP, 540, 0)
    g['Y'] = G(600).path((50, CAP), (300, 360), (550, CAP)).line(300, 360, 300, 0)
    g['Z'] = G(580).path((70, CAP), (510, CAP), (70, 0), (520, 0))

    # Lower case.
    g['a'] = G(560).ring(270, 250, 200, 250).line(470, 0, 470, XH)
    g['b'] = G(560).line(90, 0, 90, ASC).ring(290, 250, 200, 250)
    g['c'] = G(520).arc(290, 250, 220, 250, 45, 315)
    g['d'] = G(560).ring(270, 250, 200, 250).line(470, 0, 470, ASC)
    g['e'] = G(570).path((75, 250), (500, 250)).arc(287, 250, 212, 250, 0, 318)
    g['f'] = G(340).arc(290, 590, 140, 150, 30, 180, tail=(150, 0)).line(50, 480, 330, 480)
    g['g'] = G(560).ring(270, 250, 200, 250).arc(270, -20, 200, 180, -160, 0, tail=(470, XH))
    g['h'] = G(580).line(90, 0, 90, ASC).arc(290, 300, 200, 200, 180, 0, lead=(90, 300), tail=(490, 0))
    g['i'] = G(220).line(110, 0, 110, XH).dot(110, 650)
    g['j'] = G(240).arc(30, -100, 100, 120, -90, 0, tail=(130, XH)).dot(130, 650)
    g['k'] = G(480).line(90, 0, 90, ASC).line(430, XH, 90, 170).line(210, 290, 450, 0)
    g['l'] = G(220).line(110, 0, 110, ASC)
    g['m'] = (G(720).line(90, 0, 90, XH)
              .arc(225, 340, 135, 160, 180, 0, lead=(90, 340), tail=(360, 0))
              .arc(495, 340, 135, 160, 180, 0, lead=(360, 340), tail=(630, 0)))
    g['n'] = G(580).line(90, 0, 90, XH).arc(290, 300, 200, 200, 180, 0, lead=(90, 300), tail=(490, 0))
    g['o'] = G(560).ring(280, 250, 210, 250)
    g['p'] = G(560).line(90, DESC, 90, XH).ring(290, 250, 200, 250)
    g['q'] = G(560).ring(270, 250, 200, 250).line(470, DESC, 470, XH)
    g['r'] = G(380).line(90, 0, 90, XH).arc(260, 330, 170, 170, 180, 60, lead=(90, 330))
    g['s'] = G(500).arc(250, 375, 160, 125, 30, 270).arc(250, 125, 180, 125, 90, -155)
    g['t'] = G(360).arc(270, 120, 110, 120, 180, 300, lead=(160, ASC - 60)).line(50, XH, 330, XH)
    g['u'] = G(580).arc(290, 200, 200, 200, 180, 360, lead=(90, XH)).line(490, 0, 490, XH)
    g['v'] = G(500).path((40, XH), (250, 0), (460, XH))
    g['w'] = G(720).path((40, XH), (200, 0), (360, 420), (520, 0), (680, XH))
    g['x'] = G(500).line(50, 0, 450, XH).line(50, XH, 450, 0)
    g['y'] = G(510).line(40, XH, 262, 30).line(470, XH, 170, DESC)
    g['z'] = G(500).path((60, XH), (440, XH), (60, 0), (450, 0))

    # Figures: tabular, all of one width so numbers line up, and condensed the way a thin display
    # face's are, so that a short number such as a tempo division ("1/32") fits a small box at a
    # large size. They are drawn on the 560-unit grid of the letters and then narrowed, so their
    # curves keep the letters' shapes and only lose width.
    wide = {
        'zero': G(560).ring(280, 350, 210, 350),
        'one': G(560).path((130, 550), (310, CAP), (310, 0)),
        'two': G(560).arc(280, 510, 200, 190, 155, -38).path((438, 393), (80, 0), (490, 0)),
        'three': G(560).arc(270, 530, 190, 170, 150, -90).arc(280, 190, 210, 190, 90, -150),
        'four': G(560).path((400, 0), (400, CAP), (60, 200), (510, 200)),
        'five': G(560).path((470, CAP), (140, CAP), (115, 395)).arc(290, 230, 205, 230, 140, -150),
        'six': G(560).ring(280, 230, 200, 230).line(110, 300, 380, CAP),
        'seven': G(560).path((60, CAP), (500, CAP), (200, 0)),
        'eight': G(560).ring(280, 530, 170, 170).ring(280, 190, 210, 190),
        'nine': G(560).ring(280, 470, 200, 230).line(450, 400, 180, 0),
    }
    for name, figure in wide.items():
        g[name] = G(FIGURE_WIDTH).add(figure, FIGURE_WIDTH / 2.0 - 280 * FIGURE_SQUEEZE, 0.0,
                                      FIGURE_SQUEEZE, 1.0)

    # Punctuation and symbols.
    g['space'] = G(260)
    g['exclam'] = G(240).line(120, 220, 120, CAP).dot(120, 35)
    g['quotedbl'] = G(340).line(110, CAP, 110, 520).line(230, CAP, 230, 520)
    g['numbersign'] = (G(620).line(200, 0, 260, CAP).line(380, 0, 440, CAP)
                       .line(80, 470, 560, 470).line(60, 230, 540, 230))
    g['dollar'] = G(580).add(g['S']).line(290, -80, 290, 780)
    g['percent'] = G(700).ring(170, 560, 100, 140).ring(530, 140, 100, 140).line(130, 0, 570, CAP)
    g['ampersand'] = (G(640).arc(280, 565, 115, 125, 230, -50, lead=(590, 0))
                      .arc(290, 190, 200, 190, 160, 400, lead=(354, 469)))
    g['quotesingle'] = G(220).line(110, CAP, 110, 520)
    g['parenleft'] = G(300).arc(360, 270, 230, 480, 118, 242)
    g['parenright'] = G(300).arc(-60, 270, 230, 480, 62, -62)
    g['asterisk'] = G(500)
    for a in (90, 30, 150):
        dx, dy = 150 * math.cos(math.radians(a)), 150 * math.sin(math.radians(a))
        g['asterisk'].line(250 - dx, 560 - dy, 250 + dx, 560 + dy)
    g['plus'] = G(600).line(300, 100, 300, 500).line(100, 300, 500, 300)
    g['comma'] = G(240).line(130, 60, 80, -120)
    g['hyphen'] = G(400).line(70, 280, 330, 280)
    g['period'] = G(240).dot(120, 35)
    g['slash'] = G(SLASH_WIDTH).line(40, -90, 190, 730)
    g['colon'] = G(240).dot(120, 35).dot(120, 460)
    g['semicolon'] = G(240).line(130, 60, 80, -120).dot(120, 460)
    g['less'] = G(600).path((500, 520), (100, 300), (500, 80))
    g['equal'] = G(600).line(100, 380, 500, 380).line(100, 220, 500, 220)
    g['greater'] = G(600).path((100, 520), (500, 300), (100, 80))
    g['question'] = G(480).arc(250, 540, 170, 160, 160, -70, tail=(250, 220)).dot(250, 35)
    g['at'] = (G(900).ring(450, 300, 130, 160).line(580, 460, 580, 190)
               .arc(450, 300, 360, 380, -15, 315, lead=(580, 190)))
    g['bracketleft'] = G(320).path((260, 780), (110, 780), (110, -120), (260, -120))
    g['backslash'] = G(SLASH_WIDTH).line(40, 730, 190, -90)
    g['bracketright'] = G(320).path((60, 780), (210, 780), (210, -120), (60, -120))
    g['asciicircum'] = G(600).path((120, 420), (300, CAP), (480, 420))
    g['underscore'] = G(500).line(0, -120, 500, -120)
    g['grave'] = G(340).line(120, 760, 220, 640)
    g['braceleft'] = G(360).path((300, 780), (200, 740), (200, 380), (110, 330), (200, 280),
                                 (200, -80), (300, -120))
    g['bar'] = G(260).line(130, -200, 130, 780)
    g['braceright'] = G(360).path((60, 780), (160, 740), (160, 380), (250, 330), (160, 280),
                                  (160, -80), (60, -120))
    tilde = [(80 + 440 * k / 24.0, 300 + 60 * math.sin(2 * math.pi * k / 24.0)) for k in range(25)]
    g['asciitilde'] = G(600).path(*tilde)
    return g


# Accents, centred on cx, sitting on `base` (above the cap height or the x-height).
def accent(kind, cx, base):
    a = G(0)
    if kind == 'grave':
        a.line(cx - 60, base + 120, cx + 40, base + 10)
    elif kind == 'acute':
        a.line(cx - 40, base + 10, cx + 60, base + 120)
    elif kind == 'circumflex':
        a.path((cx - 110, base + 10), (cx, base + 120), (cx + 110, base + 10))
    elif kind == 'tilde':
        a.path(*[(cx - 130 + 260 * k / 16.0, base + 60 + 40 * math.sin(2 * math.pi * k / 16.0))
                 for k in range(17)])
    elif kind == 'dieresis':
        a.dot(cx - 90, base + 60).dot(cx + 90, base + 60)
    elif kind == 'ring':
        a.ring(cx, base + 80, 70, 70)
    elif kind == 'cedilla':
        a.path((cx, 0), (cx + 30, -80)).arc(cx - 10, -130, 70, 55, 90, -150)
    return a


def build_latin1(g):
    u = {}

    def accented(base_name, kind, cx=None, lower=None):
        base = g[base_name]
        lower = base_name.islower() or base_name == 'dotlessi' if lower is None else lower
        cx = base.width / 2.0 if cx is None else cx
        return G(base.width).add(base).add(accent(kind, cx, 560 if lower else 780))

    g['dotlessi'] = G(220).line(110, 0, 110, XH)
    marks = {'grave': 0, 'acute': 1, 'circumflex': 2, 'tilde': 3, 'dieresis': 4, 'ring': 5}
    for base, first in (('A', 0xC0), ('a', 0xE0)):
        for kind, k in marks.items():
            cx = 270 if base == 'a' else None
            u[first + k] = accented(base, kind, cx)
    for base, first in (('E', 0xC8), ('e', 0xE8), ('I', 0xCC), ('dotlessi', 0xEC),
                        ('U', 0xD9), ('u', 0xF9)):
        for k, kind in enumerate(('grave', 'acute', 'circumflex', 'dieresis')):
            u[first + k] = accented(base, kind, 290 if base == 'u' else None)
    for base, first in (('O', 0xD2), ('o', 0xF2)):
        for k, kind in enumerate(('grave', 'acute', 'circumflex', 'tilde', 'dieresis')):
            u[first + k] = accented(base, kind)
    u[0xD1] = accented('N', 'tilde')
    u[0xF1] = accented('n', 'tilde', 290)
    u[0xDD] = accented('Y', 'acute')
    u[0xFD] = accented('y', 'acute', 270)
    u[0xFF] = accented('y', 'dieresis', 270)
    u[0xC7] = G(660).add(g['C']).add(accent('cedilla', 370, 0))
    u[0xE7] = G(520).add(g['c']).add(accent('cedilla', 290, 0))

    u[0xA0] = G(260)
    u[0xA1] = G(240).line(120, -200, 120, 280).dot(120, 460)
    u[0xA2] = G(520).add(g['c']).line(290, -80, 290, 580)
    u[0xA3] = (G(560).line(80, 0, 480, 0).arc(330, 520, 160, 180, 20, 180, tail=(170, 0))
               .line(70, 330, 380, 330))
    u[0xA4] = G(600).ring(300, 350, 150, 150)
    for sx, sy in ((-1, -1), (-1, 1), (1, -1), (1, 1)):
        u[0xA4].line(300 + sx * 150, 350 + sy * 150, 300 + sx * 230, 350 + sy * 230)
    u[0xA5] = G(600).add(g['Y']).line(130, 260, 470, 260).line(130, 130, 470, 130)
    u[0xA6] = G(260).line(130, -200, 130, 220).line(130, 360, 130, 780)
    u[0xA7] = G(520).add(g['s'], 10, 320, 1.0, 0.9).add(g['s'], 10, -40, 1.0, 0.9)
    u[0xA8] = G(400).add(accent('dieresis', 200, 580))
    u[0xA9] = G(900).ring(450, 350, 360, 360).add(g['c'], 240, 120, 0.8, 0.95)
    u[0xAA] = G(420).add(g['a'], 40, 380, 0.6).line(60, 300, 360, 300)
    u[0xAB] = G(560).path((260, 470), (80, 280), (260, 90)).path((480, 470), (300, 280), (480, 90))
    u[0xAC] = G(600).path((100, 380), (500, 380), (500, 200))
    u[0xAD] = G(400).add(g['hyphen'])
    u[0xAE] = G(900).ring(450, 350, 360, 360).add(g['R'], 270, 160, 0.6)
    u[0xAF] = G(400).line(80, 780, 320, 780)
    u[0xB0] = G(400).ring(200, 590, 110, 110)
    u[0xB1] = G(600).add(g['plus'], 0, 60).line(100, 0, 500, 0)
    sup = (300 - 0.6 * FIGURE_WIDTH) / 2.0  # superior figures sit centred in their width
    u[0xB2] = G(300).add(g['two'], sup, 350, 0.6)
    u[0xB3] = G(300).add(g['three'], sup, 350, 0.6)
    u[0xB4] = G(340).add(accent('acute', 170, 580))
    u[0xB5] = G(580).add(g['u']).line(90, DESC, 90, 200)
    u[0xB6] = (G(600).arc(300, 520, 200, 180, 90, 270, lead=(520, CAP), tail=(300, 340))
               .line(300, CAP, 300, 0).line(460, CAP, 460, 0))
    u[0xB7] = G(240).dot(120, 300)
    u[0xB8] = G(340).add(accent('cedilla', 170, 0))
    u[0xB9] = G(300).add(g['one'], sup, 350, 0.6)
    u[0xBA] = G(420).add(g['o'], 40, 380, 0.6).line(60, 300, 360, 300)
    u[0xBB] = G(560).path((80, 470), (260, 280), (80, 90)).path((300, 470), (480, 280), (300, 90))
    for code, top in ((0xBC, 'one'), (0xBD, 'one'), (0xBE, 'three')):
        bottom = {0xBC: 'four', 0xBD: 'two', 0xBE: 'four'}[code]
        u[code] = (G(600).add(g[top], 35, 350, 0.5).add(g[bottom], 365, 0, 0.5)
                   .line(165, 0, 435, CAP))
    u[0xBF] = G(480).add(g['question'], 480, 520, -1, -1)  # the question mark turned over
    u[0xC6] = (G(860).path((40, 0), (420, CAP), (800, CAP)).path((420, CAP), (420, 0), (800, 0))
               .line(420, 360, 760, 360).line(170, 230, 420, 230))
    u[0xD0] = G(680).add(g['D'], 20).line(20, 360, 300, 360)
    u[0xD7] = G(600).line(130, 110, 470, 490).line(130, 490, 470, 110)
    u[0xD8] = G(760).add(g['O']).line(100, -20, 660, 720)
    u[0xDE] = G(580).line(90, 0, 90, CAP).path((90, 560), (320, 560)).arc(
        320, 380, 180, 180, 90, -90, tail=(90, 200))
    u[0xDF] = (G(600).arc(260, 540, 170, 180, 180, -30, lead=(90, 0))
               .arc(320, 170, 190, 170, 90, -160, lead=(240, 340)))
    u[0xE6] = (G(880).ring(250, 250, 180, 250).line(430, 0, 430, XH)
               .path((430, 250), (830, 250)).arc(630, 250, 200, 250, 0, 318))
    u[0xF0] = G(560).ring(280, 250, 210, 250).arc(100, 300, 380, 460, 0, 60).line(200, 620, 420, 720)
    u[0xF7] = G(600).line(100, 300, 500, 300).dot(300, 470).dot(300, 130)
    u[0xF8] = G(560).add(g['o']).line(60, -30, 500, 530)
    u[0xFE] = G(560).line(90, DESC, 90, ASC).ring(290, 250, 200, 250)
    return u


NAMES = {
    ' ': 'space', '!': 'exclam', '"': 'quotedbl', '#': 'numbersign', '$': 'dollar',
    '%': 'percent', '&': 'ampersand', "'": 'quotesingle', '(': 'parenleft', ')': 'parenright',
    '*': 'asterisk', '+': 'plus', ',': 'comma', '-': 'hyphen', '.': 'period', '/': 'slash',
    ':': 'colon', ';': 'semicolon', '<': 'less', '=': 'equal', '>': 'greater', '?': 'question',
    '@': 'at', '[': 'bracketleft', '\\': 'backslash', ']': 'bracketright', '^': 'asciicircum',
    '_': 'underscore', '`': 'grave', '{': 'braceleft', '|': 'bar', '}': 'braceright',
    '~': 'asciitilde', '0': 'zero', '1': 'one', '2': 'two', '3': 'three', '4': 'four',
    '5': 'five', '6': 'six', '7': 'seven', '8': 'eight', '9': 'nine',
}


def glyph_table():
    base = build_base()
    latin1 = build_latin1(base)
    table = {}  # code point -> (name, glyph)
    for code in range(0x20, 0x7F):
        ch = chr(code)
        name = NAMES.get(ch, ch)
        table[code] = (name, base[name])
    for code in range(0xA0, 0x100):
        table[code] = ('uni%04X' % code, latin1[code])
    return table


def notdef():
    g = G(500)
    g.path((60, 0), (440, 0), (440, CAP), (60, CAP), (60, 0))
    return g


def charstring(glyph):
    pen = T2CharStringPen(glyph.width + SPACING, None)
    xmin = None
    for contour in outlines(glyph):
        pts = dedupe([(round(x + SPACING / 2), round(y)) for x, y in contour], 0.5)
        if len(pts) > 1 and pts[0] == pts[-1]:
            pts.pop()
        if len(pts) < 3:
            continue
        pen.moveTo(pts[0])
        for p in pts[1:]:
            pen.lineTo(p)
        pen.closePath()
        xs = min(p[0] for p in pts)
        xmin = xs if xmin is None else min(xmin, xs)
    return pen.getCharString(), (0 if xmin is None else xmin)


def build(path):
    table = glyph_table()
    order = ['.notdef'] + [table[c][0] for c in sorted(table)]
    glyphs = {'.notdef': notdef()}
    glyphs.update({name: glyph for name, glyph in table.values()})

    char_strings = {}
    metrics = {}
    for name in order:
        cs, lsb = charstring(glyphs[name])
        char_strings[name] = cs
        metrics[name] = (glyphs[name].width + SPACING, lsb)

    fb = FontBuilder(UPM, isTTF=False)
    fb.setupGlyphOrder(order)
    fb.setupCharacterMap({code: table[code][0] for code in table})
    fb.setupCFF('Dero-Thin', {'FullName': 'Dero Thin', 'FamilyName': 'Dero', 'Weight': 'Thin',
                              'version': '1.000'},
                char_strings, {})
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=900, descent=-250)
    fb.setupNameTable({
        'familyName': 'Dero Thin',
        'styleName': 'Regular',
        'uniqueFontIdentifier': 'Dero-Thin 1.000',
        'fullName': 'Dero Thin',
        'psName': 'Dero-Thin',
        'version': 'Version 1.000',
        'typographicFamily': 'Dero',
        'typographicSubfamily': 'Thin',
    })
    fb.setupOS2(usWeightClass=100, usWidthClass=5, fsSelection=0x40, achVendID='QRVN',
                sTypoAscender=760, sTypoDescender=-240, sTypoLineGap=100,
                usWinAscent=900, usWinDescent=250, sxHeight=XH, sCapHeight=CAP,
                ulUnicodeRange1=0b11)  # Basic Latin and Latin-1 Supplement
    fb.setupPost()
    fb.updateHead(created=FIXED_TIME, modified=FIXED_TIME)
    fb.font.recalcTimestamp = False
    fb.save(path)


if __name__ == '__main__':
    if len(sys.argv) != 2:
        sys.exit('usage: make_font.py OUTFILE')
    build(sys.argv[1])
