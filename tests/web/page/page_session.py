# SPDX-License-Identifier: MIT
"""The page orvandel.html in headless Chromium, driven through
chromedriver with real key and mouse events, and read back from the page's
elements and Chromium's accessibility tree. Every wait is for a state of
the page, with a deadline; the browser and its driver end with the session
(and, however the test ends, with the session guard around it)."""
import json
import os
import sys
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "e2e"))
from program_windows import menu_windows  # noqa: E402

DEADLINE = 20.0

# The windows the menu opens, as the program lists them (ORVANDEL_DEV_WINDOW):
# by their titles, the menu title and command that open each, in the menu's
# order; and the calculators' titles by their window keys.
WINDOWS = menu_windows()
MENU = {w.title: (w.menu_title, w.command) for w in WINDOWS}
MAIN = "Orvandel"
KEY_OF_WINDOW = {w.key: w.title for w in WINDOWS if w.calculator}


class PageSession:
    def __init__(self, page_url, work, width=1280, height=1024, scale=1):
        self.work = work
        os.makedirs(work, exist_ok=True)
        options = webdriver.ChromeOptions()
        for flag in ("--headless=new", "--disable-gpu", "--no-first-run",
                     "--no-default-browser-check", "--disable-extensions",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--hide-scrollbars", f"--force-device-scale-factor={scale}",
                     f"--user-data-dir={os.path.join(work, 'profile')}"):
            options.add_argument(flag)
        if os.getuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium's sandbox refuses root
        options.set_capability("goog:loggingPrefs", {"performance": "ALL", "browser": "ALL"})
        service = Service("/usr/bin/chromedriver",
                          log_path=os.path.join(work, "chromedriver.log"))
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.set_window_size(width, height)
        # The viewport, not the window, is the page's screen.
        inner = self.driver.execute_script("return [innerWidth, innerHeight]")
        self.driver.set_window_size(2 * width - inner[0], 2 * height - inner[1])
        self.page_url = page_url
        self.requests()  # what the browser asked for before the page is no concern of it
        self.driver.get(page_url)
        self.wait_for_window(MAIN)

    def close(self):
        try:
            self.driver.quit()
        except WebDriverException:
            pass

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    # --- Waiting, never sleeping. ---

    def wait_for(self, what, check, deadline=DEADLINE):
        end = time.monotonic() + deadline
        while True:
            value = check()
            if value:
                return value
            if time.monotonic() > end:
                raise AssertionError(f"waited {deadline:.0f} s for {what}")
            time.sleep(0.02)

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    # --- Windows. ---

    def window(self, title):
        found = self.driver.find_elements(
            By.CSS_SELECTOR, f'.window-slot:not([hidden]) > .window[aria-label="{title}"]')
        return found[0] if found else None

    def wait_for_window(self, title):
        return self.wait_for(f"the window {title}", lambda: self.window(title))

    def wait_gone(self, title):
        self.wait_for(f"the window {title} to close", lambda: self.window(title) is None)

    def open_titles(self):
        return self.js("return [...document.querySelectorAll('.window-slot > .window')]"
                       ".map(w => w.getAttribute('aria-label'))")

    def is_inert(self, title):
        return self.js("return arguments[0].inert", self.window(title))

    def outer_rect(self, title):
        """The window's outer rectangle on the page's screen, the desktop
        under the views' switch."""
        return self.js("const r = arguments[0].parentElement.getBoundingClientRect();"
                       "const d = document.getElementById('desktop').getBoundingClientRect();"
                       "return [r.left - d.left, r.top - d.top, r.width, r.height]",
                       self.window(title))

    def screen_size(self):
        return self.js("const d = document.getElementById('desktop');"
                       "return [d.clientWidth, d.clientHeight]")

    def control(self, title, name):
        return self.window(title).find_element(By.CSS_SELECTOR, f'[data-name="{name}"]')

    def box_text(self, title, name):
        return self.control(title, name).get_property("value")

    def focused_name(self):
        return self.js("const f = document.activeElement;"
                       "return f && f.dataset && f.dataset.name || ''")

    def focused_window(self):
        return self.js("const w = document.activeElement && document.activeElement.closest"
                       "('.window'); return w ? w.getAttribute('aria-label') : ''")

    def selection_is_whole(self):
        return self.js("const f = document.activeElement; return f.value !== undefined &&"
                       " f.selectionStart === 0 && f.selectionEnd === f.value.length")

    # --- Input: real key and mouse events. ---

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    def click(self, element):
        ActionChains(self.driver).move_to_element(element).click().perform()

    def click_at(self, element, x, y):
        """A click at (x, y) from the element's top-left corner."""
        size = element.size
        ActionChains(self.driver).move_to_element_with_offset(
            element, x - size["width"] // 2, y - size["height"] // 2).click().perform()

    def click_title_bar(self, title):
        bar = self.window(title).find_element(By.CSS_SELECTOR, ".title-bar .title")
        self.click(bar)

    def title_button(self, title, kind):
        return self.window(title).find_element(By.CSS_SELECTOR, f".title-bar .{kind}-button")

    def choose_by_mouse(self, window_title):
        """Opens a window from the main window's menu with the mouse."""
        menu_title, command = MENU[window_title]
        main = self.window(MAIN)
        title = main.find_element(By.XPATH, f'.//*[@role="menuitem" and text()="{menu_title}"]')
        self.click(title)
        item = self.wait_for(f"the drop-down of {menu_title}", lambda: [
            e for e in main.find_elements(By.CSS_SELECTOR, ".drop-down:not([hidden]) .menu-command")
            if e.text == command])
        self.click(item[0])
        return self.wait_for_window(window_title)

    def choose_by_keys(self, window_title):
        """Opens a window from the menu with F10, the arrows and Enter."""
        menu_title, _ = MENU[window_title]
        titles = [e.text for e in self.window(MAIN).find_elements(By.CSS_SELECTOR, ".menu-title")]
        self.keys(Keys.F10)
        self.keys(*([Keys.ARROW_RIGHT] * titles.index(menu_title)), Keys.ARROW_DOWN, Keys.ENTER)
        return self.wait_for_window(window_title)

    def type_into(self, title, name, text):
        """Tabs to the box and types the text over its selected contents."""
        for _ in range(20):
            if self.focused_window() == title and self.focused_name() == name:
                break
            self.keys(Keys.TAB)
        else:
            raise AssertionError(f"Tab never reached {name} in {title}")
        self.keys(text)

    # --- Message boxes. ---

    def message(self):
        return self.js("const d = document.querySelector('dialog.message-box[open]');"
                       "return d ? {title: d.querySelector('.title').textContent,"
                       " text: d.querySelector('.message-text').textContent,"
                       " buttons: [...d.querySelectorAll('button')].map(b => b.textContent ||"
                       " b.getAttribute('aria-label'))} : null")

    def wait_for_message(self):
        return self.wait_for("a message box", self.message)

    def wait_no_message(self):
        self.wait_for("the message box to close", lambda: self.message() is None)

    def message_button(self, kind):
        selector = ".ok-button" if kind == "ok" else ".close-button"
        return self.driver.find_element(By.CSS_SELECTOR, f"dialog.message-box[open] {selector}")

    # --- The page itself. ---

    def requests(self):
        """The URLs the page has asked for since the last call: its own
        document's requests and its workers', not the browser's own pages'."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] != "Network.requestWillBeSent":
                continue
            params = message["params"]
            if not params.get("documentURL", "").startswith("chrome:"):
                urls.append(params["request"]["url"])
        return urls

    def console_errors(self):
        return [e["message"] for e in self.driver.get_log("browser") if e["level"] == "SEVERE"]

    def accessibility_tree(self):
        nodes = self.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
        return [(n.get("role", {}).get("value", ""), n.get("name", {}).get("value", ""))
                for n in nodes if not n.get("ignored")]

    def screenshot(self, path, title=None):
        if title is None:
            self.driver.save_screenshot(path)
        else:
            self.window(title).find_element(By.XPATH, "..").screenshot(path)
