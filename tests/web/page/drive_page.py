# SPDX-License-Identifier: MIT
"""Drives orvandel.html in headless Chromium with real keys and clicks.
One group of checks a run:
  worked-examples  every worked example typed with keys, through 计算
  message-boxes    every message box, each way of closing it
  window-rules     the window rules of every binding, as they apply to the
                   page (focus, Tab, Esc, modality, minimize, reopen,
                   placement), the menu by keys, the read-me box, the
                   system menu, moving, the names and roles, the exit
  fatal-error      the run-time error box and the end page (a page whose
                   program reads a box of a window that is not open)
  page             one file, no request at all (from disk and from a static
                   server), the size
  screenshots DIR  every window, into DIR
Usage: drive_page.py PAGE GROUP [DIR]"""
import http.server
import os
import sys
import threading

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
import worked_examples  # noqa: E402
from page_session import KEY_OF_WINDOW, MAIN, MENU, WINDOWS, PageSession  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402
from selenium.webdriver.common.keys import Keys  # noqa: E402

EMPTY_WARNING = ("警告！！！", "参数不能为空，请将参数输入完整再点击计算")
VELOCITY_ERROR = ("错误", "有桥墩过流面积减小桥梁下流速肯定会大于桥前流速，请重新输入！")
AREA_ERROR = ("错误！", "无桥天然断面过流面积必定大于有桥时的过流面积")
# The calculators' titles in the menu's order, as the program lists them.
CALCULATORS = list(KEY_OF_WINDOW.values())
# The enabled tab stops of each window, top to bottom.
TAB_STOPS = {
    "实用水力学公式法": ["编辑框1", "编辑框2", "编辑框3", "编辑框4", "编辑框5", "编辑框6",
                         "编辑框7", "按钮1"],
    "道不松公式法": ["编辑框1", "编辑框2", "编辑框3", "按钮1"],
    "曹瑞章公式法": ["编辑框3", "编辑框4", "编辑框5", "编辑框9", "按钮1"],
    "新正交桥雍水计算公式（李付军公式）": ["编辑框3", "编辑框4", "编辑框9", "按钮1"],
    "关于": ["编辑框1"],
}
for listed in WINDOWS:
    if listed.calculator and len(TAB_STOPS.get(listed.title, ())) != listed.tab_stops:
        sys.exit(f"TAB_STOPS: {listed.key} has {listed.tab_stops} tab stops in the program")
MAX_PAGE_BYTES = 1_500_000

failures = []


def check(condition, what):
    if not condition:
        failures.append(what)
        print("FAIL", what)


def calculate(s, title, by_space):
    """Presses 计算: Tab to it and Space, or a click."""
    if by_space:
        s.type_into(title, "按钮1", "")
        s.keys(Keys.SPACE)
    else:
        s.click(s.control(title, "按钮1"))


def close_with_esc(s, title):
    s.keys(Keys.ESCAPE)
    s.wait_gone(title)


# --- worked examples ---

def worked_examples_group(s):
    examples = worked_examples.load()
    for number, example in enumerate(examples):
        title = KEY_OF_WINDOW[example.window]
        if number % 2 == 0:
            s.choose_by_keys(title)
        else:
            s.choose_by_mouse(title)
        for box, text in example.typed:
            s.type_into(title, box, text)
        before = {box: s.box_text(title, box) for box in example.shown}
        calculate(s, title, by_space=number % 2 == 1)
        # The results are written by the click's handler; wait until every
        # box that changes has changed.
        try:
            s.wait_for(f"{example.name}'s results", lambda: all(
                s.box_text(title, box) == text for box, text in example.shown.items()), 5)
        except AssertionError:
            shown = {box: s.box_text(title, box) for box in example.shown}
            check(False, f"{example.name}: shows {shown}, not {example.shown} (before {before})")
        check(s.message() is None, f"{example.name}: a message box opened")
        close_with_esc(s, title)
    print(f"worked examples: {len(examples)} typed and computed")


# --- message boxes ---

