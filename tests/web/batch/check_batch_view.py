# SPDX-License-Identifier: MIT
# The batch view of the page in headless Chromium against the native
# orvandel-cli: the worker's output, standard error, status and calculation
# sheet are the native program's bytes for the same file and options (GBK,
# UTF-8 with and without a mark, every method, --excel, --adopt, --vary,
# files the program refuses), and so are orvandel-cli sheet's through the
# worker's command line; the view driven with real clicks gives the
# same downloads; no request leaves the page; and a click is handled while
# a long batch runs; a worker that runs out of memory says so in the
# program's words and the next batch runs. Run under
# tests/support/session_guard.py.
# Usage: check_batch_view.py PAGE NATIVE_ORVANDEL_CLI SMALL_MEMORY_PAGE [SCREENSHOT_FOLDER]
# SMALL_MEMORY_PAGE: the same page, its worker limited to 32 MB. With a
# folder, retakes its batch.png: the view after a finished batch.
import base64
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
from chromium_session import ChromiumSession  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402
from selenium.webdriver.support.ui import Select  # noqa: E402

PAGE, NATIVE = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
SMALL_MEMORY_PAGE = os.path.abspath(sys.argv[3])
SHOTS = os.path.abspath(sys.argv[4]) if len(sys.argv) > 4 else None
WORK = os.environ["E2E_WORK"]
# Noon UTC, the same date in every nearby time zone: the sheets' date.
ENVIRONMENT = {"SOURCE_DATE_EPOCH": "1766318400"}
failures = []


def fail(text):
    print("FAIL", text, flush=True)
    failures.append(text)


