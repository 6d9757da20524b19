# SPDX-License-Identifier: MIT
"""The page's budgets in headless Chromium, each against a bare page made
here, paired and interleaved:
- from navigation to the first frame that shows the main window's picture,
  against a bare page with the same picture and the same six menu titles;
- a calculator window's opening (from the menu command's click, once the
  page has settled, to the first frame that shows the window with its
  pictures), against a bare page that puts a form with the same controls
  into the document on a click;
- the page file's size.
Prints one table, the median and range of each, the median of the paired
ratios, and where the page's first-frame time goes.
Usage: page_budgets.py PAGE WORK ROUNDS"""
import base64
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "web", "page"))
from page_session import MAIN, PageSession  # noqa: E402

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
CALCULATOR = "道不松公式法"

# Loaded before every document: the time of the first frame in which a
# complete picture of at least `width` pixels is in the document, and the
# time of the first frame after a click in which a window (or form) of that
# title shows with its pictures complete.
PROBE = """
(() => {
  const shown = (root) => [...root.querySelectorAll("img")].length > 0 &&
    [...root.querySelectorAll("img")].every((i) => i.complete && i.naturalWidth > 0);
  const frame = () => requestAnimationFrame(() => {
    const big = [...document.images].find((i) => i.complete && i.naturalWidth >= 500 &&
                                               i.isConnected && i.offsetWidth > 0);
    if (big) {
      // The picture is in this frame's layout; the frame after it is painted.
      requestAnimationFrame(() => { window.firstPictureFrame = performance.now(); });
      return;
    }
    frame();
  });
  frame();
  // A person clicks once the page has settled: after its idle time.
  const settled = () => new Promise((done) => requestIdleCallback(() =>
    requestAnimationFrame(() => requestAnimationFrame(done))));
  window.openAndTime = (click, title) => settled().then(() => new Promise((done) => {
    const start = performance.now();
    click();
    const look = () => requestAnimationFrame(() => {
      const win = document.querySelector(`.window[aria-label="${title}"]`);
      if (win && win.offsetWidth > 0 && shown(win)) {
        requestAnimationFrame(() => done(performance.now() - start));
        return;
      }
      look();
    });
    look();
  }));
})();
"""


def data_url(name):
    with open(os.path.join(ASSETS, name), "rb") as picture:
        return "data:image/jpeg;base64," + base64.b64encode(picture.read()).decode()


def bare_first_page(path):
    titles = ["实用水力学公式法", "道不松公式法", "铁科院曹瑞章公式法", "新正交桥壅水公式法",
              "公式介绍", "关于"]
    menu = "".join(f"<span style='padding:0 7px'>{t}</span>" for t in titles)
    with open(path, "w", encoding="utf-8") as page:
        page.write(f"""<!DOCTYPE html><html lang="zh-CN"><head><meta charset="utf-8">
<title>bare</title><link rel="icon" href="data:,"></head><body style="margin:0">
<div style="position:absolute;left:349px;top:282px;width:582px;height:460px;background:#d4d0c8">
<div style="height:20px;font:12px serif">{menu}</div>
<img src="{data_url('main_background.jpg')}" style="width:572px;height:410px" alt="">
</div></body></html>""")


def bare_form_page(path, form_html):
    with open(path, "w", encoding="utf-8") as page:
        page.write(f"""<!DOCTYPE html><html lang="zh-CN"><head><meta charset="utf-8">
<title>bare form</title><link rel="icon" href="data:,"></head><body style="margin:0">
<button id="open">open</button><template id="form">{form_html}</template>
<script>
document.getElementById("open").addEventListener("click", () => {{
  document.body.append(document.getElementById("form").content.cloneNode(true));
}});
</script></body></html>""")


def summary(values):
    return f"{statistics.median(values):8.1f} ({min(values):.1f}–{max(values):.1f})"


