# SPDX-License-Identifier: MIT
"""The table of the flow-obstruction coefficient eta, drawn for any size.

The D'Aubuisson window shows it as a picture of its own, and the notes page
draws the same table at the page's width.
"""
from . import text

HEADER = ("河滩路堤阻断流量与<br>设计流量的比值（%）", "&lt;10", "11~30", "31~50", "&gt;50")
VALUES = ("η", "0.05", "0.07", "0.1", "0.15")
FIRST_COLUMN_SHARE = 0.35  # about twice as wide as each of the four others
TEXT_COLOUR = (0.08, 0.08, 0.08)


def column_edges(left, width):
    first = round(width * FIRST_COLUMN_SHARE)
    rest = (width - first) / 4
    return [left] + [left + first + round(rest * i) for i in range(5)]


def draw_table(ctx, left, top, width, height, font, scale_x=1.0, line_width=1.0):
    """Rules the table in pixel space; sets the texts `scale_x` times as wide as tall."""
    cols = column_edges(left, width)
    rows = [top, top + round(height / 2), top + height]
    ctx.save()
    ctx.set_source_rgb(0, 0, 0)
    ctx.set_line_width(line_width)
    half = line_width / 2
    for x in cols:
        xx = min(max(x, left + half), left + width - half) if x in (cols[0], cols[-1]) else x + 0.5
        ctx.move_to(xx, top)
        ctx.line_to(xx, top + height)
    for y in rows:
        yy = min(max(y, top + half), top + height - half) if y in (rows[0], rows[-1]) else y + 0.5
        ctx.move_to(left, yy)
        ctx.line_to(left + width, yy)
    ctx.stroke()
    ctx.set_source_rgb(*TEXT_COLOUR)
    for row, cells in enumerate((HEADER, VALUES)):
        for col, cell in enumerate(cells):
            markup = cell.replace("<br>", "\n")
            cx = (cols[col] + cols[col + 1]) / 2
            cy = (rows[row] + rows[row + 1]) / 2
            lay = text.layout(ctx, markup, font, align=text.Pango.Alignment.CENTER)
            lw, lh = text.logical_size(lay)
            text.show_scaled(ctx, lay, cx - lw * scale_x / 2, cy - lh / 2, scale_x)
    ctx.restore()
