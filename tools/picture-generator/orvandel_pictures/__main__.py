# SPDX-License-Identifier: MIT
"""Draws every picture: python3 -m orvandel_pictures [name ...]"""
import importlib
import sys

# Each drawer is imported when it runs: the read-me font needs fontTools
# alone, not Cairo and Pango.
DRAWERS = {
    "formulas": ("formula_pictures", "draw_formula_pictures"),
    "eta-table": ("eta_table_picture", "draw_eta_table_picture"),
    "icon": ("program_icon", "draw_program_icon"),
    "notes": ("notes_page", "draw_notes_page"),
    "main": ("main_page", "draw_main_page"),
    "readme-font": ("readme_font", "draw_readme_font"),
}


def main(names):
    for name in names or DRAWERS:
        module, function = DRAWERS[name]
        drawer = getattr(importlib.import_module(f".{module}", __package__), function)
        for written in drawer():
            print(f"drew {written}")


if __name__ == "__main__":
    main(sys.argv[1:])
