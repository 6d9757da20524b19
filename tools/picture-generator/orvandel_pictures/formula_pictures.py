# SPDX-License-Identifier: MIT
"""The four calculators' formula pictures: black mathematics on white."""
from . import text
from .box_geometry import FORMULA_BOX_INNER, BoxGeometry
from .canvas import surface_rgb, white_canvas
from .jpeg_writer import save_formula_picture
from .mathtex import Formula
from .paths import ASSET_DIR

HYDRAULICS = (r"\Delta Z=\frac{\alpha V^{2}}{2g}\left[\left(\frac{B}{\xi\,\Sigma b}\right)^{2}"
              r"-\left(\frac{h}{h+\Delta Z}\right)^{2}\right]")
DAUBUISSON = r"\Delta Z=\eta\bigl(\overline{V}_{\!M}^{\,2}-\overline{V}^{\,2}\bigr)"
CAO_RUIZHANG = r"\Delta Z=\frac{K}{2g}\left(V_{m}^{2}-V_{0m}^{2}\right)"
LI_FUJUN = (r"\Delta Z=\frac{1.82}{\sqrt{R-1}}\left(K\cdot V_{m}^{2}-V_{0m}^{2}\right)"
            r"\frac{1}{2g}")

HEADING_FONT = "Nimbus Roman, Noto Serif CJK SC Bold 16px"


def _centred_formula(size, latex, margin_x, margin_y):
    surface, ctx = white_canvas(*size)
    box = BoxGeometry(size, FORMULA_BOX_INNER)
    formula = Formula(latex)
    scale = box.fit(formula.width, formula.height, margin_x, margin_y)
    box.apply(ctx)
    w, h = formula.width * scale, formula.height * scale
    formula.draw(ctx, (box.design_width - w) / 2, (box.design_height - h) / 2, w, h)
    return surface_rgb(surface)


def _daubuisson(size):
    """Heading over the formula, the formula indented as in a printed text."""
    surface, ctx = white_canvas(*size)
    box = BoxGeometry(size, FORMULA_BOX_INNER)
    heading = text.layout(ctx, text.escape("2.1 D'Aubuioson公式"), HEADING_FONT)
    ink_x, ink_y, _, ink_h = text.ink_extents(heading)
    text.show_scaled(ctx, heading, 6 - ink_x * box.scale_x, 4 - ink_y, box.scale_x)
    box.apply(ctx)
    formula = Formula(DAUBUISSON)
    top = 4 + ink_h + 5
    scale = (box.design_height - top - 4) / formula.height
    formula.draw_scaled(ctx, 34, top, scale)
    return surface_rgb(surface)


def draw_formula_pictures():
    pictures = {
        "hydraulics_formula.jpg": _centred_formula((379, 118), HYDRAULICS, 7, 5),
        "daubuisson_formula.jpg": _daubuisson((296, 72)),
        "cao_ruizhang_formula.jpg": _centred_formula((278, 90), CAO_RUIZHANG, 16, 6),
        "li_fujun_formula.jpg": _centred_formula((262, 65), LI_FUJUN, 8, 5),
    }
    for name, rgb in pictures.items():
        save_formula_picture(ASSET_DIR / name, rgb)
    return list(pictures)
