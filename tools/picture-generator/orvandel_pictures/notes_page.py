# SPDX-License-Identifier: MIT
"""The formula notes page: four sections of Song text, formulas and the eta table."""
from . import notes_text, text
from .canvas import surface_rgb, white_canvas
from .eta_table import draw_table
from .jpeg_writer import save_background_picture
from .mathtex import Formula
from .paths import ASSET_DIR

SIZE = (550, 842)
LEFT, RIGHT = 58, 540  # text columns
TOP, BOTTOM = 16, 742  # first and last inked rows

BODY = "Nimbus Roman, Noto Serif CJK SC 11.5px"
HEADING = "Nimbus Roman, Noto Serif CJK SC Bold 12px"
PITCH = 15.5
# The last section comes from another source and is set tighter in a Ming face.
DENSE_BODY = "Nimbus Roman, AR PL UMing CN 11px"
DENSE_HEADING = "Nimbus Roman, AR PL UMing CN Bold 12px"
DENSE_PITCH = 14
MATH_SCALE = 1.12  # pixels per TeX point: formulas a little larger than the text
TABLE_HEIGHT = 50
TABLE_FONT = "Noto Serif CJK SC 11px"


class Block:
    """One block of the page, measured before it is placed."""

    def __init__(self, kind, content, dense, ctx):
        self.kind, self.content, self.dense = kind, content, dense
        self.layout = None
        self.formula = None
        if kind in ("heading", "line", "caption"):
            font = (DENSE_HEADING if kind == "heading" else DENSE_BODY) if dense else \
                (HEADING if kind == "heading" else BODY)
            self.layout = text.layout(ctx, content, font, width=RIGHT - LEFT)
            self.pitch = DENSE_PITCH if dense else PITCH
            self.height = self.layout.get_line_count() * self.pitch
        elif kind == "formula":
            self.formula = Formula(content[0])
            self.height = self.formula.height * MATH_SCALE
        else:
            self.height = TABLE_HEIGHT

    def space_before(self, previous):
        if previous is None:
            return 0
        if self.kind == "heading":
            return 10
        if self.kind in ("formula", "table") or previous.kind in ("formula", "table"):
            return 5
        return 0

    def draw(self, ctx, top):
        if self.kind in ("heading", "line"):
            text.show_lines(ctx, self.layout, LEFT, top, self.pitch)
        elif self.kind == "caption":
            ink_x, _, ink_w, _ = text.ink_extents(self.layout)
            text.show_lines(ctx, self.layout, (LEFT + RIGHT) / 2 - ink_x - ink_w / 2, top, self.pitch)
        elif self.kind == "formula":
            width = self.formula.width * MATH_SCALE
            self.formula.draw_scaled(ctx, (LEFT + RIGHT - width) / 2, top, MATH_SCALE)
            number = self.content[1]
            if number:
                lay = text.layout(ctx, number, DENSE_BODY if self.dense else BODY)
                ink_x, _, ink_w, _ = text.ink_extents(lay)
                text.show_lines(ctx, lay, RIGHT - ink_x - ink_w, top + (self.height - PITCH) / 2, PITCH)
        else:
            draw_table(ctx, LEFT, round(top), RIGHT - LEFT, TABLE_HEIGHT, TABLE_FONT)


def _blocks(ctx):
    sections = [notes_text.PRACTICAL_HYDRAULICS, notes_text.DAUBUISSON,
                notes_text.CAO_RUIZHANG]
    blocks = [Block(kind, content, False, ctx) for section in sections for kind, content in section]
    blocks += [Block(kind, content, True, ctx) for kind, content in notes_text.LI_FUJUN]
    return blocks


def draw_notes_page():
    surface, ctx = white_canvas(*SIZE)
    blocks = _blocks(ctx)
    gaps = [b.space_before(blocks[i - 1] if i else None) for i, b in enumerate(blocks)]
    natural = sum(b.height for b in blocks) + sum(gaps)
    # Spread what is left of the text area over the gaps between blocks.
    spare = (BOTTOM - TOP) - natural
    if spare < 0:
        raise RuntimeError(f"notes page runs {-spare:.0f} px past its last row")
    stretch = 1 + spare / sum(gaps)
    y = TOP - 2  # the first line's ink starts a few rows below its box
    for block, gap in zip(blocks, gaps):
        y += gap * stretch
        block.draw(ctx, y)
        y += block.height
    print(f"notes page: natural height {natural:.0f}, gap stretch {stretch:.2f}")
    save_background_picture(ASSET_DIR / "formula_notes.jpg", surface_rgb(surface), "公式说明",
                            "Orvandel formula notes")
    return ["formula_notes.jpg"]
