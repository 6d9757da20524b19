# SPDX-License-Identifier: MIT
"""The program icon: a blue-and-white porcelain dragon over waves on a white tile.

Drawn in a 128-unit square; below 48 px the drawing drops the fine strokes
(scales, whiskers, wave curls) that would only blur, so the dragon, the
waves and the red seal still read at 16 px.
"""
import math
import re

import cairo

from .icon_file import write_icon_file
from .paths import ICON_DIR

SIZES = (16, 32, 48, 64, 128)
COBALT = (0.09, 0.24, 0.58)
DEEP_COBALT = (0.05, 0.14, 0.40)
WASH = (0.42, 0.58, 0.82)  # the diluted blue of porcelain washes
SEAL_RED = (0.78, 0.10, 0.10)

# Centre line of the body, head first: it coils down from the head at the
# upper right, loops through the middle and ends in a tail over the waves.
BODY = [
    ((84, 34), (66, 30), (50, 38), (50, 50)),
    ((50, 50), (50, 62), (70, 66), (82, 62)),
    ((82, 62), (98, 57), (106, 70), (96, 80)),
    ((96, 80), (86, 89), (64, 86), (48, 80)),
    ((48, 80), (40, 77), (34, 72), (32, 64)),
]


def _bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return tuple(u**3 * a + 3 * u * u * t * b + 3 * u * t * t * c + t**3 * d
                 for a, b, c, d in zip(p0, p1, p2, p3))


def _body_points(step_count=24):
    points = []
    for segment in BODY:
        for i in range(step_count):
            points.append(_bezier(*segment, i / step_count))
    points.append(BODY[-1][-1])
    return points


def _radius(t):
    """Half the body's thickness, from the neck (t = 0) to the tail tip (t = 1)."""
    return 7.5 * (1 - t) ** 0.8 + 0.8


