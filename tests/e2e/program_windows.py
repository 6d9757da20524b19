# SPDX-License-Identifier: MIT
"""The windows that the main window's menu opens, as the program lists them:
the development window tool's --list-windows, its path in the environment
variable ORVANDEL_DEV_WINDOW. The drivers and the screenshot tools read the
windows, their menu entries and their tab stops from here, never from lists
of their own."""
import os
import subprocess
from typing import NamedTuple


class MenuWindow(NamedTuple):
    key: str          # "HydraulicsWindow"
    title: str        # the window's title
    menu_title: str   # the menu bar's title
    command: str      # the command under it
    position: int     # the title's place on the menu bar, 0 the first
    tab_stops: int
    calculator: bool

    @property
    def picture(self):
        """"hydraulics-window": the key as the screenshots name it."""
        return "".join("-" + c.lower() if c.isupper() else c for c in self.key).lstrip("-")


def menu_windows(tool=None):
    tool = tool or os.environ.get("ORVANDEL_DEV_WINDOW")
    if not tool:
        raise SystemExit("ORVANDEL_DEV_WINDOW must name the development window tool "
                         "(orvandel_dev_window), which lists the program's windows")
    listing = subprocess.run([tool, "--list-windows"], check=True, capture_output=True,
                             text=True, encoding="utf-8", timeout=30).stdout
    windows = []
    for line in listing.splitlines():
        key, title, menu_title, command, position, tab_stops, kind = line.split("\t")
        windows.append(MenuWindow(key, title, menu_title, command, int(position), int(tab_stops),
                                  kind == "calculator"))
    if not windows:
        raise SystemExit(f"{tool} --list-windows listed no window")
    return windows
