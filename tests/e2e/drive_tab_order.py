# SPDX-License-Identifier: MIT
# Tab and Shift+Tab in every calculator window on the real keyboard: the
# first control has the focus at opening, Tab goes through the enabled
# tab stops top to bottom and wraps, Shift+Tab goes back.
import sys

import pyatspi

from desktop import Desktop, focused_in, key, report, window_ids
from program_windows import menu_windows

# menu title, command, window title, number of tab stops, as the program lists them
CALCULATORS = tuple((w.menu_title, w.command, w.title, w.tab_stops)
                    for w in menu_windows() if w.calculator)

desktop = Desktop(sys.argv[1])
desktop.wait_for("the main window", lambda: desktop.top_level("Orvandel"))
failures = []


def place(node):
    x, y, _, _ = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return y, x


def describe(node):
    return f"{node.name or node.getRoleName()} at {place(node)}"


def press_and_follow(window, keys, before):
    """Presses `keys` and waits for the focus to leave `before`."""
    key(keys)
    return desktop.wait_for(f"the focus to move on from {describe(before)}",
                            lambda: (lambda n: n if n is not None and n != before else None)(
                                focused_in(window)))


for menu_title, command, title, stops in CALCULATORS:
    window = desktop.open_by_menu(menu_title, command, title)
    first = desktop.focused(window, f"the focus in {title}")
    order = [first]
    for _ in range(stops):
        order.append(press_and_follow(window, "Tab", order[-1]))
    places = [place(node) for node in order[:stops]]
    if places != sorted(places) or len(set(places)) != stops:
        failures.append(f"{title}: Tab goes {[describe(n) for n in order]}, not top to bottom")
    if order[stops] != first:
        failures.append(f"{title}: after {stops} Tabs the focus is on {describe(order[stops])}, "
                        f"not back on {describe(first)}")
    back = [order[stops]]
    for _ in range(stops):
        back.append(press_and_follow(window, "shift+Tab", back[-1]))
    if [place(n) for n in back] != [place(n) for n in [first] + order[stops - 1::-1]]:
        failures.append(f"{title}: Shift+Tab goes {[describe(n) for n in back]}")
    desktop.key_until("Escape", f"{title} to close", lambda: not window_ids(title))

report(failures, desktop.end_with_esc(), f"tab order: {len(CALCULATORS)} windows passed")