def _rounded_square(ctx, x, y, size, radius):
    ctx.new_sub_path()
    ctx.arc(x + size - radius, y + radius, radius, -math.pi / 2, 0)
    ctx.arc(x + size - radius, y + size - radius, radius, 0, math.pi / 2)
    ctx.arc(x + radius, y + size - radius, radius, math.pi / 2, math.pi)
    ctx.arc(x + radius, y + radius, radius, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def _tile(ctx):
    _rounded_square(ctx, 4, 4, 120, 24)
    glaze = cairo.LinearGradient(0, 4, 0, 124)
    glaze.add_color_stop_rgb(0, 1, 1, 1)
    glaze.add_color_stop_rgb(1, 0.93, 0.95, 0.98)
    ctx.set_source(glaze)
    ctx.fill_preserve()
    ctx.set_source_rgb(0.62, 0.70, 0.82)
    ctx.set_line_width(2.5)
    ctx.stroke()


def _waves(ctx, fine):
    ctx.save()
    _rounded_square(ctx, 5.5, 5.5, 117, 22.5)
    ctx.clip()
    # Three rows of rounded crests, each row a darker blue than the one behind.
    rows = [(96, WASH, 14), (106, COBALT, 16), (117, DEEP_COBALT, 18)]
    for row, (base, colour, width) in enumerate(rows):
        ctx.set_source_rgb(*colour)
        x = -width / 2 * (row % 2)
        ctx.move_to(x, 130)
        while x < 132:
            ctx.line_to(x, base)
            ctx.curve_to(x + width * 0.2, base - width * 0.75, x + width * 0.85, base - width * 0.75,
                         x + width, base)
            x += width
        ctx.line_to(x, 130)
        ctx.close_path()
        ctx.fill()
        if fine:
            ctx.set_source_rgb(1, 1, 1)
            ctx.set_line_width(1.3)
            x = -width / 2 * (row % 2)
            while x < 132:
                cx, cy = x + width / 2, base + 1
                ctx.new_sub_path()
                ctx.arc(cx, cy, width * 0.28, math.pi * 1.05, math.pi * 1.95)
                ctx.stroke()
                x += width
    ctx.restore()


def _body(ctx, fine):
    points = _body_points()
    count = len(points)
    # Outline in deep cobalt, then the body in cobalt, then a pale belly stripe.
    for colour, grow in ((DEEP_COBALT, 1.6), (COBALT, 0.0)):
        ctx.set_source_rgb(*colour)
        for i, (x, y) in enumerate(points):
            ctx.new_sub_path()
            ctx.arc(x, y, _radius(i / (count - 1)) + grow, 0, 2 * math.pi)
        ctx.fill()
    if fine:
        ctx.set_source_rgb(*WASH)
        for i, (x, y) in enumerate(points):
            ctx.new_sub_path()
            ctx.arc(x, y, _radius(i / (count - 1)) * 0.35, 0, 2 * math.pi)
        ctx.fill()
        # Scales: small white arcs along the back.
        ctx.set_source_rgb(1, 1, 1)
        ctx.set_line_width(0.9)
        for i in range(3, count - 12, 5):
            (x0, y0), (x1, y1) = points[i], points[i + 1]
            angle = math.atan2(y1 - y0, x1 - x0)
            r = _radius(i / (count - 1)) * 0.75
            ctx.new_sub_path()
            ctx.arc(x0, y0, r, angle + math.pi * 0.6, angle + math.pi * 1.4)
            ctx.stroke()
    # Spines along the outer side of the coil.
    ctx.set_source_rgb(*DEEP_COBALT)
    spacing = 7 if fine else 12
    for i in range(6, count - 16, spacing):
        (x0, y0), (x1, y1) = points[i], points[i + 2]
        angle = math.atan2(y1 - y0, x1 - x0)
        nx, ny = math.sin(angle), -math.cos(angle)
        r = _radius(i / (count - 1))
        bx, by = x0 + nx * r, y0 + ny * r
        ctx.move_to(bx - math.cos(angle) * 3, by - math.sin(angle) * 3)
        ctx.line_to(bx + nx * 5.5 - math.cos(angle) * 3.5, by + ny * 5.5 - math.sin(angle) * 3.5)
        ctx.line_to(bx + math.cos(angle) * 3, by + math.sin(angle) * 3)
        ctx.close_path()
    ctx.fill()


def _claws(ctx, fine):
    if not fine:
        return
    ctx.set_source_rgb(*COBALT)
    ctx.set_line_width(3.2)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for (x, y), (dx, dy) in (((56, 62), (-8, 8)), ((94, 76), (8, 8)), ((60, 84), (-4, 10))):
        ctx.move_to(x, y)
        ctx.line_to(x + dx, y + dy)
        ctx.stroke()
        for spread in (-0.6, 0, 0.6):
            angle = math.atan2(dy, dx) + spread
            ctx.move_to(x + dx, y + dy)
            ctx.line_to(x + dx + 3.5 * math.cos(angle), y + dy + 3.5 * math.sin(angle))
            ctx.stroke()


def _mane(ctx, fine):
    """Flame-like tufts of mane streaming back from the head."""
    ctx.set_source_rgb(*WASH if fine else COBALT)
    tufts = [((98, 26), (116, 30), (108, 38)), ((100, 36), (118, 44), (106, 46)),
             ((94, 44), (108, 54), (96, 52))]
    for (x0, y0), (x1, y1), (x2, y2) in tufts:
        ctx.move_to(x0, y0)
        ctx.curve_to(x0 + 8, y0 - 4, x1, y1 - 6, x1, y1)
        ctx.curve_to(x1 - 4, y1 + 1, x2 + 2, y2 - 2, x2, y2)
        ctx.close_path()
    ctx.fill()


def _tail_tuft(ctx, fine):
    x, y = BODY[-1][-1]
    ctx.set_source_rgb(*(COBALT if fine else DEEP_COBALT))
    ctx.move_to(x + 1, y + 2)
    ctx.curve_to(x - 6, y - 4, x - 2, y - 12, x + 4, y - 16)
    ctx.curve_to(x + 2, y - 10, x + 6, y - 6, x + 4, y + 2)
    ctx.close_path()
    ctx.fill()


def _head(ctx, fine):
    # The head faces left, at the top of the coil.
    _mane(ctx, fine)
    ctx.set_source_rgb(*DEEP_COBALT)
    ctx.move_to(78, 22)
    ctx.curve_to(90, 16, 104, 22, 104, 32)  # crown to the back of the head
    ctx.curve_to(104, 42, 94, 46, 86, 44)  # jaw
    ctx.line_to(70, 44)
    ctx.curve_to(64, 44, 62, 40, 66, 38)  # lower lip
    ctx.line_to(72, 36)
    ctx.curve_to(64, 36, 60, 32, 64, 28)  # upper snout
    ctx.curve_to(68, 24, 72, 24, 78, 22)
    ctx.close_path()
    ctx.fill()
    ctx.set_source_rgb(*COBALT)
    ctx.move_to(80, 25)
    ctx.curve_to(90, 21, 100, 25, 100, 32)
    ctx.curve_to(100, 39, 93, 42, 87, 41)
    ctx.line_to(74, 41)
    ctx.curve_to(76, 37, 80, 34, 80, 25)
    ctx.close_path()
    ctx.fill()
    # Horns sweeping back.
    ctx.set_source_rgb(*DEEP_COBALT)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_width(3.2 if fine else 4.5)
    ctx.move_to(88, 20)
    ctx.curve_to(94, 10, 104, 8, 112, 12)
    ctx.stroke()
    if fine:
        ctx.move_to(96, 22)
        ctx.curve_to(104, 16, 112, 18, 116, 24)
        ctx.stroke()
        ctx.set_line_width(2.2)
        ctx.move_to(101, 10.5)  # the antler's branch
        ctx.curve_to(100, 5, 103, 3, 106, 3)
        ctx.stroke()
    # Eye.
    ctx.set_source_rgb(1, 1, 1)
    ctx.arc(81, 30, 3.6 if fine else 4.2, 0, 2 * math.pi)
    ctx.fill()
    ctx.set_source_rgb(*DEEP_COBALT)
    ctx.arc(80.2, 30, 1.6, 0, 2 * math.pi)
    ctx.fill()
    if fine:
        # Whiskers trailing from the snout.
        ctx.set_line_width(1.4)
        ctx.move_to(64, 30)
        ctx.curve_to(54, 26, 50, 18, 56, 12)
        ctx.stroke()
        ctx.move_to(66, 41)
        ctx.curve_to(56, 46, 44, 42, 40, 34)
        ctx.stroke()
        # Teeth.
        ctx.set_source_rgb(1, 1, 1)
        for x in (68, 72):
            ctx.move_to(x, 38)
            ctx.line_to(x + 1.5, 40.5)
            ctx.line_to(x + 3, 38)
            ctx.close_path()
        ctx.fill()


def _seal(ctx, fine):
    """A small red square seal at the left, its character cut in white."""
    x, y, size = (10, 44, 20) if fine else (8, 42, 26)
    ctx.set_source_rgb(*SEAL_RED)
    ctx.rectangle(x, y, size, size)
    ctx.fill()
    if fine:
        ctx.set_source_rgb(1, 1, 1)
        ctx.set_line_width(1.6)
        ctx.rectangle(x + 2.2, y + 2.2, size - 4.4, size - 4.4)
        ctx.stroke()
        # An abstract seal-script mark: two verticals joined by three bars.
        ctx.set_line_width(1.8)
        for dx in (6.5, 13.5):
            ctx.move_to(x + dx, y + 5)
            ctx.line_to(x + dx, y + 15)
        for dy in (6.5, 10, 13.5):
            ctx.move_to(x + 5, y + dy)
            ctx.line_to(x + 15, y + dy)
        ctx.stroke()


def draw_icon(ctx, fine):
    _tile(ctx)
    _waves(ctx, fine)
    _tail_tuft(ctx, fine)
    _body(ctx, fine)
    _claws(ctx, fine)
    _head(ctx, fine)
    _seal(ctx, fine)


def draw_program_icon():
    ICON_DIR.mkdir(parents=True, exist_ok=True)
    written = []
    for size in SIZES:
        surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, size, size)
        ctx = cairo.Context(surface)
        ctx.scale(size / 128, size / 128)
        draw_icon(ctx, fine=size >= 48)
        name = f"program_icon_{size}.png"
        surface.write_to_png(str(ICON_DIR / name))
        written.append(f"icon/{name}")
    write_icon_file(ICON_DIR / "program_icon.ico",
                    [(size, (ICON_DIR / f"program_icon_{size}.png").read_bytes()) for size in SIZES])
    written.append("icon/program_icon.ico")
    svg = cairo.SVGSurface(str(ICON_DIR / "program_icon.svg"), 128, 128)
    svg.set_document_unit(cairo.SVG_UNIT_PX)
    draw_icon(cairo.Context(svg), fine=True)
    svg.finish()
    # Cairo numbers its surfaces per process; a fixed id keeps redraws identical.
    svg_path = ICON_DIR / "program_icon.svg"
    svg_path.write_text(re.sub(r'id="surface\d+"', 'id="surface1"', svg_path.read_text()))
    written.append("icon/program_icon.svg")
    return written
