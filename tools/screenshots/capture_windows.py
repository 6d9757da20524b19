# SPDX-License-Identifier: MIT
# Opens every window of the real program from its menu and saves a picture
# of each, frame and title bar included.
# Usage: capture_windows.py PROGRAM OUTDIR [main-only]
import os
import subprocess
import sys

import pyatspi

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tests", "support"))
from desktop import Desktop, click, find, focused_in, key, window_ids, xdotool  # noqa: E402
from program_windows import menu_windows  # noqa: E402
from worked_examples import first_example_of  # noqa: E402

program, outdir = sys.argv[1], sys.argv[2]
main_only = sys.argv[3:] == ["main-only"]
desktop = Desktop(program)
desktop.wait_for("the main window", lambda: desktop.top_level("Orvandel"))


def capture(title, name):
    wid = desktop.wait_for(f"the window {title}", lambda: window_ids(title))[0]
    xdotool("windowactivate", "--sync", wid)
    # The frame that the window manager draws is the parent of the client.
    subprocess.run(["import", "-frame", "-window", wid, os.path.join(outdir, name + ".png")],
                   check=True)


def fill(window, example):
    """Types the example's texts as a person does: into the box that has the
    focus when the window opens, then into each next one after Tab (the
    examples' typed boxes are the window's first tab stops), then clicks 计算."""
    for number, (box, text) in enumerate(example.typed):
        entry = desktop.wait_for(f"the focus on {box}", lambda: focused_in(window))
        key("ctrl+a")
        xdotool("type", "--delay", "10", text)
        desktop.wait_for(f"{text} in {box}", lambda: entry.queryText().getText(0, -1) == text)
        if number + 1 < len(example.typed):
            key("Tab")
            desktop.wait_for(f"the focus to leave {box}",
                             lambda: focused_in(window) not in (None, entry))
    button = desktop.wait_for("the button", lambda: find(
        window, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "计算"))
    click(button)


capture("Orvandel", "main-window")
if main_only:
    xdotool("key", "Escape")
    desktop.program.wait(timeout=30)
    sys.exit(0)

# menu title, command, window title, picture, the window key of a calculator,
# as the program lists them
windows = [(w.menu_title, w.command, w.title, w.picture, w.key if w.calculator else None)
           for w in menu_windows()]
for menu, command, title, name, calculator in windows:
    desktop.choose(menu, command)
    window = desktop.wait_for(f"the window {title}", lambda: desktop.top_level(title))
    if calculator:
        example = first_example_of(calculator)
        desktop.wait_keyboard_on(title)
        fill(window, example)
        result = desktop.wait_for("the result", lambda: find(
            window, lambda n: n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
            and n.name.startswith("计算结果")))
        expected = example.shown["编辑框8"]
        desktop.wait_for(f"the result {expected}",
                         lambda: result.queryText().getText(0, -1) == expected)
    capture(title, name)
    xdotool("key", "Escape")
    desktop.wait_for(f"{title} to close", lambda: not window_ids(title))

xdotool("windowactivate", "--sync", window_ids("Orvandel")[0])
xdotool("key", "Escape")
desktop.program.wait(timeout=30)
print("screenshots written")
