# SPDX-License-Identifier: MIT
"""The eta table as the D'Aubuisson window's picture."""
from .box_geometry import ETA_TABLE_BOX_INNER, BoxGeometry
from .canvas import surface_rgb, white_canvas
from .eta_table import draw_table
from .jpeg_writer import save_formula_picture
from .paths import ASSET_DIR

SIZE = (645, 76)
FONT = "Noto Serif CJK SC 11px"


def draw_eta_table_picture():
    surface, ctx = white_canvas(*SIZE)
    box = BoxGeometry(SIZE, ETA_TABLE_BOX_INNER)
    draw_table(ctx, 0, 0, SIZE[0], SIZE[1], FONT, scale_x=box.scale_x)
    save_formula_picture(ASSET_DIR / "eta_table.jpg", surface_rgb(surface))
    return ["eta_table.jpg"]
