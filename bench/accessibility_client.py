#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""A screen reader, as far as the program sees one: it finds the program
(by process id) on the accessibility bus, looks at every edit box (its
length and its first characters), listens for text changes and caret moves,
prints "ready" and then takes events until it is ended or the program
has gone."""
import os
import sys
import time

import pyatspi
from gi.repository import GLib


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def look(node):
    looked = 0
    for child in node:
        if child is None:
            continue
        if child.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_PARAGRAPH):
            text = child.queryText()
            text.getText(0, min(text.characterCount, 40))
            looked += 1
        looked += look(child)
    return looked


def main():
    pid = int(sys.argv[1])
    boxes = int(sys.argv[2])
    deadline = time.monotonic() + 60
    looked = 0
    while time.monotonic() < deadline:
        try:
            app = application(pid)
            if app is not None:
                app.clearCache()
                looked = look(app)
                if looked >= boxes:
                    break
        except Exception:  # the tree changes while the program starts
            pass
        time.sleep(0.1)
    if looked < boxes:
        sys.exit(f"accessibility client: saw {looked} of {boxes} edit boxes")
    pyatspi.Registry.registerEventListener(lambda event: None, "object:text-changed",
                                           "object:text-caret-moved")
    print("ready", flush=True)

    def program_alive():
        try:
            os.kill(pid, 0)
            return True
        except OSError:
            pyatspi.Registry.stop()
            return False

    GLib.timeout_add_seconds(1, program_alive)
    pyatspi.Registry.start()


main()
