# SPDX-License-Identifier: MIT
# Runs a command in a session of its own and ends everything that session
# started: when the command ends, when its deadline passes, when this guard
# is told to stop, and when the process that started the guard dies in any
# way (SIGKILL included, which no trap sees). The guard adopts every orphan
# of the session, so it can end and reap them all.
# Usage: session_guard.py DEADLINE_SECONDS COMMAND [ARGUMENT...]
# The command finds a work folder, removed afterwards, in E2E_WORK.
import ctypes
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
GRACE_SECONDS = 10


class Stop(Exception):
    pass


def stop(signum, _frame):
    raise Stop(signum)


def prctl(option, value):
    libc = ctypes.CDLL(None, use_errno=True)
    if libc.prctl(option, value, 0, 0, 0) != 0:
        sys.exit(f"session guard: prctl {option} failed: {os.strerror(ctypes.get_errno())}")


def has_live_thread(pid):
    """A process whose first thread has ended lives on while any other does
    (Wine's processes end their first thread and go on in others), and
    cannot be reaped until they end too."""
    try:
        threads = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return False
    for thread in threads:
        try:
            with open(f"/proc/{pid}/task/{thread}/stat") as stat:
                if stat.read().rsplit(")", 1)[1].split()[0] != "Z":
                    return True
        except OSError:
            continue
    return False


def live_children():
    """Processes whose parent is this guard, zombies left out."""
    me = str(os.getpid())
    pids = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[1] == me and (fields[0] != "Z" or has_live_thread(entry)):
            pids.append(int(entry))
    return pids


def end_everything(group):
    """Ends the session's process group, then every orphan that reached the guard."""
    signalled = set()
    sig = signal.SIGTERM
    gentle_until = time.monotonic() + GRACE_SECONDS
    try:
        os.killpg(group, sig)
    except ProcessLookupError:
        pass
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return  # no child left, live or dead
        if pid:
            continue
        if sig == signal.SIGTERM and time.monotonic() > gentle_until:
            sig, signalled = signal.SIGKILL, set()
        for child in live_children():
            if child not in signalled:
                signalled.add(child)
                try:
                    os.kill(child, sig)
                except ProcessLookupError:
                    pass
        time.sleep(0.05)


def main():
    deadline = float(sys.argv[1])
    command = sys.argv[2:]
    parent = os.getppid()
    prctl(PR_SET_PDEATHSIG, signal.SIGTERM)
    prctl(PR_SET_CHILD_SUBREAPER, 1)
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, stop)
    work = tempfile.mkdtemp(prefix="orvandel-e2e-")
    session = None
    status = 1
    try:
        if os.getppid() != parent:
            raise Stop(signal.SIGTERM)  # the parent died before the guard was armed
        session = subprocess.Popen(command, start_new_session=True,
                                   env={**os.environ, "E2E_WORK": work})
        try:
            status = session.wait(timeout=deadline)
        except subprocess.TimeoutExpired:
            print(f"FAIL: the driver did not finish within {deadline:g} s", flush=True)
            status = 124
    except Stop as stopped:
        status = 128 + stopped.args[0]
    finally:
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signum, signal.SIG_IGN)
        if session is not None:
            end_everything(session.pid)
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(status)


if __name__ == "__main__":
    main()
