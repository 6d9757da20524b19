# SPDX-License-Identifier: MIT
# The D'Aubuisson calculation end to end, as a person does it.
import os
import sys

import pyatspi

from desktop import SCREEN_H, SCREEN_W, Desktop, click, find, outer_geometry, window_ids, xdotool

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from worked_examples import load  # noqa: E402

# The worked example where the single narrowing shows: "0.157", not "0.158".
EXAMPLE = next(e for e in load() if e.name == "daubuisson_single_narrowing")
# Each box as a screen reader names it: after its caption.
CAPTIONS = {"编辑框1": "1、η", "编辑框2": "2、Vm", "编辑框3": "3、V-", "编辑框8": "计算结果"}

desktop = Desktop(sys.argv[1])
desktop.wait_for("the main window", lambda: desktop.top_level("Orvandel"))


def expect_outer_frame(title, width, height):
    """The window's frame, title bar included, is width × height, centred by the integer rule."""
    expected = ((SCREEN_W - width) // 2, (SCREEN_H - height) // 2, width, height)
    def framed_as_expected():
        return outer_geometry(title) == expected

    desktop.wait_for(f"the outer frame {expected} of {title}",
                     framed_as_expected)


expect_outer_frame("Orvandel", 582, 460)

desktop.choose("道不松公式法", "道不松公式计算")
window = desktop.wait_for("the D'Aubuisson window", lambda: desktop.top_level("道不松公式法"))
expect_outer_frame("道不松公式法", 400, 400)


def box(prefix):
    return desktop.wait_for(f"the box {prefix}", lambda: find(
        window, lambda n: n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
        and n.name.startswith(prefix)))


for name, text in EXAMPLE.typed:
    prefix = CAPTIONS[name]
    entry = box(prefix)
    click(entry)
    xdotool("key", "--clearmodifiers", "ctrl+a")
    xdotool("type", "--delay", "20", text)
    desktop.wait_for(f"{text} in {prefix}", lambda: entry.queryText().getText(0, -1) == text)

click(desktop.wait_for("the button", lambda: find(
    window, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "计算")))
result = box(CAPTIONS["编辑框8"])
expected = EXAMPLE.shown["编辑框8"]
desktop.wait_for(f"the result {expected}", lambda: result.queryText().getText(0, -1) == expected)

# Esc closes the calculator, then the main window, which ends the program.
desktop.key_until("Escape", "the calculator to close", lambda: not window_ids("道不松公式法"))
xdotool("windowactivate", "--sync", window_ids("Orvandel")[0])
status = desktop.end_with_esc()
if status != 0:
    sys.exit(f"FAIL: exit status {status}, expected 0")
print("end to end: 1 passed, 0 failed")
