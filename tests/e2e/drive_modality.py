# SPDX-License-Identifier: MIT
# A modal window keeps the keyboard: for each of the six menu commands, a
# click on the main window's picture, on its title bar or on a menu title,
# or Alt+Tab, leaves the keyboard with the modal window (Esc closes it),
# and the click opens no menu. The window manager is told the window is
# modal. With a message box over a calculator the same actions leave the
# keyboard with the box; once it is dismissed, Esc closes the calculator.
import subprocess
import sys

import pyatspi

from desktop import (MAIN, Desktop, click, find, key, menu_entries, outer_geometry, report,
                     showing, window_ids, xdotool)

WINDOWS = menu_entries()

ACTIONS = ("the main window's picture", "the main window's title bar", "a menu title", "Alt+Tab")

desktop = Desktop(sys.argv[1])
desktop.wait_for("the main window", lambda: desktop.top_level(MAIN))
failures = []


def inside(point, rect):
    x, y = point
    left, top, width, height = rect
    return left <= x < left + width and top <= y < top + height


def frame_top(title):
    wid = window_ids(title)[0]
    extents = subprocess.run(["xprop", "-id", wid, "_NET_FRAME_EXTENTS"], check=True,
                             capture_output=True, text=True).stdout
    return int(extents.split("=")[1].split(",")[2])


def visible_point(xs, y, covering):
    for x in xs:
        if not any(inside((x, y), rect) for rect in covering):
            return x, y
    return None


def menu_titles():
    main = desktop.top_level(MAIN)
    bar = desktop.wait_for("the menu bar", lambda: find(
        main, lambda n: n.getRole() == pyatspi.ROLE_MENU_BAR))
    return [title for title in bar if title is not None]


def target(action, covering):
    """Where on the screen the action clicks, or None when it is hidden."""
    x, y, w, h = outer_geometry(MAIN)
    if action == "the main window's picture":
        return visible_point(range(x + 20, x + w - 20, 10), y + h * 2 // 3, covering)
    if action == "the main window's title bar":
        # Clear of the window icon at the left and the buttons at the right.
        return visible_point(range(x + 40, x + w - 100, 10), y + frame_top(MAIN) // 2, covering)
    for title in menu_titles():
        tx, ty, tw, th = title.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        corners = ((tx, ty), (tx + tw - 1, ty), (tx, ty + th - 1), (tx + tw - 1, ty + th - 1))
        if not any(inside(c, rect) for c in corners for rect in covering):
            return tx + tw // 2, ty + th // 2, title
    return None


def drop_down_showing():
    for title in menu_titles():
        for item in title:
            if item is not None and showing(item):
                return item.name
    return None


def act(action, covering, label):
    """Does the action; False when the main window is hidden where it clicks."""
    if action == "Alt+Tab":
        key("alt+Tab")
        return True
    where = target(action, covering)
    if where is None:
        return False
    subprocess.run(["xdotool", "mousemove", str(where[0]), str(where[1]), "click", "1"],
                   check=True)
    return True


def expose_main(title):
    """Moves the modal window aside where it hides the main window."""
    covering = [outer_geometry(title)]
    if all(target(a, covering) for a in ACTIONS if a != "Alt+Tab"):
        return covering
    wid = window_ids(title)[0]
    xdotool("windowmove", "--sync", wid, "0", str(covering[0][1]))
    desktop.wait_for(f"{title} moved aside", lambda: outer_geometry(title)[0] <= 0)
    return [outer_geometry(title)]


def check_modal_state(title):
    state = subprocess.run(["xprop", "-id", window_ids(title)[0], "_NET_WM_STATE"],
                           capture_output=True, text=True).stdout
    if "_NET_WM_STATE_MODAL" not in state:
        failures.append(f"{title}: the window manager is not told it is modal ({state.strip()})")


def close_and_check(title, label):
    desktop.key_until("Escape", f"{title} to close after Esc ({label})",
                      lambda: not window_ids(title))
    if not window_ids(MAIN) or desktop.program.poll() is not None:
        desktop.fail(f"{label}: the main window went too")
    desktop.wait_keyboard_on(MAIN)


for menu_title, command, title in WINDOWS:
    for n, action in enumerate(ACTIONS):
        label = f"{title}, {action}"
        desktop.open_by_menu(menu_title, command, title)
        desktop.wait_keyboard_on(title)
        if n == 0:
            check_modal_state(title)
        covering = expose_main(title)
        if not act(action, covering, label):
            failures.append(f"{label}: the main window is hidden where the click goes")
        desktop.wait_keyboard_on(title, f"the keyboard back on {title} after {action}")
        if action == "a menu title" and drop_down_showing():
            failures.append(f"{label}: the click opened the drop-down {drop_down_showing()}")
        close_and_check(title, label)

# A message box over a calculator: the box keeps the keyboard.
BOX = "警告！！！"
title = "道不松公式法"
window = desktop.open_by_menu("道不松公式法", "道不松公式计算", title)
desktop.wait_keyboard_on(title)
for action in ACTIONS + ("the calculator's title bar",):
    label = f"the message box, {action}"
    click(desktop.wait_for("the button", lambda: find(
        window, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "计算")))
    desktop.wait_keyboard_on(BOX)
    covering = [outer_geometry(title), outer_geometry(BOX)]
    if action == "the calculator's title bar":
        x, y, w, _ = outer_geometry(title)
        where = visible_point(range(x + 40, x + w - 100, 10), y + frame_top(title) // 2,
                              [outer_geometry(BOX)])
        subprocess.run(["xdotool", "mousemove", str(where[0]), str(where[1]), "click", "1"],
                       check=True)
    elif not act(action, covering, label):
        failures.append(f"{label}: the main window is hidden where the click goes")
    desktop.wait_keyboard_on(BOX, f"the keyboard back on the message box after {action}")
    if action == "a menu title" and drop_down_showing():
        failures.append(f"{label}: the click opened the drop-down {drop_down_showing()}")
    desktop.key_until("Return", f"the message box to close ({label})",
                      lambda: not window_ids(BOX))
    desktop.wait_keyboard_on(title, f"the keyboard back on {title} after the box ({label})")
close_and_check(title, "after the message boxes")

report(failures, desktop.end_with_esc(),
       f"modality: {len(WINDOWS)} windows and the message box passed")
