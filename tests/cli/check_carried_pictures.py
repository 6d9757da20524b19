# SPDX-License-Identifier: MIT
"""The built orvandel-cli carries the bytes of the four formula pictures,
which its calculation sheets embed, and none of the pictures that only the
program's windows show.
Usage: check_carried_pictures.py PROGRAM ASSET_DIR"""
import os
import sys

SHOWN = ("hydraulics_formula.jpg", "daubuisson_formula.jpg", "cao_ruizhang_formula.jpg",
         "li_fujun_formula.jpg")
NOT_SHOWN = ("eta_table.jpg", "main_background.jpg", "formula_notes.jpg")

program, asset_dir = sys.argv[1], sys.argv[2]
with open(program, "rb") as f:
    carried = f.read()
failures = []
for name in SHOWN + NOT_SHOWN:
    with open(os.path.join(asset_dir, name), "rb") as f:
        picture = f.read()
    # A stretch of the compressed data, past the headers the files share.
    found = picture[len(picture) // 2:len(picture) // 2 + 256] in carried
    if found != (name in SHOWN):
        failures.append(f"{name}: {'carried' if found else 'missing'}")
for failure in failures:
    print(failure)
print(f"{len(SHOWN)} formula pictures carried, {len(NOT_SHOWN)} others left out"
      if not failures else f"{len(failures)} pictures wrong")
sys.exit(1 if failures else 0)
