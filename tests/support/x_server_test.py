# SPDX-License-Identifier: MIT
# tests/support/x-server: ready when it returns, everything ended when its
# caller ends (normally and by SIGKILL) or when its watcher is told to stop,
# and a message with nothing left running when the server or the window
# manager is not ready in time.
# Usage: x_server_test.py
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import uuid

X_SERVER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "x-server")
failures = []


def fail(case, message):
    failures.append(f"{case}: {message}")
    print(f"FAIL: {case}: {message}", flush=True)


def marked(mark, but=None):
    """Live processes that carry the case's mark in their environment."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit() or int(entry) == but:
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if f"X_SERVER_TEST_MARK={mark}".encode() not in environ.read().split(b"\0"):
                    continue
            with open(f"/proc/{entry}/stat") as stat:
                if stat.read().rsplit(")", 1)[1].split()[0] == "Z":
                    continue
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                command = cmdline.read().replace(b"\0", b" ").decode(errors="replace")
            found.append(f"{entry} {command.strip()}")
        except OSError:
            continue
    return found


def lock_holder(lock):
    """The process number an X server's lock file names, or None."""
    try:
        with open(lock) as text:
            return text.read().strip()
    except OSError:
        return None


def wait_until(probe, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if probe():
            return True
        time.sleep(0.05)
    return probe()


class Case:
    """A caller, bash, that starts x-server with `arguments`, writes what it
    was given to a file and then does `then`."""

    def __init__(self, name, arguments="", then="exit 0", path=None):
        self.name = name
        self.mark = uuid.uuid4().hex
        self.folder = tempfile.mkdtemp(prefix="x-server-test-")
        self.given = os.path.join(self.folder, "given")
        environment = {**os.environ, "X_SERVER_TEST_MARK": self.mark}
        if path:
            environment["PATH"] = f"{path}:{environment['PATH']}"
        script = (f'x=$("$0" --caller $$ {arguments}) || exit 3\n'
                  'eval "$x"\n'
                  'xprop -root >/dev/null || exit 4\n'
                  'echo "$DISPLAY $XVFB_PID $WINDOW_MANAGER_PID $X_SERVER_PID" >"$1.part"\n'
                  'mv "$1.part" "$1"\n'
                  f'{then}\n')
        self.caller = subprocess.Popen(["bash", "-c", script, X_SERVER, self.given],
                                       env=environment, stderr=subprocess.PIPE, text=True)

    def ready(self):
        if not wait_until(lambda: os.path.exists(self.given) or self.caller.poll() is not None, 60):
            fail(self.name, "x-server never returned")
        if not os.path.exists(self.given):
            fail(self.name, f"the caller ended with {self.caller.wait()}: {self.caller.stderr.read()}")
            return None
        with open(self.given) as given:
            return given.read().split()

    def expect_nothing_left(self, display, server=None):
        # The watcher ends the server and the window manager; allow it the
        # grace it gives them, and a little more.
        caller = self.caller.pid
        if not wait_until(lambda: not marked(self.mark, but=caller), 15):
            fail(self.name, "left running: " + "; ".join(marked(self.mark, but=caller)))
        # Another test's server may take the freed display at once: only a
        # lock that still names this server is one left behind.
        lock = f"/tmp/.X{display.lstrip(':')}-lock"
        if display and lock_holder(lock) == server:
            fail(self.name, f"the X server's lock {lock} left behind")

    def finish(self):
        if self.caller.poll() is None:
            self.caller.kill()
        self.caller.wait()
        for line in marked(self.mark):
            os.kill(int(line.split()[0]), signal.SIGKILL)
        shutil.rmtree(self.folder, ignore_errors=True)


def ends_with_caller(name, then, ending):
    case = Case(name, then=then)
    try:
        given = case.ready()
        if given is None:
            return
        if len(given) != 4:
            fail(name, f"expected a display and three processes, got {given}")
            return
        ending(case, given)
        case.expect_nothing_left(given[0], server=given[1])
    finally:
        case.finish()


def killed(case, _given):
    case.caller.send_signal(signal.SIGKILL)
    case.caller.wait()


def watcher_stopped(case, given):
    os.kill(int(given[3]), signal.SIGTERM)


def caller_ended(case, _given):
    if case.caller.wait(timeout=30) != 0:
        fail(case.name, f"the caller ended with {case.caller.returncode}")


def not_ready(name, fake, expected):
    """A stand-in that never gets ready: x-server fails with `expected`."""
    bin_dir = tempfile.mkdtemp(prefix="x-server-test-bin-")
    try:
        with open(os.path.join(bin_dir, fake), "w") as stand_in:
            stand_in.write("#!/bin/sh\nexec sleep 600\n")
        os.chmod(os.path.join(bin_dir, fake), 0o755)
        case = Case(name, arguments="--timeout 1", path=bin_dir)
        try:
            status = case.caller.wait(timeout=60)
            message = case.caller.stderr.read()
            if status != 3:
                fail(name, f"the caller went on (status {status}) although {fake} was not ready")
            if expected not in message:
                fail(name, f"the message {message!r} does not say {expected!r}")
            case.expect_nothing_left("")
        finally:
            case.finish()
    finally:
        shutil.rmtree(bin_dir, ignore_errors=True)


ends_with_caller("caller ends", "exit 0", caller_ended)
ends_with_caller("caller killed by SIGKILL", "exec sleep 600", killed)
ends_with_caller("watcher told to stop", "exec sleep 600", watcher_stopped)
not_ready("server not ready", "Xvfb", "Xvfb did not start within 1 s")
not_ready("window manager not ready", "openbox", "openbox did not announce itself within 1 s")
if failures:
    sys.exit(f"x-server: {len(failures)} failed")
print("x-server: 5 cases passed")
