# SPDX-License-Identifier: MIT
# Opens every window of the real program from its menu and saves a picture
# of each, frame and title bar included.
# Usage: capture_windows.py PROGRAM OUTDIR [main-only]
import os
import subprocess
import sys

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tests", "e2e"))
from desktop import Desktop, click, find, window_ids, xdotool  # noqa: E402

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


def fill(window, texts):
    for prefix, text in texts:
        entry = desktop.wait_for(f"the box {prefix}", lambda: find(
            window, lambda n: n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
            and n.name.startswith(prefix)))
        click(entry)
        xdotool("key", "--clearmodifiers", "ctrl+a")
        xdotool("type", "--delay", "10", text)
    click(desktop.wait_for("the button", lambda: find(
        window, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "计算")))


capture("Orvandel", "main-window")
if main_only:
    xdotool("key", "Escape")
    desktop.program.wait(timeout=30)
    sys.exit(0)

windows = [
    ("实用水力学公式法", "水力学公式计算", "实用水力学公式法", "hydraulics-window",
     [("3、B", "100"), ("4、V", "2"), ("5、h", "3"), ("6、∑b", "90")]),
    ("道不松公式法", "道不松公式计算", "道不松公式法", "daubuisson-window",
     [("2、Vm", "2.5"), ("3、V-", "2.0")]),
    ("铁科院曹瑞章公式法", "曹瑞章公式计算", "曹瑞章公式法", "cao-ruizhang-window",
     [("3、Qp", "1500"), ("4、Aj", "300"), ("5、D50", "2"), ("8、A0m", "450")]),
    ("新正交桥壅水公式法", "新正交桥壅水公式法计算", "新正交桥雍水计算公式（李付军公式）",
     "li-fujun-window", [("3、Q", "1500"), ("4、Aj", "300"), ("5、A0m", "450")]),
    ("公式介绍", "公式说明", "公式说明", "formula-notes-window", None),
    ("关于", "软件介绍", "关于", "about-window", None),
]
for menu, command, title, name, inputs in windows:
    desktop.choose(menu, command)
    window = desktop.wait_for(f"the window {title}", lambda: desktop.top_level(title))
    if inputs:
        fill(window, inputs)
        result = desktop.wait_for("the result", lambda: find(
            window, lambda n: n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
            and n.name.startswith("计算结果")))
        desktop.wait_for("a result", lambda: result.queryText().getText(0, -1) != "")
    capture(title, name)
    xdotool("key", "Escape")
    desktop.wait_for(f"{title} to close", lambda: not window_ids(title))

xdotool("windowactivate", "--sync", window_ids("Orvandel")[0])
xdotool("key", "Escape")
desktop.program.wait(timeout=30)
print("screenshots written")