def dismiss(s, way):
    if way == "ok":
        s.click(s.message_button("ok"))
    elif way == "close":
        s.click(s.message_button("close"))
    else:
        s.keys({"enter": Keys.ENTER, "space": Keys.SPACE, "esc": Keys.ESCAPE}[way])
    s.wait_no_message()


def expect_message(s, expected, where):
    shown = s.wait_for_message()
    check((shown["title"], shown["text"]) == expected,
          f"{where}: the box shows {shown['title']!r} {shown['text']!r}, not {expected}")
    check(shown["buttons"] == ["关闭", "确定"], f"{where}: the box's buttons are {shown['buttons']}")


def message_boxes_group(s):
    ways = ["ok", "enter", "space", "esc", "close"]
    turn = 0
    for title in CALCULATORS:
        s.choose_by_mouse(title)
        stops = TAB_STOPS[title]
        for way in ways:
            # From the button, pressed by Space; the focus comes back to it.
            calculate(s, title, by_space=True)
            expect_message(s, EMPTY_WARNING, f"{title}, empty boxes")
            # While the box is shown no window takes a click.
            s.js("arguments[0].click()", s.control(title, "按钮1"))
            dismiss(s, way)
            check(s.message() is None, f"{title}: a second box after a click behind the first")
            check(s.focused_window() == title and s.focused_name() == "按钮1",
                  f"{title}: after closing the box by {way} the focus is on "
                  f"{s.focused_window()}/{s.focused_name()}")
            check(s.window(title) is not None, f"{title}: closed with the box by {way}")
        # The first box filled, the rest empty: still the warning, texts kept.
        s.type_into(title, stops[0], "7")
        calculate(s, title, by_space=False)
        expect_message(s, EMPTY_WARNING, f"{title}, one box filled")
        dismiss(s, ways[turn % len(ways)])
        turn += 1
        check(s.box_text(title, stops[0]) == "7", f"{title}: the box lost its text")
        close_with_esc(s, title)

    # The plausibility checks.
    cases = [
        ("道不松公式法", {"编辑框1": "0.05", "编辑框2": "2", "编辑框3": "2"}, VELOCITY_ERROR),
        ("曹瑞章公式法", {"编辑框3": "1500", "编辑框4": "300", "编辑框5": "2", "编辑框9": "300"},
         AREA_ERROR),
        ("新正交桥雍水计算公式（李付军公式）", {"编辑框3": "1500", "编辑框4": "450", "编辑框9": "300"},
         AREA_ERROR),
    ]
    for title, typed, expected in cases:
        s.choose_by_keys(title)
        for box, text in typed.items():
            s.type_into(title, box, text)
        results = {box: s.box_text(title, box) for box in ("编辑框8",)}
        calculate(s, title, by_space=False)
        expect_message(s, expected, f"{title}, implausible inputs")
        dismiss(s, ways[turn % len(ways)])
        turn += 1
        check({box: s.box_text(title, box) for box in results} == results,
              f"{title}: a failed check wrote a result")
        check(all(s.box_text(title, box) == text for box, text in typed.items()),
              f"{title}: a failed check changed an input")
        close_with_esc(s, title)
    print("message boxes: every box of the four calculators, closed every way")


# --- window rules ---

def focus_on_opening(s):
    for title in CALCULATORS + ["关于"]:
        s.choose_by_mouse(title)
        first = TAB_STOPS[title][0]
        check(s.focused_window() == title and s.focused_name() == first,
              f"FocusOnOpening: {title} opens with the focus on {s.focused_name()!r}")
        if title != "关于":
            check(s.selection_is_whole(), f"FocusOnOpening: {title}'s first box is not selected")
        close_with_esc(s, title)


def tab_wraps_both_ways(s):
    for title in CALCULATORS:
        s.choose_by_keys(title)
        stops = TAB_STOPS[title]
        seen = [s.focused_name()]
        for _ in stops:
            s.keys(Keys.TAB)
            seen.append(s.focused_name())
        check(seen == stops + stops[:1], f"TabWrapsBothWays: Tab in {title} goes {seen}")
        back = [s.focused_name()]
        for _ in stops:
            s.chord(Keys.SHIFT, Keys.TAB)
            back.append(s.focused_name())
        check(back == [stops[0]] + stops[::-1],
              f"TabWrapsBothWays: Shift+Tab in {title} goes {back}")
        close_with_esc(s, title)


