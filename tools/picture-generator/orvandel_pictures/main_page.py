# SPDX-License-Identifier: MIT
"""The main window's page: night photograph, brush title, credit and the guide."""
import cairo
import numpy as np

from . import text
from .canvas import rgb_surface, surface_rgb
from .jpeg_writer import save_background_picture
from .night_scene import HEIGHT as BAND_HEIGHT
from .night_scene import draw_night_scene
from .paths import ASSET_DIR

SIZE = (582, 460)
TITLE = "桥梁壅水"
TITLE_FONT = "Ma Shan Zheng 104px"
TITLE_BOX = (100, 55, 490, 150)  # left, top, right, bottom of the title's ink
CREDIT = "Orvandel · 桥梁壅水计算"
CREDIT_FONT = "Zhi Mang Xing 30px"
CREDIT_BOX = (129, 159, 430, 185)
GUIDE = [
    "本软件收录了4种计算方法：",
    "a实用水力学公式适用平原宽浅河流，不适用于大流速峡谷河道；",
    "b道不松公式适用各种河流，但阻力系数和桥下流速计算过于粗略，结果不稳定；",
    "c曹瑞章公式经过多年应用良好，但未考虑墩型，冲刷系数人为因素太大；",
    "d新正交桥雍水公式又叫李付军公式，公式较新，经过验证符合程度较好，已被2003年《桥梁检定规范》录用。",
]
GUIDE_FONT = "Long Cang 23.5px"
GUIDE_LEFT, GUIDE_TOP, GUIDE_RIGHT = 24, 199, 578
GUIDE_PITCH = 24
GUIDE_LINES = 10


def _fit_text(ctx, markup, font, box):
    """A layout and the transform placing its ink exactly in the box."""
    lay = text.layout(ctx, markup, font)
    ink_x, ink_y, ink_w, ink_h = text.ink_extents(lay)
    left, top, right, bottom = box
    scale_x, scale_y = (right - left) / ink_w, (bottom - top) / ink_h
    return lay, (left - ink_x * scale_x, top - ink_y * scale_y, scale_x, scale_y)


def _title(ctx):
    """Heavy black brush strokes with a thin white rim, so they read over the photograph."""
    lay, (x, y, sx, sy) = _fit_text(ctx, TITLE, TITLE_FONT, TITLE_BOX)
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(sx, sy)
    text.outline(ctx, lay, 0, 0)
    ctx.restore()
    path = ctx.copy_path()
    ctx.new_path()
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    # A soft shadow lifts the title off the picture.
    ctx.save()
    ctx.translate(1.5, 2)
    ctx.append_path(path)
    ctx.set_source_rgba(0, 0, 0, 0.25)
    ctx.set_line_width(6)
    ctx.stroke()
    ctx.restore()
    ctx.append_path(path)
    ctx.set_source_rgb(1, 1, 1)
    ctx.set_line_width(6)  # 1.5 px of black thickening plus 1.5 px of white rim
    ctx.stroke_preserve()
    ctx.set_source_rgb(0.03, 0.03, 0.03)
    ctx.set_line_width(3)
    ctx.stroke_preserve()
    ctx.fill()


def _credit(ctx):
    lay, (x, y, sx, sy) = _fit_text(ctx, text.escape(CREDIT), CREDIT_FONT, CREDIT_BOX)
    # Keep the script's own proportions: fit by height, centre across the box.
    left, _, right, _ = CREDIT_BOX
    ink_x, _, ink_w, _ = text.ink_extents(lay)
    scale = min(sx, sy)
    x = (left + right) / 2 - (ink_x + ink_w / 2) * scale
    ctx.set_source_rgb(0.12, 0.12, 0.12)
    text.show_scaled(ctx, lay, x, y, scale, sy)


def _guide(ctx):
    ctx.set_source_rgb(0.05, 0.05, 0.05)
    lines = []
    for paragraph in GUIDE:
        lay = text.layout(ctx, text.escape(paragraph), GUIDE_FONT, width=GUIDE_RIGHT - GUIDE_LEFT)
        lines.append(lay)
    count = sum(lay.get_line_count() for lay in lines)
    if count != GUIDE_LINES:
        raise RuntimeError(f"the guide wraps to {count} lines, not {GUIDE_LINES}")
    top = GUIDE_TOP
    for lay in lines:
        # Baseline where a 21 px character starting at the row's top ends.
        text.show_lines(ctx, lay, GUIDE_LEFT, top, GUIDE_PITCH, baseline=0.79)
        top += lay.get_line_count() * GUIDE_PITCH


def draw_main_page():
    page = np.full((SIZE[1], SIZE[0], 3), 255, dtype=np.uint8)
    band = draw_night_scene()
    page[:BAND_HEIGHT] = (band * 255 + 0.5).astype(np.uint8)
    surface = rgb_surface(page)
    ctx = cairo.Context(surface)
    _title(ctx)
    _credit(ctx)
    _guide(ctx)
    save_background_picture(ASSET_DIR / "main_background.jpg", surface_rgb(surface), TITLE,
                            "Orvandel main page")
    return ["main_background.jpg"]
