# SPDX-License-Identifier: MIT
"""Draws every picture: python3 -m orvandel_pictures [name ...]"""
import sys

from .eta_table_picture import draw_eta_table_picture
from .formula_pictures import draw_formula_pictures
from .main_page import draw_main_page
from .notes_page import draw_notes_page
from .program_icon import draw_program_icon

DRAWERS = {
    "formulas": draw_formula_pictures,
    "eta-table": draw_eta_table_picture,
    "icon": draw_program_icon,
    "notes": draw_notes_page,
    "main": draw_main_page,
}


def main(names):
    for name in names or DRAWERS:
        for written in DRAWERS[name]():
            print(f"drew {written}")


if __name__ == "__main__":
    main(sys.argv[1:])
