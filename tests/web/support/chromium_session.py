# SPDX-License-Identifier: MIT
# Headless Chromium driven through Debian's chromium-driver with Selenium,
# for the page's tests and benchmarks: a profile and a downloads folder of
# the caller's, every request the pages make recorded, and the browser and
# its driver ended when the session closes, also when a test fails (run
# the test under tests/support/session_guard.py, which ends whatever is
# left should this process die).
import json
import os

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.support.ui import WebDriverWait


class ChromiumSession:
    def __init__(self, work, window_size=(1100, 800)):
        self.downloads = os.path.join(work, "downloads")
        os.makedirs(self.downloads, exist_ok=True)
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ("--headless=new", "--disable-gpu", "--no-first-run",
                     "--no-default-browser-check", "--disable-extensions",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync", "--disable-default-apps",
                     f"--user-data-dir={os.path.join(work, 'profile')}",
                     f"--window-size={window_size[0]},{window_size[1]}"):
            options.add_argument(flag)
        # Chromium's sandbox refuses to start as root.
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.add_experimental_option("prefs", {
            "download.default_directory": self.downloads,
            "download.prompt_for_download": False,
        })
        options.set_capability("goog:loggingPrefs", {"performance": "ALL"})
        service = Service("/usr/bin/chromedriver", log_path=os.path.join(work, "chromedriver.log"))
        self.driver = webdriver.Chrome(service=service, options=options)
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                    {"behavior": "allow", "downloadPath": self.downloads})
        self._requests = []

    def close(self):
        try:
            self.driver.quit()
        except Exception:  # the guard ends what quit could not
            pass

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()

    def wait_until(self, condition, timeout=60, what="the page"):
        """Waits for condition(driver) to be truthy: polled, never a fixed sleep."""
        return WebDriverWait(self.driver, timeout, poll_frequency=0.05).until(
            condition, message=f"timed out waiting for {what}")

    def requests(self):
        """Every URL the browser asked for since the session began (pages and
        workers alike), from the DevTools network events."""
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message.get("method") == "Network.requestWillBeSent":
                self._requests.append(message["params"]["request"]["url"])
        return list(self._requests)

    def wait_for_download(self, name, timeout=60):
        """The bytes of a finished download of that name."""
        path = os.path.join(self.downloads, name)

        def finished(_driver):
            partial = [f for f in os.listdir(self.downloads) if f.endswith(".crdownload")]
            return os.path.exists(path) and not partial

        self.wait_until(finished, timeout, f"the download {name}")
        with open(path, "rb") as f:
            return f.read()

    def clear_downloads(self):
        for f in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, f))