def write(name, data):
    path = os.path.join(WORK, "inputs", name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
    return path


def cli_arguments(name, options, sheet_name):
    args = ["batch", "--", name]
    if options.get("method"):
        args += ["--method", options["method"]]
    if options.get("excel"):
        args.append("--excel")
    if options.get("adopt"):
        args += ["--adopt", options["adopt"]]
    if options.get("vary"):
        args += ["--vary", options["vary"]]
    if options.get("sheet"):
        args += ["--sheet", sheet_name]
    return args


def run_native(name, data, options):
    """orvandel-cli batch on the file in a folder of its own, as a person runs it."""
    folder = os.path.join(WORK, "native", str(len(os.listdir(os.path.join(WORK, "native")))))
    os.makedirs(folder)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(data)
    stem = name.rsplit(".", 1)[0] if "." in name[1:] else name
    sheet_name = stem + "-计算书.html"
    done = subprocess.run([NATIVE] + cli_arguments(name, options, sheet_name), cwd=folder,
                          capture_output=True, env={**os.environ, **ENVIRONMENT}, timeout=120)
    sheet_path = os.path.join(folder, sheet_name)
    sheet = open(sheet_path, "rb").read() if os.path.exists(sheet_path) else None
    return {"status": done.returncode, "output": done.stdout, "errors": done.stderr, "sheet": sheet}


RUN_IN_WORKER = """
const [name, base64, options, done] = arguments;
const bytes = Uint8Array.from(atob(base64), (c) => c.charCodeAt(0));
const text = (b) => b === null ? null : btoa(Array.from(b, (x) => String.fromCharCode(x)).join(''));
window.testRunner.ready
  .then(() => window.testRunner.run(name, bytes.buffer, options))
  .then((r) => done({status: r.status, output: text(r.output), errors: text(r.errors),
                     sheet: text(r.sheet)}),
        (e) => done({failure: String(e)}));
"""


def run_in_worker(session, name, data, options):
    result = session.driver.execute_async_script(
        RUN_IN_WORKER, name, base64.b64encode(data).decode(), options)
    if "failure" in result:
        return result
    for key in ("output", "errors", "sheet"):
        if result[key] is not None:
            result[key] = base64.b64decode(result[key])
    return result


COMMAND_IN_WORKER = """
const [args, outputs, done] = arguments;
const text = (b) => btoa(Array.from(b, (x) => String.fromCharCode(x)).join(''));
window.testRunner.command(args, {}, outputs)
  .then((r) => done({status: r.status, output: text(r.output), errors: text(r.errors),
                     files: Object.fromEntries(Object.entries(r.files).map(([k, v]) => [k, text(v)]))}),
        (e) => done({failure: String(e)}));
"""

PROJECT = ["--project", "沿江公路", "--bridge", "长江大桥", "--computed-by", "张三"]
SHEET_COMMANDS = [
    # (what, arguments, the files the command writes)
    ("a sheet of one case", ["sheet", "hydraulics", "--Q", "1500", "--A0m", "750", "--B", "100",
                             "--h", "3", "--sum-b", "90"] + PROJECT + ["-o", "one.html"], ["one.html"]),
    ("a sheet of every method with a sweep and its chart",
     ["sheet", "all", "--Q", "1500", "--A0m", "450", "--Aj", "300", "--D50", "2.5",
      "--vary", "Q=1000:2000:5", "--chart", "sweep.svg", "-o", "all.html"], ["all.html", "sweep.svg"]),
    ("a sheet of an unknown method", ["sheet", "bogus", "-o", "none.html"], ["none.html"]),
]


def check_sheet_commands(session):
    """orvandel-cli sheet through the worker's command line."""
    for what, args, written in SHEET_COMMANDS:
        worker = session.driver.execute_async_script(COMMAND_IN_WORKER, args, written)
        folder = os.path.join(WORK, "native", str(len(os.listdir(os.path.join(WORK, "native")))))
        os.makedirs(folder)
        done = subprocess.run([NATIVE] + args, cwd=folder, capture_output=True,
                              env={**os.environ, **ENVIRONMENT}, timeout=120)
        native = {"status": done.returncode, "output": done.stdout, "errors": done.stderr,
                  "sheet": None}
        if "failure" not in worker:
            for key in ("output", "errors"):
                worker[key] = base64.b64decode(worker[key])
            worker["sheet"] = None
        compare(what, worker, native)
        for name in written:
            path = os.path.join(folder, name)
            mine = open(path, "rb").read() if os.path.exists(path) else None
            theirs = worker.get("files", {}).get(name)
            if (base64.b64decode(theirs) if theirs is not None else None) != mine:
                fail(f"{what}: {name} differs from the native program's")
    print(f"sheet commands against native: {len(SHEET_COMMANDS)}", flush=True)


def compare(what, worker, native):
    if "failure" in worker:
        fail(f"{what}: the worker failed: {worker['failure']}")
        return
    for key in ("status", "output", "errors", "sheet"):
        if worker[key] != native[key]:
            shown = (worker[key] if key == "status" else (worker[key] or b"")[:300],
                     native[key] if key == "status" else (native[key] or b"")[:300])
            fail(f"{what}: {key} differs: page {shown[0]!r}, native {shown[1]!r}")


HYDRAULICS = "bridge,alpha,xi,B,V,h,sum-b\n" + "".join(
    f"b{k},1.1,0.85,100,2.{k % 10},3,90\n" for k in range(40))
PER_ROW = ("桥名,method,Q,A0m,Aj,B,h,sum-b,D50,eta,Vm,V\n"
           "长江大桥,hydraulics,1500,750,,100,3,90,,,,\n"
           "黄河大桥,daubuisson,,,,,,,,0.05,2.5,2.0\n"
           "汉江桥,cao-ruizhang,1500,450,300,,,,2.5,,,\n"
           "湘江桥,li-fujun,1500,450,300,,,,,,,\n"
           "空桥,li-fujun,1500,0,300,,,,,,,\n"
           "无名,nonsense,1,2,3,,,,,,,\n")
CASES = [
    # (what, file name, bytes, options)
    ("UTF-8, one method, with a sheet", "hydraulics.csv", HYDRAULICS.encode(),
     {"method": "hydraulics", "sheet": True}),
    ("GBK, the method column", "桥梁.csv", PER_ROW.encode("gbk"), {}),
    ("UTF-8 with a mark, all methods, sheet", "全部.csv", b"\xef\xbb\xbf" + PER_ROW.encode(),
     {"method": "all", "sheet": True}),
    ("--excel from GBK", "excel.csv", PER_ROW.encode("gbk"), {"excel": True, "method": "all"}),
    ("--adopt window", "adopt.csv", HYDRAULICS.encode(), {"method": "hydraulics", "adopt": "window"}),
    ("--vary with a sheet", "vary.csv", "bridge,Q,Aj,A0m\nb1,1500,300,450\n".encode(),
     {"method": "li-fujun", "vary": "Q=1000:2000:5", "sheet": True}),
    ("quoted fields and CRLF", "quoted.csv",
     b'bridge,eta,Vm,V\r\n"a, b",0.05,2.5,2.0\r\n"say ""x""",0.07,3,2\r\n', {"method": "daubuisson"}),
    ("a row of the wrong length", "short.csv", b"bridge,eta,Vm,V\nb1,0.05,2.5\n", {"method": "daubuisson"}),
    ("a header the method cannot use", "header.csv", b"x,y\n1,2\n", {"method": "li-fujun"}),
    ("an unknown method", "method.csv", HYDRAULICS.encode(), {"method": "bogus"}),
    ("a bad --vary", "badvary.csv", HYDRAULICS.encode(), {"method": "hydraulics", "vary": "Q=1:2"}),
    ("bytes neither UTF-8 nor GBK", "undecodable.csv", b"bridge,eta,Vm,V\n\xff\xfe\x80,0.05,2.5,2.0\n",
     {"method": "daubuisson"}),
    ("an empty file", "empty.csv", b"", {}),
    ("a picture", "picture.csv", b"\xff\xd8\xff\xe0\x00\x10JFIF\x00" + bytes(64), {}),
    ("a name that starts with a dash", "-dash.csv", HYDRAULICS.encode(), {"method": "hydraulics"}),
    ("too many rows for a sheet", "many.csv",
     ("bridge,eta,Vm,V\n" + "b,0.05,2.5,2.0\n" * 1001).encode(), {"method": "daubuisson", "sheet": True}),
]


def check_worker_against_native(session):
    os.makedirs(os.path.join(WORK, "native"), exist_ok=True)
    for what, name, data, options in CASES:
        compare(what, run_in_worker(session, name, data, options), run_native(name, data, options))
    print(f"worker against native: {len(CASES)} files", flush=True)


def view(session):
    return session.driver.find_element(By.CSS_SELECTOR, ".orv-batch")


def state_is(session, *states):
    return lambda _d: view(session).get_attribute("data-state") in states


def choose_file(session, path):
    session.driver.find_element(By.CSS_SELECTOR, ".orv-batch input[type=file]").send_keys(path)
    session.wait_until(state_is(session, "idle"), 30, "the file to be taken")


def set_ticked(session, name, ticked):
    box = session.driver.find_element(By.CSS_SELECTOR, f"input[name={name}]")
    if box.is_selected() != ticked:
        box.click()


def check_view_downloads(session):
    """Choose, set the options, run and download with real clicks."""
    driver = session.driver
    data = PER_ROW.encode("gbk")
    choose_file(session, write("桥梁.csv", data))
    Select(driver.find_element(By.NAME, "method")).select_by_value("all")
    if driver.find_element(By.NAME, "excel").is_selected():
        fail("the view: --excel is on before it is chosen")
    set_ticked(session, "sheet", True)
    driver.find_element(By.NAME, "run").click()
    session.wait_until(state_is(session, "done", "failed"), 60, "the batch to end")
    native = run_native("桥梁.csv", data, {"method": "all", "sheet": True})
    messages = driver.find_element(By.CSS_SELECTOR, ".orv-batch-messages").text
    if messages.strip() != native["errors"].decode().strip():
        fail(f"the view shows {messages!r}, the program wrote {native['errors'].decode()!r}")
    session.clear_downloads()
    driver.find_element(By.CSS_SELECTOR, ".orv-batch-result").click()
    if session.wait_for_download("桥梁-结果.csv") != native["output"]:
        fail("the view: the downloaded results differ from orvandel-cli's output")
    driver.find_element(By.CSS_SELECTOR, ".orv-batch-sheet").click()
    if session.wait_for_download("桥梁-计算书.html") != native["sheet"]:
        fail("the view: the downloaded calculation sheet differs from orvandel-cli's")
    print("the view: results and sheet downloaded", flush=True)
    if SHOTS:
        view(session).screenshot(os.path.join(SHOTS, "batch.png"))


def check_dropped_file(session):
    """A file dropped on the view is taken as a chosen one."""
    session.driver.execute_script("""
      const file = new File([arguments[0]], 'dropped.csv', {type: 'text/csv'});
      const transfer = new DataTransfer();
      transfer.items.add(file);
      const drop = document.querySelector('.orv-batch-drop');
      for (const type of ['dragover', 'drop'])
        drop.dispatchEvent(new DragEvent(type, {dataTransfer: transfer, bubbles: true, cancelable: true}));
    """, "bridge,eta,Vm,V\nb1,0.05,2.5,2.0\n")
    name = session.driver.find_element(By.CSS_SELECTOR, ".orv-batch-file-name").text
    if not name.startswith("dropped.csv"):
        fail(f"a dropped file is not taken: the view shows {name!r}")
    Select(session.driver.find_element(By.NAME, "method")).select_by_value("daubuisson")
    # By keys this time: the start button takes the focus when it is
    # disabled, the results' link takes it back once the batch is done.
    session.driver.find_element(By.NAME, "run").send_keys(Keys.ENTER)
    session.wait_until(state_is(session, "done", "failed"), 60, "the dropped file's batch")
    if view(session).get_attribute("data-state") != "done":
        fail("the dropped file's batch did not end as done")
    focused = session.driver.switch_to.active_element.get_attribute("class")
    if focused != "orv-batch-result":
        fail(f"after a batch started by keys the focus is on {focused!r}, not the results' link")


def long_file():
    """400 000 rows: seconds of work, 20 MB of output."""
    path = os.path.join(WORK, "inputs", "long.csv")
    if not os.path.exists(path):
        write("long.csv", ("bridge,alpha,xi,B,V,h,sum-b\n" + "b,1.1,0.85,100,2.5,3,90\n" * 400000).encode())
    return path


def check_out_of_memory(session):
    """A batch that needs more than the worker's memory ends with the
    program's own message; the worker starts afresh for the next one."""
    session.driver.get("file://" + SMALL_MEMORY_PAGE)
    session.wait_until(state_is(session, "idle", "failed"), 60, "the small worker to start")
    choose_file(session, long_file())
    Select(session.driver.find_element(By.NAME, "method")).select_by_value("hydraulics")
    set_ticked(session, "sheet", False)
    session.driver.find_element(By.NAME, "run").click()
    session.wait_until(state_is(session, "done", "failed"), 120, "the batch to run out of memory")
    shown = session.driver.find_element(By.CSS_SELECTOR, ".orv-batch-messages").text
    if view(session).get_attribute("data-state") != "failed" or shown != "orvandel-cli: 内存不足，无法继续":
        fail(f"out of memory: the view is {view(session).get_attribute('data-state')!r} and shows {shown!r}")
    check_next_batch_runs(session, "after.csv", "running out of memory")
    print("out of memory: reported, and the next batch runs", flush=True)


def check_next_batch_runs(session, name, after):
    """A small batch run after `after` ends as done."""
    choose_file(session, write(name, b"bridge,eta,Vm,V\nb1,0.05,2.5,2.0\n"))
    Select(session.driver.find_element(By.NAME, "method")).select_by_value("daubuisson")
    session.driver.find_element(By.NAME, "run").click()
    session.wait_until(state_is(session, "done", "failed"), 60, f"a batch after {after}")
    if view(session).get_attribute("data-state") != "done":
        fail(f"after {after} the next batch did not end as done")


def check_click_during_long_batch(session):
    """While a long batch runs in the worker the page handles a click at
    once: Cancel ends the run; the view then runs again."""
    choose_file(session, long_file())
    Select(session.driver.find_element(By.NAME, "method")).select_by_value("hydraulics")
    set_ticked(session, "sheet", False)  # a sheet holds at most 1000 rows
    session.driver.find_element(By.NAME, "run").click()
    progress = session.driver.find_element(By.CSS_SELECTOR, ".orv-batch progress")
    session.wait_until(lambda _d: float(progress.get_attribute("value")) > 0, 60, "progress")
    session.driver.find_element(By.NAME, "cancel").click()
    session.wait_until(state_is(session, "cancelled", "done", "failed"), 30, "the click to be handled")
    state = view(session).get_attribute("data-state")
    if state != "cancelled":
        fail(f"Cancel during a long batch: the view is {state!r}, not cancelled")
    check_next_batch_runs(session, "again.csv", "Cancel")
    print("a click during a long batch: handled", flush=True)


def check_requests(session):
    """Every request the page and its workers made: the page itself, and
    blob: and data: URLs of its own (the browser's own chrome:// pages aside)."""
    page = "file://" + PAGE
    others = [u for u in session.requests()
              if u != page and not u.startswith(("blob:", "data:", "chrome://"))]
    if others:
        fail(f"requests beyond the page itself: {others[:5]}")
    if page not in session.requests():
        fail("the page's own request was not recorded: the record is not working")


def main():
    with ChromiumSession(WORK) as session:
        session.driver.get("file://" + PAGE)
        session.wait_until(state_is(session, "idle", "failed"), 60, "the worker to start")
        if view(session).get_attribute("data-state") != "idle":
            fail("the batch view did not start")
            return
        session.driver.execute_script(
            "window.testRunner = OrvandelBatch.createBatchRunner(arguments[0]);", ENVIRONMENT)
        check_worker_against_native(session)
        check_sheet_commands(session)
        check_requests(session)
        session.driver.get("file://" + PAGE)
        session.driver.execute_script("""
          document.getElementById('batch').replaceChildren();
          OrvandelBatch.mountBatchView(document.getElementById('batch'), arguments[0]);
        """, ENVIRONMENT)
        session.wait_until(state_is(session, "idle"), 60, "the view to start")
        check_view_downloads(session)
        check_dropped_file(session)
        check_click_during_long_batch(session)
        check_requests(session)
        errors = [e for e in session.driver.get_log("browser") if e["level"] == "SEVERE"]
        if errors:
            fail(f"the console shows errors: {errors[:3]}")
        check_out_of_memory(session)


main()
if failures:
    print(f"{len(failures)} failure(s)")
    sys.exit(1)
print("ok")
