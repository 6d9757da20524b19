# SPDX-License-Identifier: MIT
"""The read-me window's running-hand face: Zhi Mang Xing cut down to what the
window shows by default (its text, the contact values, printable ASCII), in
one TrueType file that the program embeds.

The npm package ships the face as WOFF2 slices by Unicode ranges; install-deps
turns them into TrueType files in .cache/fonts/zhi-mang-xing. Each character
is taken from the first slice that has it, each slice is cut to its share,
and the shares are merged. The contact values are the build's defaults;
ORVANDEL_README_CONTACT and its siblings in the environment set others."""
import os
import re
import shutil
from pathlib import Path

from fontTools import merge, subset
from fontTools.ttLib import TTFont

from .paths import ASSET_DIR, CACHE_DIR, REPO_DIR

SLICES_DIR = CACHE_DIR / "fonts" / "zhi-mang-xing"
FONT_DIR = ASSET_DIR / "fonts"
FONT_FILE = FONT_DIR / "zhi_mang_xing_readme.ttf"
LICENCE_FILE = FONT_DIR / "ZhiMangXing-OFL.txt"
CONTACT_VALUES = ("CONTACT", "ORGANISATION", "EMAIL", "QQ", "TELEPHONE")


def _readme_text():
    """The string literals of the read-me text, as the program's source has them."""
    source = (REPO_DIR / "ui" / "shell" / "about_window.cpp").read_text(encoding="utf-8")
    body = re.search(r"kText\[\]\s*=(.*?);", source, re.S).group(1)
    return "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', body))


def _contact_values():
    """The build's default contact values, or those set in the environment."""
    cmake = (REPO_DIR / "ui" / "CMakeLists.txt").read_text(encoding="utf-8")
    values = []
    for name in CONTACT_VALUES:
        variable = f"ORVANDEL_README_{name}"
        default = re.search(rf'set\({variable} "([^"]*)" CACHE', cmake).group(1)
        values.append(os.environ.get(variable, default))
    return "".join(values)


def readme_characters():
    """Every character the read-me window shows by default, and printable ASCII."""
    wanted = set(_readme_text() + _contact_values()) | {chr(c) for c in range(0x20, 0x7F)}
    return sorted(c for c in wanted if c not in "\r\n")


def _slices():
    # The Latin slice first, then the numbered ones in numeric order: fixed, so
    # that a redraw gives the same bytes.
    def order(path):
        number = re.search(r"-(\d+)-400-normal", path.name)
        return (0, 0) if number is None else (1, int(number.group(1)))

    return sorted(SLICES_DIR.glob("zhi-mang-xing-*-400-normal.ttf"), key=order)


def _cut(path, characters, target):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.recalc_timestamp = False
    font = subset.load_font(str(path), options)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=[ord(c) for c in characters])
    subsetter.subset(font)
    subset.save_font(font, str(target), options)


def draw_readme_font():
    missing = set(readme_characters())
    scratch = CACHE_DIR / "readme-font"
    shutil.rmtree(scratch, ignore_errors=True)
    scratch.mkdir(parents=True)
    shares = []
    for path in _slices():
        covered = TTFont(path)["cmap"].getBestCmap()
        share = sorted(c for c in missing if ord(c) in covered)
        if not share:
            continue
        target = scratch / f"{len(shares):03d}.ttf"
        _cut(path, share, target)
        shares.append(str(target))
        missing -= set(share)
    if missing:
        # The program's fallback faces show these.
        print("not in Zhi Mang Xing:", " ".join(f"U+{ord(c):04X}" for c in sorted(missing)))
    merged = merge.Merger(options=merge.Options(drop_tables=["vmtx", "vhea"])).merge(shares)
    # The merger stamps the time of the run: the first share's dates keep
    # the file the same from run to run.
    merged.recalcTimestamp = False
    first = TTFont(shares[0])["head"]
    merged["head"].created = first.created
    merged["head"].modified = first.modified
    FONT_DIR.mkdir(parents=True, exist_ok=True)
    merged.save(str(FONT_FILE), reorderTables=True)
    shutil.copyfile(SLICES_DIR / "LICENSE", LICENCE_FILE)
    return [FONT_FILE, LICENCE_FILE]
