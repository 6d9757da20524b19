# SPDX-License-Identifier: MIT
"""Where the generator reads its scratch files and writes the pictures."""
from pathlib import Path

GENERATOR_DIR = Path(__file__).resolve().parent.parent
REPO_DIR = GENERATOR_DIR.parent.parent
ASSET_DIR = REPO_DIR / "assets"
ICON_DIR = ASSET_DIR / "icon"
CACHE_DIR = GENERATOR_DIR / ".cache"
