# SPDX-License-Identifier: MIT
# No window can be maximized, and each keeps its minimize and close: for
# the main window and the six windows of its menu commands, the size hints
# fix the size, the Motif hints ask for no maximize function or button,
# the window manager allows no maximize or resize but minimize, close and
# move, and a double-click on the title bar leaves the frame as it was.
# openbox's stock title layout (NLIMC) still draws a maximize button beside
# a minimize button, in its disabled state, which the stock theme paints
# like an enabled one; what the window manager allows is what counts here.
import subprocess
import sys

from desktop import (MAIN, Desktop, menu_entries, outer_geometry, report,
                     sync_with_window_manager, window_ids)

WINDOWS = menu_entries()

# _MOTIF_WM_HINTS: flags, functions, decorations.
MWM_HINTS_FUNCTIONS, MWM_HINTS_DECORATIONS = 0x1, 0x2
MWM_FUNC_ALL, MWM_FUNC_MAXIMIZE = 0x1, 0x10
MWM_DECOR_ALL, MWM_DECOR_MAXIMIZE = 0x1, 0x40
ALLOWED = ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_CLOSE", "_NET_WM_ACTION_MOVE")
REFUSED = ("_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT",
           "_NET_WM_ACTION_RESIZE")
MAXIMIZED = ("_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_MAXIMIZED_VERT")

desktop = Desktop(sys.argv[1])
desktop.wait_for("the main window", lambda: desktop.top_level(MAIN))
failures = []


def prop(title, name):
    """The value of the X property `name` on the window, as xprop prints it."""
    out = subprocess.run(["xprop", "-id", window_ids(title)[0], name], check=True,
                         capture_output=True, text=True).stdout
    return out.split("=", 1)[1].strip() if "=" in out else out.split(":", 1)[-1].strip()


def atoms(title, name):
    return {atom.strip() for atom in prop(title, name).split(",") if atom.strip()}


def size_hints(title):
    """The minimum and the maximum size of WM_NORMAL_HINTS, None where unset."""
    sizes = {"minimum": None, "maximum": None}
    for line in prop(title, "WM_NORMAL_HINTS").splitlines():
        for which in sizes:
            if f"specified {which} size:" in line:
                width, height = line.split(":", 1)[1].split(" by ")
                sizes[which] = (int(width), int(height))
    return sizes["minimum"], sizes["maximum"]


def check_size_hints(title):
    minimum, maximum = size_hints(title)
    if minimum is None or minimum != maximum:
        failures.append(f"{title}: the size hints leave the size free "
                        f"(minimum {minimum}, maximum {maximum})")


def check_motif_hints(title):
    fields = [field.strip() for field in prop(title, "_MOTIF_WM_HINTS").split(",")]
    if len(fields) < 3:
        failures.append(f"{title}: no Motif hints ({', '.join(fields)})")
        return
    flags, functions, decorations = (int(field, 16) for field in fields[:3])
    if not flags & MWM_HINTS_FUNCTIONS or functions & (MWM_FUNC_ALL | MWM_FUNC_MAXIMIZE):
        failures.append(f"{title}: the Motif hints allow maximizing ({', '.join(fields)})")
    if not flags & MWM_HINTS_DECORATIONS or decorations & (MWM_DECOR_ALL | MWM_DECOR_MAXIMIZE):
        failures.append(f"{title}: the Motif hints ask for a maximize button "
                        f"({', '.join(fields)})")


def check_allowed_actions(title):
    actions = atoms(title, "_NET_WM_ALLOWED_ACTIONS")
    for action in REFUSED:
        if action in actions:
            failures.append(f"{title}: the window manager allows {action}")
    for action in ALLOWED:
        if action not in actions:
            failures.append(f"{title}: the window manager does not allow {action}")


def check_double_click(title):
    """A double-click in the middle of the title bar, clear of icon and buttons."""
    before = outer_geometry(title)
    x, y, width, _ = before
    top = int(prop(title, "_NET_FRAME_EXTENTS").split(",")[2])
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + top // 2),
                    "click", "--repeat", "2", "--delay", "80", "1"], check=True)
    # Once the window manager has dealt with the clicks, a maximize would
    # have been done and noted.
    sync_with_window_manager()
    after = outer_geometry(title)
    if after != before:
        failures.append(f"{title}: a double-click on the title bar made {before} into {after}")
    state = atoms(title, "_NET_WM_STATE")
    if state & set(MAXIMIZED):
        failures.append(f"{title}: a double-click on the title bar maximized it ({state})")


def check_window(title):
    check_size_hints(title)
    check_motif_hints(title)
    check_allowed_actions(title)
    check_double_click(title)


desktop.wait_keyboard_on(MAIN, after_input=False)
check_window(MAIN)
for menu_title, command, title in WINDOWS:
    desktop.open_by_menu(menu_title, command, title)
    desktop.wait_keyboard_on(title)
    check_window(title)
    desktop.key_until("Escape", f"{title} to close after Esc", lambda: not window_ids(title))
    desktop.wait_keyboard_on(MAIN)

report(failures, desktop.end_with_esc(),
       f"no maximize: the main window and {len(WINDOWS)} windows passed")
