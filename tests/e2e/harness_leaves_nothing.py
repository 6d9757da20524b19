# SPDX-License-Identifier: MIT
# run-on-xvfb leaves no process, no work folder and no X server lock behind:
# after a passing driver, a failing one, one that outlives its deadline, and
# when the harness itself is killed as a test timeout kills it.
# Usage: harness_leaves_nothing.py PROGRAM
import os
import signal
import subprocess
import sys
import tempfile
import time
import uuid

HERE = os.path.dirname(os.path.abspath(__file__))
PROGRAM = sys.argv[1]
failures = []


def marked_processes(mark):
    """Live processes that carry the run's mark in their environment."""
    found = []
    needle = f"ORVANDEL_HARNESS_MARK={mark}".encode()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/environ", "rb") as environ:
                if needle not in environ.read().split(b"\0"):
                    continue
            with open(f"/proc/{entry}/stat") as stat:
                state = stat.read().rsplit(")", 1)[1].split()[0]
            with open(f"/proc/{entry}/cmdline", "rb") as cmdline:
                command = cmdline.read().replace(b"\0", b" ").decode(errors="replace")
        except OSError:
            continue
        if state != "Z":
            found.append(f"{entry} {command}")
    return found


def wait_until(what, probe, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if probe():
            return True
        time.sleep(0.05)
    return False


class Run:
    def __init__(self, name, mode, deadline=None):
        self.name = name
        self.mark = uuid.uuid4().hex
        self.temp = tempfile.mkdtemp(prefix="harness-test-")
        self.ready = os.path.join(self.temp, "ready")
        self.tmpdir = os.path.join(self.temp, "tmp")
        os.mkdir(self.tmpdir)
        env = {**os.environ, "ORVANDEL_HARNESS_MARK": self.mark, "TMPDIR": self.tmpdir}
        if deadline is not None:
            env["E2E_DEADLINE"] = str(deadline)
        self.harness = subprocess.Popen(
            ["bash", os.path.join(HERE, "run-on-xvfb"), os.path.join(HERE, "harness_probe_driver.py"),
             PROGRAM, mode, self.ready], env=env)

    def fail(self, message):
        failures.append(f"{self.name}: {message}")
        print(f"FAIL: {self.name}: {message}", flush=True)

    def wait_ready(self):
        if not wait_until("the session", lambda: os.path.exists(self.ready), 60):
            self.fail("the driver never reported the session up")
            return False
        return True

    def display(self):
        with open(self.ready) as ready:
            return ready.read().split()[0]

    def check_nothing_left(self):
        # Processes orphaned by a killed harness may need a moment to be ended.
        if not wait_until("no process", lambda: not marked_processes(self.mark), 30):
            self.fail("processes left behind: " + "; ".join(marked_processes(self.mark)))
        if os.listdir(self.tmpdir):
            self.fail(f"temporary files left behind: {os.listdir(self.tmpdir)}")
        if os.path.exists(self.ready):
            lock = f"/tmp/.X{self.display().lstrip(':')}-lock"
            if os.path.exists(lock):
                self.fail(f"the X server's lock {lock} left behind")

    def finish(self):
        self.harness.kill()
        self.harness.wait()
        for signum in (signal.SIGTERM, signal.SIGKILL):
            for line in marked_processes(self.mark):
                try:
                    os.kill(int(line.split()[0]), signum)
                except ProcessLookupError:
                    pass
        subprocess.run(["rm", "-rf", self.temp])


def ended_run(name, mode, expect_success, deadline=None, took_at_most=None):
    run = Run(name, mode, deadline)
    started = time.monotonic()
    try:
        status = run.harness.wait(timeout=120)
    except subprocess.TimeoutExpired:
        run.fail("the harness did not end")
        run.finish()
        return
    if (status == 0) != expect_success:
        run.fail(f"the harness ended with status {status}")
    if took_at_most is not None and time.monotonic() - started > took_at_most:
        run.fail(f"the harness took {time.monotonic() - started:.0f} s, more than {took_at_most} s")
    if run.wait_ready():
        run.check_nothing_left()
    run.finish()


def killed_run():
    run = Run("killed harness", "hang")
    if run.wait_ready():
        run.harness.send_signal(signal.SIGKILL)
        run.harness.wait()
        run.check_nothing_left()
    run.finish()


ended_run("passing driver", "pass", expect_success=True)
ended_run("failing driver", "fail", expect_success=False)
ended_run("driver past its deadline", "hang", expect_success=False, deadline=15, took_at_most=60)
killed_run()
if failures:
    sys.exit(f"harness: {len(failures)} failed")
print("harness: nothing left behind after 4 runs")
