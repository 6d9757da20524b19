# SPDX-License-Identifier: MIT
# A driver for the harness test: starts the program, waits for its main
# window, tells the test that the session is up, then passes, fails or
# hangs as asked, leaving the program running for the harness to end.
# Usage: harness_probe_driver.py PROGRAM pass|fail|hang READY_FILE
import os
import sys
import time

from desktop import Desktop

program, mode, ready = sys.argv[1:4]
desktop = Desktop(program)
desktop.wait_for("the main window", lambda: desktop.top_level("Orvandel"))
with open(ready + ".part", "w") as out:
    out.write(f"{os.environ['DISPLAY']} {desktop.program.pid}\n")
os.rename(ready + ".part", ready)
if mode == "fail":
    sys.exit("FAIL: failing on purpose")
if mode == "hang":
    while True:
        time.sleep(1)