def esc_only_without_modifiers(s):
    title = CALCULATORS[1]
    s.choose_by_mouse(title)
    for modifier in (Keys.SHIFT, Keys.CONTROL, Keys.ALT):
        s.chord(modifier, Keys.ESCAPE)
        check(s.window(title) is not None, f"EscOnlyWithoutModifiers: closed by {modifier!r}+Esc")
    close_with_esc(s, title)
    check(s.window(MAIN) is not None, "EscOnlyWithoutModifiers: Esc closed the main window too")


def no_input_to_others_while_modal(s):
    title = CALCULATORS[0]
    s.choose_by_mouse(title)
    check(s.is_inert(MAIN), "NoInputToOthersWhileModal: the main window is not inert")
    main = s.window(MAIN)
    first_title = main.find_element(By.CSS_SELECTOR, ".menu-title")
    s.click_at(main, 20, 32)  # on the menu bar's first title
    check(not [e for e in main.find_elements(By.CSS_SELECTOR, ".drop-down")
               if e.is_displayed()], "NoInputToOthersWhileModal: the main menu opened")
    check(s.focused_window() == title,
          f"NoInputToOthersWhileModal: the focus went to {s.focused_window()!r}")
    z = s.js("return [...document.querySelectorAll('.window-slot')].map(w => "
             "[w.firstChild.getAttribute('aria-label'), +w.style.zIndex])")
    check(max(z, key=lambda pair: pair[1])[0] == title,
          f"NoInputToOthersWhileModal: the modal window is not in front: {z}")
    s.keys(Keys.F10)
    check(first_title.get_attribute("class") == "menu-title",
          "NoInputToOthersWhileModal: F10 in the calculator reached the main menu")
    s.click(s.title_button(MAIN, "close"))
    check(s.window(MAIN) is not None and s.window(title) is not None,
          "CloseOfDisabledWindowRefused: the main window's close button closed something")
    close_with_esc(s, title)
    check(not s.is_inert(MAIN), "NoInputToOthersWhileModal: the main window stays inert")


def minimized_modal_restored_by_click(s):
    title = CALCULATORS[2]
    s.choose_by_mouse(title)
    s.type_into(title, TAB_STOPS[title][1], "300")
    s.click(s.title_button(title, "minimize"))
    s.wait_for("the window to collapse to its title bar",
               lambda: s.outer_rect(title)[3] == 26)
    check(s.focused_window() != title, "Minimize: the collapsed window keeps the focus")
    s.click_at(s.window(MAIN), 300, 300)
    s.wait_for("the modal window to come back", lambda: s.outer_rect(title)[3] > 26)
    s.wait_for("the focus back in the modal window", lambda: s.focused_window() == title)
    check(s.focused_name() == TAB_STOPS[title][1],
          f"MinimizedModalRestoredByClick: the focus came back on {s.focused_name()!r}")
    # The minimize button again, and back by the button.
    s.click(s.title_button(title, "minimize"))
    s.wait_for("the window to collapse", lambda: s.outer_rect(title)[3] == 26)
    s.click(s.title_button(title, "minimize"))
    s.wait_for("the window to open out again", lambda: s.outer_rect(title)[3] > 26)
    close_with_esc(s, title)


def reopen_restores_the_initial_texts(s):
    title = CALCULATORS[0]
    s.choose_by_keys(title)
    initial = s.box_text(title, "编辑框1")
    s.keys("42")
    check(s.box_text(title, "编辑框1") == "42", "Reopen: typing did not replace the selection")
    close_with_esc(s, title)
    s.choose_by_keys(title)
    check(s.box_text(title, "编辑框1") == initial, "Reopen: the typed text survived the closing")
    close_with_esc(s, title)


