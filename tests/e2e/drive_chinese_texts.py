# SPDX-License-Identifier: MIT
# Qt's texts that the program shows are Chinese on every install: the
# message box's button and the edit boxes' context menus, once for the
# program as built and once for a copy whose qt.conf points Qt's
# translations at an empty folder, as on an install without them.
# Usage: drive_chinese_texts.py PROGRAM QT_PREFIX QT_PLUGINS
import os
import shutil
import sys
import tempfile

import pyatspi

from desktop import Desktop, click, find, find_all, report, still_showing, window_ids

program, qt_prefix, qt_plugins = sys.argv[1:4]
# The commands of an editable box's context menu, as Qt's translation names them.
MENU_WORDS = ["撤消", "重做", "剪切", "复制", "粘贴", "删除", "全选"]
failures = []
seen = {}  # the context menus' texts of each install


def copy_without_translations():
    folder = tempfile.mkdtemp(prefix="no-translations-", dir=os.environ.get("E2E_WORK"))
    os.mkdir(os.path.join(folder, "translations"))
    copy = os.path.join(folder, os.path.basename(program))
    shutil.copy2(program, copy)
    with open(os.path.join(folder, "qt.conf"), "w") as conf:
        conf.write(f"[Paths]\nPrefix={qt_prefix}\nPlugins={qt_plugins}\n"
                   f"Translations={os.path.join(folder, 'translations')}\n")
    return copy


def check_context_menu(desktop, label, window, box_prefix):
    box = desktop.wait_for(f"the box {box_prefix}", lambda: find(
        window, lambda n: n.getRole() in (pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY)
        and n.name.startswith(box_prefix)))
    click(box, button=3)
    menu = desktop.popup_menu()
    texts = [item.name for item in menu if item is not None and item.name]
    print(f"{label}: the context menu of {box_prefix}: {texts}")
    seen.setdefault(label, []).append(texts)
    if len(texts) != len(MENU_WORDS) or not all(t.startswith(w) for t, w in zip(texts, MENU_WORDS)):
        failures.append(f"{label}: the context menu of {box_prefix} shows {texts}")
    desktop.key_until("Escape", "the context menu to close", lambda: not still_showing(menu))


def check(label, path):
    desktop = Desktop(path)
    desktop.wait_for("the main window", lambda: desktop.top_level("Orvandel"))
    window = desktop.open_by_menu("道不松公式法", "道不松公式计算", "道不松公式法")
    check_context_menu(desktop, label, window, "2、Vm")
    # An empty box: the warning, whose one button says 确定.
    click(desktop.wait_for("the button", lambda: find(
        window, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON and n.name == "计算")))
    box = desktop.wait_for("the warning", lambda: desktop.top_level("警告！！！"))
    buttons = desktop.wait_for("the warning's button", lambda: find_all(
        box, lambda n: n.getRole() == pyatspi.ROLE_PUSH_BUTTON) or None)
    if [b.name for b in buttons] != ["确定"]:
        failures.append(f"{label}: the message box's buttons are {[b.name for b in buttons]}")
    desktop.key_until("Return", "the warning to close", lambda: not window_ids("警告！！！"))
    desktop.key_until("Escape", "the calculator to close", lambda: not window_ids("道不松公式法"))
    # The multi-line box of the read-me window, captioned by its window.
    window = desktop.open_by_menu("关于", "软件介绍", "关于")
    check_context_menu(desktop, label, window, "关于")
    desktop.key_until("Escape", "the read-me window to close", lambda: not window_ids("关于"))
    status = desktop.end_with_esc()
    if status != 0:
        failures.append(f"{label}: exit status {status}")


check("as built", program)
check("without Qt's translations", copy_without_translations())
if seen.get("as built") != seen.get("without Qt's translations"):
    failures.append(f"the context menus differ between the installs: {seen}")
report(failures, 0, "Chinese texts: 2 installs passed")
