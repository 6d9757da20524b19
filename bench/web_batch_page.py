# SPDX-License-Identifier: MIT
# The driver of bench/run-web-batch-page: the page's batch of each method
# against the native program, paired and interleaved, with the medians,
# their ratio and the page's steps. The page's time runs from the chosen
# file to the output in the page's hands: reading the file, handing it to
# the worker, the batch there and the output back.
# Usage: web_batch_page.py PAGE NATIVE_ORVANDEL_CLI WORK_FOLDER ROUNDS
import hashlib
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web", "support"))
from chromium_session import ChromiumSession  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

PAGE, NATIVE, WORK, ROUNDS = (os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2]),
                              sys.argv[3], int(sys.argv[4]))
METHODS = ["hydraulics", "daubuisson", "cao-ruizhang", "li-fujun"]
BUDGET = 3.0

RUN = """
const [method, done] = arguments;
const file = document.querySelector('.orv-batch input[type=file]').files[0];
const started = performance.now();
file.arrayBuffer()
  .then((bytes) => window.benchRunner.run(file.name, bytes, {method}))
  .then(async (r) => {
    const elapsed = performance.now() - started;
    const digest = new Uint8Array(await crypto.subtle.digest('SHA-256', r.output));
    done({elapsed, status: r.status, timings: r.timings,
          digest: Array.from(digest, (b) => b.toString(16).padStart(2, '0')).join('')});
  }, (e) => done({failure: String(e)}));
"""


def native_run(path, out):
    started = time.monotonic()
    with open(out, "wb") as f:
        subprocess.run([NATIVE, "batch", path, "--method", method], stdout=f, check=False)
    return 1000 * (time.monotonic() - started)


with ChromiumSession(os.path.join(WORK, "browser")) as session:
    driver = session.driver
    driver.get("file://" + PAGE)
    session.wait_until(lambda d: d.find_element(By.CSS_SELECTOR, ".orv-batch")
                       .get_attribute("data-state") == "idle", 60, "the worker")
    starts = [driver.execute_async_script("""
        const done = arguments[0], started = performance.now();
        if (window.benchRunner) window.benchRunner.close();
        window.benchRunner = OrvandelBatch.createBatchRunner();
        window.benchRunner.ready.then(() => done(performance.now() - started));
    """) for _ in range(ROUNDS)]
    print(f"the worker's start (script, unpacking and compiling the wasm): "
          f"median {statistics.median(starts):.0f} ms")
    driver.set_script_timeout(300)
    print(f"{'method':<14}{'native ms':>11}{'page ms':>10}{'ratio':>7}   "
          "page: read+hand over / program / output back (ms)")
    worst = 0.0
    for method in METHODS:
        path = os.path.join(WORK, method + ".csv")
        driver.find_element(By.CSS_SELECTOR, ".orv-batch input[type=file]").send_keys(path)
        native_times, page_times, steps = [], [], []
        out = os.path.join(WORK, "native.out")
        for _ in range(ROUNDS):
            native_times.append(native_run(path, out))
            result = driver.execute_async_script(RUN, method)
            if "failure" in result:
                sys.exit(f"{method}: the page failed: {result['failure']}")
            page_times.append(result["elapsed"])
            steps.append(result["timings"])
        with open(out, "rb") as f:
            if hashlib.sha256(f.read()).hexdigest() != result["digest"]:
                sys.exit(f"{method}: the page's output differs from the native program's")
        n, p = statistics.median(native_times), statistics.median(page_times)
        program = statistics.median(s["run"] for s in steps)
        back = statistics.median(s["read"] for s in steps)
        worst = max(worst, p / n)
        print(f"{method:<14}{n:>11.0f}{p:>10.0f}{p / n:>7.2f}   "
              f"{p - program - back:.0f} / {program:.0f} / {back:.0f}")
    print(f"worst ratio {worst:.2f}, budget {BUDGET:.1f}: {'within' if worst <= BUDGET else 'OVER'}")
    sys.exit(0 if worst <= BUDGET else 1)