def placement(s):
    width, height = s.screen_size()
    for title, size in ((MAIN, (582, 460)), ("公式说明", (600, 800)), ("关于", (380, 250)),
                        ("道不松公式法", None)):
        if title != MAIN:
            s.choose_by_mouse(title)
        left, top, w, h = s.outer_rect(title)
        if size:
            check((w, h) == size, f"Placement: {title} is {w} × {h}, not {size}")
        check((left, top) == ((width - w) // 2, max(0, (height - h) // 2)),
              f"Placement: {title} at {left}, {top} in {width} × {height}")
        if title != MAIN:
            close_with_esc(s, title)


def menu_by_keys(s):
    main = s.window(MAIN)
    titles = main.find_elements(By.CSS_SELECTOR, ".menu-title")
    highlighted = lambda: [t.text for t in titles if "highlighted" in t.get_attribute("class")]  # noqa: E731
    open_drop_downs = lambda: [e for e in main.find_elements(  # noqa: E731
        By.CSS_SELECTOR, ".drop-down") if e.is_displayed()]
    s.keys(Keys.F10)
    check(highlighted() == ["实用水力学公式法"], f"Menu: F10 highlights {highlighted()}")
    s.keys(Keys.ARROW_LEFT)
    check(highlighted() == ["关于"], f"Menu: Left from the first title goes to {highlighted()}")
    s.keys(Keys.ARROW_DOWN)
    check(len(open_drop_downs()) == 1, "Menu: Down opens no drop-down")
    s.keys(Keys.ARROW_RIGHT)
    check(highlighted() == ["实用水力学公式法"] and len(open_drop_downs()) == 1,
          f"Menu: Right with a drop-down open goes to {highlighted()}")
    s.keys(Keys.ESCAPE)
    check(not open_drop_downs() and highlighted(), "Menu: Esc does not close just the drop-down")
    s.keys(Keys.ESCAPE)
    check(not highlighted() and s.window(MAIN) is not None, "Menu: Esc does not leave the menu")
    # Alt alone, then Esc twice more: the main window stays.
    s.keys(Keys.ALT)
    check(highlighted() == ["实用水力学公式法"], f"Menu: Alt highlights {highlighted()}")
    s.keys(Keys.ALT)
    check(not highlighted(), "Menu: Alt again does not leave the menu")
    s.choose_by_keys("关于")
    close_with_esc(s, "关于")
    # The mouse: a title opens its drop-down, a click outside closes it.
    s.click(titles[2])
    check(len(open_drop_downs()) == 1, "Menu: a click on a title opens nothing")
    s.click_at(main, 300, 300)
    check(not open_drop_downs(), "Menu: a click outside leaves the drop-down open")


def read_me_box(s):
    s.choose_by_keys("关于")
    box = s.control("关于", "编辑框1")
    text = box.get_property("value")
    lines = text.split("\n")
    check(lines[0] == "说明：" and len(lines) == 10 and lines[5].startswith("   联系人："),
          f"ReadMe: the text is {lines}")
    face = s.js("return getComputedStyle(arguments[0]).fontFamily", box)
    check(face.startswith('"Orvandel Running Hand"'), f"ReadMe: the face is {face}")
    s.wait_for("the running-hand face", lambda: s.js(
        "return document.fonts.check('16px \"Orvandel Running Hand\"', '说明') &&"
        " [...document.fonts].some(f => f.family.includes('Running Hand') &&"
        " f.status === 'loaded')"))
    check(s.js("return getComputedStyle(arguments[0]).fontSize", box) == "16px",
          "ReadMe: not 16 px")
    s.chord(Keys.CONTROL, Keys.END)
    s.keys(Keys.ENTER, "新的一行")
    check(box.get_property("value") == text + "\n新的一行",
          f"ReadMe: Enter and typing give {box.get_property('value')[-20:]!r}")
    close_with_esc(s, "关于")
    s.choose_by_mouse("关于")
    check(s.box_text("关于", "编辑框1") == text, "ReadMe: the typed text survived the closing")
    close_with_esc(s, "关于")


def system_menu_and_moving(s):
    title = "公式说明"
    s.choose_by_mouse(title)
    left, top, _, _ = s.outer_rect(title)
    bar = s.window(title).find_element(By.CSS_SELECTOR, ".title-bar .title")
    from selenium.webdriver.common.action_chains import ActionChains
    ActionChains(s.driver).click_and_hold(bar).move_by_offset(-40, 30).release().perform()
    moved = s.outer_rect(title)
    check((moved[0], moved[1]) == (left - 40, top + 30), f"Moving: the window is at {moved}")
    # Dragged to the page's top edge and beyond it: the title bar stays.
    ActionChains(s.driver).click_and_hold(bar).move_by_offset(0, -(top + 30) - 5 + 10).move_by_offset(
        0, -9).release().perform()
    check(s.outer_rect(title)[1] == 0, f"Moving: the window's top is at {s.outer_rect(title)[1]}")
    s.click(s.title_button(title, "system"))
    items = s.wait_for("the system menu", lambda: s.window(title).find_elements(
        By.CSS_SELECTOR, ".system-menu .menu-command"))
    check([i.text for i in items] == ["最小化(N)", "关闭(C)"],
          f"SystemMenu: {[i.text for i in items]}")
    s.click(items[1])
    s.wait_gone(title)
    check(not s.is_inert(MAIN), "SystemMenu: the main window stays inert")


def names_and_roles(s):
    title = "曹瑞章公式法"
    s.choose_by_mouse(title)
    tree = s.accessibility_tree()
    check(("dialog", title) in tree, "Roles: no dialog named after the calculator")
    check(not any(role == "menubar" for role, _ in tree),
          "Roles: the inert main window's menu bar is still in the tree")
    boxes = [name for role, name in tree if role == "textbox"]
    check(len(boxes) == 9 and all(boxes), f"Names: the boxes are named {boxes}")
    check(("button", "计算") in tree, "Roles: no button 计算")
    check(("navigation", "视图") in tree, "Roles: no switch of the views")
    calculate(s, title, by_space=False)
    s.wait_for_message()
    tree = s.accessibility_tree()
    check(any(role == "dialog" and name == EMPTY_WARNING[0] for role, name in tree),
          "Roles: the message box is no dialog named by its title")
    dismiss(s, "ok")
    close_with_esc(s, title)
    tree = s.accessibility_tree()
    check(any(role == "menubar" for role, _ in tree), "Roles: no menu bar")
    menu_items = [name for role, name in tree if role == "menuitem"]
    check(menu_items[:len(MENU)] == [t for t, _ in MENU.values()],
          f"Roles: the menu titles are {menu_items}")


def labels_in_the_usual_scheme(s):
    title = "曹瑞章公式法"
    s.choose_by_mouse(title)
    colours = lambda name: s.js(  # noqa: E731
        "const c = getComputedStyle(arguments[0]); return [c.color, c.backgroundColor]",
        s.control(title, name))
    check(colours("标签2") == ["rgb(0, 0, 0)", "rgb(212, 208, 200)"],
          f"LabelsInTheUsualScheme: a label is {colours('标签2')}")
    check(colours("编辑框3") == ["rgb(0, 0, 0)", "rgb(255, 255, 255)"],
          f"LabelsInTheUsualScheme: an input box is {colours('编辑框3')}")
    check(colours("编辑框1")[1] == "rgb(192, 192, 192)",
          f"LabelsInTheUsualScheme: a derived box is on {colours('编辑框1')[1]}")
    close_with_esc(s, title)


def exit_and_start_again(s):
    s.click_title_bar(MAIN)
    close_with_esc(s, MAIN)
    ended = s.wait_for("the end page", lambda: s.js(
        "const e = document.getElementById('ended'); return !e.hidden && e.textContent"))
    check("Orvandel 已结束。" in ended, f"Exit: the end page says {ended!r}")
    s.click(s.driver.find_element(By.CSS_SELECTOR, "#ended button"))
    s.wait_for_window(MAIN)
    s.choose_by_keys("道不松公式法")
    close_with_esc(s, "道不松公式法")
    s.click(s.title_button(MAIN, "close"))
    s.wait_for("the end page again", lambda: s.js("return !document.getElementById('ended').hidden"))


def window_rules_group(s):
    for play in (focus_on_opening, tab_wraps_both_ways, esc_only_without_modifiers,
                 no_input_to_others_while_modal, minimized_modal_restored_by_click,
                 reopen_restores_the_initial_texts, placement, menu_by_keys, read_me_box,
                 system_menu_and_moving, names_and_roles, labels_in_the_usual_scheme,
                 exit_and_start_again):
        before = len(failures)
        try:
            play(s)
        except AssertionError as error:
            check(False, f"{play.__name__}: {error}")
            s.close()
            return
        print(f"{play.__name__}: {'passed' if len(failures) == before else 'FAILED'}")


def small_viewport_group(page_url, work):
    with PageSession(page_url, work, 1024, 600) as s:
        s.choose_by_mouse("公式说明")
        left, top, w, h = s.outer_rect("公式说明")
        check((left, top) == ((s.screen_size()[0] - 600) // 2, 0),
              f"Placement: the notes window in 1024 × 600 is at {left}, {top}, not under the top")
        close_with_esc(s, "公式说明")
    # At 144 DPI the browser scales: the windows keep their size in CSS
    # pixels and their place in the viewport, and nothing is capped.
    with PageSession(page_url, os.path.join(work, "scaled"), 1280, 720, 1.5) as s:
        width, height = s.screen_size()
        check(s.js("return devicePixelRatio") == 1.5, "Scale: the page does not run at 1.5")
        rect = s.outer_rect(MAIN)
        check(rect == [(width - 582) // 2, (height - 460) // 2, 582, 460],
              f"Scale: the main window at 1.5 is {rect} in {width} × {height}")


# --- the run-time error box ---

def fatal_error_group(s):
    shown = s.wait_for_message()
    check(shown == {"title": "错误", "text": "运行时出错!\n\n错误信息：指定窗口尚未载入\n",
                    "buttons": ["关闭", "确定"]}, f"FatalError: the box shows {shown}")
    check(s.js("return !!document.querySelector('dialog[open] .error-icon')"),
          "FatalError: the box has no error icon")
    s.keys(Keys.ENTER)
    ended = s.wait_for("the end page", lambda: s.js(
        "const e = document.getElementById('ended'); return !e.hidden && e.textContent"))
    check("Orvandel 因运行时出错而结束。" in ended, f"FatalError: the end page says {ended!r}")
    check(s.open_titles() == [], f"FatalError: windows left: {s.open_titles()}")


# --- the page itself ---

def use_every_window(s):
    """Every window, a message box in each calculator, and a batch of two
    bridges in the batch view."""
    s.click(s.driver.find_element(By.CSS_SELECTOR, '#views [data-view="view-batch"]'))
    state = lambda: s.js(  # noqa: E731
        "const v = document.querySelector('#batch [data-state]'); return v && v.dataset.state")
    s.wait_for("the batch view to start", lambda: state() == "idle")
    bridges = os.path.join(s.work, "bridges.csv")
    with open(bridges, "w", encoding="utf-8") as file:
        file.write("bridge,method,Q,Aj,A0m\n甲桥,li-fujun,1500,300,450\n乙桥,li-fujun,850,180,260\n")
    s.driver.find_element(By.CSS_SELECTOR, '#batch input[type="file"]').send_keys(bridges)
    run = [b for b in s.driver.find_elements(By.CSS_SELECTOR, "#batch button")
           if b.text == "开始计算"][0]
    s.wait_for("the batch's button", run.is_enabled)
    s.click(run)
    s.wait_for("the batch to be done", lambda: state() == "done")
    s.click(s.driver.find_element(By.CSS_SELECTOR, '#views [data-view="view-windows"]'))
    s.wait_for_window(MAIN)
    s.click_title_bar(MAIN)
    for title in MENU:
        s.choose_by_mouse(title)
        if title in CALCULATORS:
            calculate(s, title, by_space=False)
            s.wait_for_message()
            dismiss(s, "enter")
        close_with_esc(s, title)


def page_group(page, work):
    size = os.path.getsize(page)
    check(size <= MAX_PAGE_BYTES, f"Page: {size} bytes, over {MAX_PAGE_BYTES}")
    url = "file://" + os.path.abspath(page)
    with PageSession(url, work) as s:
        use_every_window(s)
        # A view's worker starts from a blob: URL under the page's policy.
        answer = s.driver.execute_async_script("""const done = arguments[arguments.length - 1];
            const source = new Blob(["onmessage = (e) => postMessage(e.data * 2);"],
                                    {type: "text/javascript"});
            const worker = new Worker(URL.createObjectURL(source));
            worker.onmessage = (e) => { worker.terminate(); done(e.data); };
            worker.onerror = () => done("refused");
            worker.postMessage(21);""")
        check(answer == 42, f"Page: a worker from a blob: URL answers {answer!r}")
        asked = [u for u in s.requests() if not u.startswith(("data:", "blob:"))]
        check(asked == [url], f"Page from disk: requests {asked}")
        check(not s.console_errors(), f"Page: console errors {s.console_errors()}")

    # Any static server: the page asks it for nothing but itself.
    folder, name = os.path.split(os.path.abspath(page))
    served = []

    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *arguments, **named):
            super().__init__(*arguments, directory=folder, **named)

        def log_message(self, *_):
            served.append(self.path)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        url = f"http://127.0.0.1:{server.server_address[1]}/{name}"
        with PageSession(url, os.path.join(work, "served")) as s:
            use_every_window(s)
            asked = [u for u in s.requests() if not u.startswith(("data:", "blob:"))]
            check(asked == [url], f"Page from a server: requests {asked}")
        check(served == [f"/{name}"], f"Page from a server: the server was asked for {served}")
    finally:
        server.shutdown()
        server.server_close()
    print(f"page: {size} bytes, one request from disk and from a server")


# --- screenshots ---

def screenshots_group(s, folder):
    os.makedirs(folder, exist_ok=True)
    s.screenshot(os.path.join(folder, "main-window.png"), MAIN)
    names = {w.title: w.picture.removesuffix("-window") for w in WINDOWS}
    for key, title in KEY_OF_WINDOW.items():
        example = worked_examples.first_example_of(key)
        s.choose_by_mouse(title)
        for box, text in example.typed:
            s.type_into(title, box, text)
        calculate(s, title, by_space=False)
        s.wait_for("the results", lambda: all(
            s.box_text(title, box) == text for box, text in example.shown.items()))
        s.screenshot(os.path.join(folder, f"{names[title]}-window.png"), title)
        if title == "道不松公式法":
            for box in ("编辑框1", "编辑框2", "编辑框3"):
                s.type_into(title, box, "")
                s.keys(Keys.BACKSPACE)
            calculate(s, title, by_space=False)
            s.wait_for_message()
            s.screenshot(os.path.join(folder, "message-box.png"))
            dismiss(s, "ok")
        close_with_esc(s, title)
    for title, name in (("公式说明", "formula-notes-window"), ("关于", "about-window")):
        s.choose_by_mouse(title)
        if title == "关于":
            s.wait_for("the running-hand face", lambda: s.js(
                "return [...document.fonts].some(f => f.status === 'loaded')"))
        s.screenshot(os.path.join(folder, f"{name}.png"), title)
        close_with_esc(s, title)
    s.keys(Keys.F10, Keys.ARROW_RIGHT, Keys.ARROW_DOWN)
    s.screenshot(os.path.join(folder, "page.png"))
    s.keys(Keys.ESCAPE, Keys.ESCAPE)


def main(page, group, *rest):
    work = os.environ.get("E2E_WORK") or sys.exit("drive_page.py runs under the session guard")
    url = "file://" + os.path.abspath(page)
    if group == "page":
        page_group(page, work)
    elif group == "window-rules":
        with PageSession(url, work) as s:
            window_rules_group(s)
        small_viewport_group(url, os.path.join(work, "small"))
    else:
        plays = {"worked-examples": worked_examples_group, "message-boxes": message_boxes_group,
                 "fatal-error": fatal_error_group,
                 "screenshots": lambda s: screenshots_group(s, os.path.abspath(rest[0]))}
        with PageSession(url, work) as s:
            plays[group](s)
    if failures:
        print(f"{len(failures)} failure(s)")
        sys.exit(1)
    print(f"{group}: passed")


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    main(*sys.argv[1:])
