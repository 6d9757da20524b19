# SPDX-License-Identifier: MIT
# The menu bar lets the keyboard go: after a drop-down is closed with Esc,
# after Alt is tapped and after a click on the picture, Esc reaches the
# main window again and ends the program with status 0.
import subprocess
import sys

import pyatspi

from desktop import Desktop, click, find, key, outer_geometry, showing

MAIN = "Orvandel"
TITLE = "实用水力学公式法"
failures = []


class Session:
    def __init__(self, name):
        self.name = name
        self.desktop = Desktop(sys.argv[1])
        self.main = self.desktop.wait_for("the main window", lambda: self.desktop.top_level(MAIN))
        # No input yet, so nothing to sync with: the window manager is left
        # alone until Alt is tapped.
        self.desktop.wait_keyboard_on(MAIN, after_input=False)
        self.bar = self.desktop.wait_for("the menu bar", lambda: find(
            self.main, lambda n: n.getRole() == pyatspi.ROLE_MENU_BAR))
        self.title = self.desktop.wait_for(f"the menu title {TITLE}", lambda: find(
            self.bar, lambda n: n.name == TITLE))

    def drop_down_open(self):
        return any(item is not None and showing(item) for item in self.title)

    def bar_holds_keyboard(self):
        nodes = [self.bar] + [title for title in self.bar if title is not None]
        return any(node.getState().contains(pyatspi.STATE_FOCUSED) for node in nodes)

    def wait(self, what, probe):
        self.desktop.wait_for(f"{self.name}: {what}", probe)
        if self.desktop.program.poll() is not None:
            failures.append(f"{self.name}: the program ended after {what}")

    def open_drop_down(self):
        click(self.title)
        self.wait("the drop-down to open", self.drop_down_open)

    def esc_ends_the_program(self, which):
        status = self.desktop.end_with_esc()
        if status != 0:
            failures.append(f"{self.name}: exit status {status} after the {which} Esc")


# (a) A drop-down opened by a click: Esc closes it, Esc lets the menu bar
# go, Esc ends the program.
a = Session("drop-down closed with Esc")
a.open_drop_down()
a.desktop.key_until("Escape", "the drop-down to close after the first Esc",
                    lambda: not a.drop_down_open())
if a.desktop.program.poll() is not None:
    failures.append(f"{a.name}: the program ended after the first Esc")
key("Escape")
a.wait("the menu bar to let go after the second Esc", lambda: not a.bar_holds_keyboard())
a.esc_ends_the_program("third")

# (b) Alt tapped: the menu bar takes the keyboard, Esc lets it go, Esc ends
# the program.
b = Session("Alt tapped")
key("alt")
b.wait("the menu bar to take the keyboard after Alt", b.bar_holds_keyboard)
key("Escape")
b.wait("the menu bar to let go after the first Esc", lambda: not b.bar_holds_keyboard())
b.esc_ends_the_program("second")

# (c) A drop-down closed by a click on the picture: Esc ends the program.
c = Session("drop-down closed by a click on the picture")
c.open_drop_down()
x, y, w, h = outer_geometry(MAIN)
subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h * 2 // 3), "click", "1"],
               check=True)
c.wait("the drop-down to close after the click", lambda: not c.drop_down_open())
c.esc_ends_the_program("first")

for failure in failures:
    print(f"FAIL: {failure}")
if failures:
    sys.exit(f"FAIL: {len(failures)} failed")
print("menu bar: 3 passed")
