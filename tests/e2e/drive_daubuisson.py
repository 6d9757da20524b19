# SPDX-License-Identifier: MIT
# Drives the real program the way a person does: real pointer and key
# events through the X server, and what the windows show read back through
# the accessibility tree, as a screen reader reads it.
import subprocess
import sys
import time

import pyatspi

SCREEN_W, SCREEN_H = 1280, 1024
program = subprocess.Popen([sys.argv[1]])


def fail(message):
    program.kill()
    sys.exit(f"FAIL: {message}")


def wait_for(what, probe, timeout=30.0):
    """Polls `probe` until it gives a true value; fails after `timeout`."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            value = probe()
        except Exception:  # the tree changes under us while windows open
            value = None
        if value:
            return value
        if program.poll() is not None:
            fail(f"the program ended with status {program.returncode} while waiting for {what}")
        time.sleep(0.05)
    fail(f"timed out waiting for {what}")


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == program.pid:
            return app
    return None


def find(root, predicate):
    """The first node below `root`, breadth first, for which `predicate` holds."""
    queue = [root]
    while queue:
        node = queue.pop(0)
        for child in node:
            if child is None:
                continue
            if predicate(child):
                return child
            queue.append(child)
    return None


def named(role, name):
    return lambda node: node is not None and node.getRole() == role and node.name == name


def showing(node):
    return node is not None and node.getState().contains(pyatspi.STATE_SHOWING)


def click(node):
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click", "1"],
                   check=True)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout


def window_ids(title):
    return xdotool("search", "--onlyvisible", "--name", f"^{title}$").split()


def outer_geometry(title):
    wid = window_ids(title)[0]
    info = subprocess.run(["xwininfo", "-id", wid], check=True, capture_output=True,
                          text=True).stdout
    field = {k.strip(): v.strip() for k, v in
             (line.split(":", 1) for line in info.splitlines() if ":" in line)}
    extents = subprocess.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], check=True,
                             capture_output=True, text=True).stdout
    left, right, top, bottom = (int(v) for v in extents.split("=")[1].split(","))
    x = int(field["Absolute upper-left X"]) - left
    y = int(field["Absolute upper-left Y"]) - top
    return x, y, int(field["Width"]) + left + right, int(field["Height"]) + top + bottom


app = wait_for("the program on the accessibility bus", application)
def top_level(title):
    """The top-level window with the given title, whatever role the toolkit gives it."""
    for node in app:
        if node is not None and node.name == title:
            return node
    return None


main = wait_for("the main window", lambda: top_level("Orvandel"))

# The main window's outer frame: 582 × 460, centred by the integer rule.
expected = ((SCREEN_W - 582) // 2, (SCREEN_H - 460) // 2, 582, 460)
seen = []
def framed_as_expected():
    seen.append(outer_geometry("Orvandel"))
    return seen[-1] == expected
if not wait_for("the outer frame " + str(expected), framed_as_expected, timeout=10):
    fail(f"outer frame {seen[-1:]}, expected {expected}")

title = wait_for("the menu title", lambda: find(main, lambda n: n is not None and n.getRole() in (
    pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM) and n.name == "道不松公式法"))
click(title)
command = wait_for("the menu command", lambda: (lambda n: n if showing(n) else None)(
    find(app, named(pyatspi.ROLE_MENU_ITEM, "道不松公式计算"))))
click(command)

window = wait_for("the D'Aubuisson window", lambda: top_level("道不松公式法"))


def box(prefix):
    return wait_for(f"the box {prefix}", lambda: find(
        window, lambda n: n is not None and n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
        and n.name.startswith(prefix)))


for prefix, text in (("1、η", "0.07"), ("2、Vm", "2.5"), ("3、V-", "2")):
    entry = box(prefix)
    click(entry)
    xdotool("key", "--clearmodifiers", "ctrl+a")
    xdotool("type", "--delay", "20", text)
    wait_for(f"{text} in {prefix}", lambda: entry.queryText().getText(0, -1) == text)

click(wait_for("the button", lambda: find(window, named(pyatspi.ROLE_PUSH_BUTTON, "计算"))))
result = box("计算结果")
wait_for("the result 0.157", lambda: result.queryText().getText(0, -1) == "0.157")

# Esc closes the calculator, then the main window, which ends the program.
xdotool("key", "Escape")
wait_for("the calculator to close", lambda: not window_ids("道不松公式法"))
main_id = window_ids("Orvandel")[0]
xdotool("windowactivate", "--sync", main_id)
xdotool("key", "Escape")
try:
    status = program.wait(timeout=30)
except subprocess.TimeoutExpired:
    fail("the program did not end after Esc in the main window")
if status != 0:
    sys.exit(f"FAIL: exit status {status}, expected 0")
print("end to end: 1 passed, 0 failed")
