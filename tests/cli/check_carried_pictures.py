# SPDX-License-Identifier: MIT
"""The built orvandel-cli carries the bytes of the formula pictures, which
its calculation sheets embed, and none of the pictures that only the
program's windows show.
Usage: check_carried_pictures.py PROGRAM CARRIED_FILE... -- LEFT_OUT_FILE..."""
import os
import sys

program, files = sys.argv[1], sys.argv[2:]
split = files.index("--")
carried_files, left_out_files = files[:split], files[split + 1:]
with open(program, "rb") as f:
    carried = f.read()
failures = []
for path in carried_files + left_out_files:
    with open(path, "rb") as f:
        picture = f.read()
    # A stretch of the compressed data, past the headers the files share.
    found = picture[len(picture) // 2:len(picture) // 2 + 256] in carried
    if found != (path in carried_files):
        failures.append(f"{os.path.basename(path)}: {'carried' if found else 'missing'}")
for failure in failures:
    print(failure)
if failures or not carried_files or not left_out_files:
    sys.exit(1)
print(f"{len(carried_files)} pictures carried, {len(left_out_files)} left out")
