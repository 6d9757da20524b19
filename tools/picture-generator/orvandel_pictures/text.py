# SPDX-License-Identifier: MIT
"""Pango text set on a Cairo context."""
import cairo
import gi

gi.require_version("Pango", "1.0")
gi.require_version("PangoCairo", "1.0")
from gi.repository import Pango, PangoCairo  # noqa: E402


def layout(ctx, markup, font, width=None, spacing=0, align=Pango.Alignment.LEFT):
    """A layout of Pango markup in the font ("Family Weight 11px"), optionally wrapped."""
    lay = PangoCairo.create_layout(ctx)
    # Unhinted outlines and metrics: the pictures are scaled, often unevenly.
    options = cairo.FontOptions()
    options.set_hint_style(cairo.HINT_STYLE_NONE)
    options.set_hint_metrics(cairo.HINT_METRICS_OFF)
    options.set_antialias(cairo.ANTIALIAS_GRAY)
    PangoCairo.context_set_font_options(lay.get_context(), options)
    lay.context_changed()
    lay.set_font_description(Pango.FontDescription.from_string(font))
    lay.set_markup(markup, -1)
    lay.set_alignment(align)
    if width is not None:
        lay.set_width(int(width * Pango.SCALE))
        lay.set_wrap(Pango.WrapMode.WORD_CHAR)
    if spacing:
        lay.set_spacing(int(spacing * Pango.SCALE))
    return lay


def ink_extents(lay):
    """The inked rectangle (x, y, width, height) of a layout, in pixels."""
    ink, _ = lay.get_pixel_extents()
    return ink.x, ink.y, ink.width, ink.height


def logical_size(lay):
    return lay.get_pixel_size()


def show(ctx, lay, x, y):
    ctx.move_to(x, y)
    PangoCairo.show_layout(ctx, lay)


def outline(ctx, lay, x, y):
    """Adds the layout's glyph outlines to the current path."""
    ctx.move_to(x, y)
    PangoCairo.layout_path(ctx, lay)


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def show_scaled(ctx, lay, x, y, scale_x, scale_y=1.0):
    """Fills the layout's outlines at (x, y), scaled unevenly about that point.

    Pango lays text out for an even scale, so the outlines are taken at scale 1
    and transformed afterwards.
    """
    scratch = cairo.Context(cairo.RecordingSurface(cairo.CONTENT_ALPHA, None))
    scratch.move_to(0, 0)
    PangoCairo.layout_path(scratch, lay)
    path = scratch.copy_path()
    ctx.save()
    ctx.translate(x, y)
    ctx.scale(scale_x, scale_y)
    ctx.new_path()
    ctx.append_path(path)
    ctx.fill()
    ctx.restore()


def show_lines(ctx, lay, x, top, pitch, baseline=0.8):
    """Draws the layout's lines at a fixed pitch, each baseline at `baseline` of its row."""
    for i in range(lay.get_line_count()):
        ctx.move_to(x, top + pitch * (i + baseline))
        PangoCairo.show_layout_line(ctx, lay.get_line_readonly(i))