def main(page, work, rounds):
    rounds = int(rounds)
    os.makedirs(work, exist_ok=True)
    page_url = "file://" + os.path.abspath(page)
    bare_first = os.path.join(work, "bare-first.html")
    bare_first_page(bare_first)

    with PageSession(page_url, os.path.join(work, "session")) as s:
        s.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PROBE})

        def first_frame(url):
            s.driver.get(url)
            return s.wait_for("the first frame with the picture",
                              lambda: s.js("return window.firstPictureFrame"))

        # The bare form: the calculator's own elements, its pictures as data: URLs.
        s.driver.get(page_url)
        s.wait_for_window(MAIN)
        s.choose_by_mouse(CALCULATOR)
        form = s.js("""const slot = arguments[0].parentElement.cloneNode(true);
          slot.querySelector('.shield').remove();
          const styles = [...document.querySelectorAll('style')].map(t => t.outerHTML).join('');
          return [styles + slot.outerHTML, [...slot.querySelectorAll('img')].map(i => i.src)]""",
                    s.window(CALCULATOR))
        html, sources = form
        for source in sources:
            if source.startswith("blob:"):
                data = s.js("""return fetch(arguments[0]).then(r => r.blob()).then(b =>
                  new Promise(d => { const f = new FileReader(); f.onload = () => d(f.result);
                  f.readAsDataURL(b); }))""", source)
                html = html.replace(source, data)
        bare_form = os.path.join(work, "bare-form.html")
        bare_form_page(bare_form, html)

        first = {"page": [], "bare": []}
        opening = {"page": [], "bare": []}
        where = {"script to program start": [], "program start to first frame": []}
        for k in range(rounds):
            order = ("bare", "page") if k % 2 == 0 else ("page", "bare")
            for which in order:
                if which == "page":
                    first["page"].append(first_frame(page_url))
                    started = s.js("return performance.getEntriesByName("
                                   "'orvandel-program-started')[0].startTime")
                    script = s.js("return performance.getEntriesByType('navigation')[0]"
                                  ".domInteractive")
                    where["script to program start"].append(started - script)
                    where["program start to first frame"].append(first["page"][-1] - started)
                    s.wait_for_window(MAIN)
                    opening["page"].append(s.driver.execute_async_script(
                        """const done = arguments[arguments.length - 1];
                        const command = [...document.querySelectorAll('.menu-command')]
                          .find(c => c.textContent === '道不松公式计算');
                        openAndTime(() => command.click(), arguments[0]).then(done);""",
                        CALCULATOR))
                else:
                    first["bare"].append(first_frame("file://" + bare_first))
                    s.driver.get("file://" + bare_form)
                    s.wait_for("the bare form's page", lambda: s.js(
                        "return document.readyState === 'complete'"))
                    opening["bare"].append(s.driver.execute_async_script(
                        """const done = arguments[arguments.length - 1];
                        openAndTime(() => document.getElementById('open').click(),
                                    arguments[0]).then(done);""", CALCULATOR))

    def row(what, values, floor, budget, passes):
        ratios = [a / b for a, b in zip(values, floor)]
        ratio = statistics.median(ratios)
        verdict = "pass" if passes(statistics.median(values), statistics.median(floor),
                                   ratio) else "FAIL"
        print(f"| {what} | ms | {summary(values)} | {summary(floor)} | {ratio:.2f} "
              f"({min(ratios):.2f}–{max(ratios):.2f}) | {budget} | {verdict} |")

    print("| Budget | Unit | Page | Bare page | Ratio | Budget | Verdict |")
    print("|---|---|---|---|---|---|---|")
    row("navigation to the first frame with the main window's picture", first["page"],
        first["bare"], "ratio ≤ 2, or ≤ 150 ms above the bare page",
        lambda page_ms, bare_ms, ratio: ratio <= 2 or page_ms - bare_ms <= 150)
    row("a calculator window's opening (道不松公式法)", opening["page"], opening["bare"],
        "ratio ≤ 1.3", lambda page_ms, bare_ms, ratio: ratio <= 1.3)
    size = os.path.getsize(page)
    print(f"| the page's file | bytes | {size} | | | ≤ 1 500 000 | "
          f"{'pass' if size <= 1_500_000 else 'FAIL'} |")
    print()
    print("Where the page's first frame goes (ms, median and range):")
    for what, values in where.items():
        print(f"- {what}: {summary(values)}")
    print(f"({rounds} rounds, paired and interleaved)")


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    main(*sys.argv[1:])
