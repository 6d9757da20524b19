# SPDX-License-Identifier: MIT
# A person at the desktop: starts the program, waits for what it shows,
# clicks and types with real X input events (xdotool) and reads the windows
# back through the accessibility tree, as a screen reader reads them.
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from program_windows import menu_windows

SCREEN_W, SCREEN_H = 1280, 1024

MAIN = "Orvandel"


def menu_entries():
    """The windows that the main window's menu opens, as the program lists
    them: menu title, command, window title."""
    return tuple((w.menu_title, w.command, w.title) for w in menu_windows())


class Desktop:
    def __init__(self, program_path):
        # Pop-up menus are no children of the application in the tree; they
        # are seen as they show, through the bus's events.
        self.popups = []
        pyatspi.Registry.registerEventListener(self._showing, "object:state-changed:showing")
        self.program = subprocess.Popen([program_path])
        self.app = self.wait_for("the program on the accessibility bus", self._application)

    def _showing(self, event):
        try:
            if event.detail1 and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
                self.popups.append(event.source)
        except Exception:  # gone before it could be asked
            pass

    def popup_menu(self):
        """The pop-up menu on the screen, once one shows."""
        self.popups = [menu for menu in self.popups if still_showing(menu)]
        return self.wait_for("a pop-up menu", lambda: self.popups[-1] if self.popups else None)

    def fail(self, message):
        self.program.kill()
        sys.exit(f"FAIL: {message}")

    def wait_for(self, what, probe, timeout=30.0):
        """Polls `probe` until it gives a true value; fails after `timeout`."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            while GLib.MainContext.default().iteration(False):
                pass  # the bus's events, for the listeners
            try:
                value = probe()
            except Exception:  # the tree changes under us while windows open
                value = None
            if value:
                return value
            if self.program.poll() is not None:
                self.fail(f"the program ended with status {self.program.returncode} "
                          f"while waiting for {what}")
            time.sleep(0.05)
        self.fail(f"timed out waiting for {what}")

    def _application(self):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.program.pid:
                return app
        return None

    def top_level(self, title):
        """The top-level window with the given title, whatever role the toolkit gives it."""
        # Windows that appeared after the program registered may be missing
        # from a cached list of its children: ask the bus afresh.
        self.app.clearCache()
        for node in self.app:
            if node is not None and node.name == title:
                return node
        return None

    def open_by_menu(self, menu_title, command, title):
        """Chooses the command and waits for its window, which has the keyboard."""
        self.choose(menu_title, command)
        window = self.wait_for(f"the window {title}", lambda: self.top_level(title))
        self.wait_for(f"the window {title} to be active",
                      lambda: window.getState().contains(pyatspi.STATE_ACTIVE))
        return window

    def focused(self, window, what="the focused control"):
        """The control of `window` that has the keyboard focus, once there is one."""
        return self.wait_for(what, lambda: focused_in(window))

    def wait_keyboard_on(self, title, what=None, after_input=True):
        """Waits until the window titled `title` has the keyboard: the X input
        focus and, for the program, the active window. After input, syncs
        with the window manager first, so that the input has been dealt with."""
        if after_input:
            sync_with_window_manager()
        node = self.wait_for(f"the window {title}", lambda: self.top_level(title))

        def on_it():
            ids = window_ids(title)
            return (ids and xdotool("getwindowfocus").strip() in ids
                    and node.getState().contains(pyatspi.STATE_ACTIVE))

        self.wait_for(what or f"the keyboard on {title}", on_it)
        return node

    def key_until(self, name, what, probe, timeout=30.0):
        """Holds the key down until `probe` holds, then lets it go: for keys
        that close a window. The toolkit's accessibility bridge holds back
        each key event until the bus has seen it, and loses (leaks) a
        release whose window has gone meanwhile; released afterwards, it
        goes to the window that has the keyboard then."""
        subprocess.run(["xdotool", "keydown", "--clearmodifiers", name], check=True)
        try:
            return self.wait_for(what, probe, timeout)
        finally:
            subprocess.run(["xdotool", "keyup", name], check=True)

    def end_with_esc(self):
        """Esc in the main window, once it is active, ends the program: its status."""
        main = self.top_level("Orvandel")
        self.wait_for("the main window to be active",
                      lambda: main.getState().contains(pyatspi.STATE_ACTIVE))
        self.key_until("Escape", "the program to end after Esc in the main window",
                       lambda: self.program.poll() is not None)
        return self.program.wait()

    def choose(self, menu_title, command):
        main = self.top_level("Orvandel")
        title = self.wait_for(f"the menu title {menu_title}", lambda: find(main, lambda n: n.getRole() in (
            pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM) and n.name == menu_title))
        click(title)
        item = self.wait_for(f"the command {command}", lambda: (lambda n: n if showing(n) else None)(
            find(self.app, lambda n: n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name == command)))
        click(item)


def _below(root):
    """The nodes below `root`, breadth first."""
    queue = [root]
    while queue:
        node = queue.pop(0)
        for child in node:
            if child is not None:
                yield child
                queue.append(child)


def find(root, predicate):
    """The first node below `root`, breadth first, for which `predicate` holds."""
    return next((node for node in _below(root) if predicate(node)), None)


def find_all(root, predicate):
    """Every node below `root`, breadth first, for which `predicate` holds."""
    return [node for node in _below(root) if predicate(node)]


def report(failures, status, summary):
    """Ends the driver: each failure, or the summary when there is none."""
    for failure in failures:
        print(f"FAIL: {failure}")
    if failures or status != 0:
        sys.exit(f"FAIL: {len(failures)} failed, exit status {status}")
    print(summary)


def focused_in(root):
    return find(root, lambda n: n.getState().contains(pyatspi.STATE_FOCUSED))


def still_showing(node):
    try:
        return showing(node)
    except Exception:  # the menu has gone
        return False


def showing(node):
    return node is not None and node.getState().contains(pyatspi.STATE_SHOWING)


def click(node, button=1):
    x, y, w, h = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + w // 2), str(y + h // 2), "click",
                    str(button)], check=True)


def key(*keys):
    """Presses keys on the real keyboard, as a person does."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", *keys], check=True)


def xdotool(*args):
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout


_desktops = {}


def sync_with_window_manager():
    """Returns once the window manager has handled the input sent so far: it
    handles events in order, so once it has carried out a request sent
    after them (one desktop more or less), they are done with."""
    base = _desktops.setdefault("base", int(xdotool("get_num_desktops").strip()))
    _desktops["more"] = not _desktops.get("more", False)
    wanted = str(base + 1 if _desktops["more"] else base)
    xdotool("set_num_desktops", wanted)
    deadline = time.monotonic() + 10
    while xdotool("get_num_desktops").strip() != wanted:
        if time.monotonic() > deadline:
            sys.exit("FAIL: the window manager does not answer")
        time.sleep(0.02)


def window_ids(title):
    return xdotool("search", "--onlyvisible", "--name", f"^{title}$").split()


def outer_geometry(title):
    """x, y, width, height of the window's frame, title bar included."""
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
