// SPDX-License-Identifier: MIT
// The windows of the page: what the browser binding (web_window_system.cpp)
// asks for, built from the page's elements, and what the person does to
// them, reported back. The window rules themselves are the program's: this
// file only draws, moves, collapses and removes windows, and passes keys,
// clicks and close requests on.
//
// Frame metrics, so that a window's outer size is its definition's: a
// 3-pixel frame on every side, a 20-pixel title bar, a 20-pixel menu bar
// where the window has a menu, and a 2-pixel sunken edge around the client
// area where the definition asks for one.
"use strict";

const OrvandelWindows = (() => {
  const FRAME = 3;
  const TITLE_BAR = 20;
  const MENU_BAR = 20;
  const SUNKEN_EDGE = 2;
  const CHINESE_FACES = '"SimSun", "Noto Serif CJK SC", "Source Han Serif SC", serif';
  const FACES = {
    ui: CHINESE_FACES,
    chinese: CHINESE_FACES,
    running: `"Orvandel Running Hand", ${CHINESE_FACES}`,
  };
  const UI_FONT_PIXELS = 12;

  const windows = new Map();  // window key -> its elements and state
  const messages = new Map();  // message id -> its dialog
  const events = [];
  let waiting = null;
  let nextMessageId = 1;
  let topmost = 10;
  let programCalls = 0;  // > 0 while the program itself moves the focus
  let iconUrl = "";
  const pictureUrls = new Map();  // address of the embedded JPEG -> blob: URL

  const desktop = () => document.getElementById("desktop");

  function element(tag, className, parent) {
    const made = document.createElement(tag);
    if (className) made.className = className;
    if (parent) parent.append(made);
    return made;
  }

  // What the program does to the focus is no report of the person's.
  function asProgram(action) {
    programCalls += 1;
    try {
      return action();
    } finally {
      programCalls -= 1;
    }
  }

  // The event pump of the program waits here; every report wakes it, so
  // that its loops look again at what is open.
  function post(event) {
    if (waiting) {
      const resume = waiting;
      waiting = null;
      resume(event);
    } else {
      events.push(event);
    }
  }
  const wake = () => post({ kind: 0, key: -1, index: 0 });
  function nextEvent() {
    if (events.length > 0) return Promise.resolve(events.shift());
    return new Promise((resume) => { waiting = resume; });
  }
  function report(name, ...values) {
    const result = Module["_orvandel_" + name](...values);
    wake();
    return result;
  }

  // Every picture becomes a blob: URL once; once the first window is up,
  // each is loaded and decoded in an image kept for the page's life, so
  // that a window opened later finds it in the browser's memory cache.
  const keptImages = [];
  function keepPicture(picture) {
    if (pictureUrls.has(picture.address)) return;  // kept since an earlier start
    const url = pictureUrl(picture);
    // After the first frames: the main window's picture comes first.
    requestIdleCallback(() => {
      const image = new Image();
      image.src = url;
      image.decode().catch(() => {});
      keptImages.push(image);
    }, { timeout: 2000 });
  }

  function pictureUrl(picture) {
    if (!pictureUrls.has(picture.address)) {
      const blob = new Blob([picture.bytes], { type: "image/jpeg" });
      pictureUrls.set(picture.address, URL.createObjectURL(blob));
    }
    return pictureUrls.get(picture.address);
  }

  function colour(rgb) {
    return "#" + rgb.toString(16).padStart(6, "0");
  }

  function start(icon, runningHandFace) {
    performance.mark("orvandel-program-started");  // for bench/page_budgets.py
    if (iconUrl) return;
    iconUrl = URL.createObjectURL(new Blob([icon], { type: "image/png" }));
    document.getElementById("page-icon").href = iconUrl;
    const face = new FontFace("Orvandel Running Hand", runningHandFace.buffer);
    document.fonts.add(face);
    face.load().catch(() => {});  // without it, the Chinese faces stand in
  }

  const viewportWidth = () => desktop().clientWidth;
  const viewportHeight = () => desktop().clientHeight;

  // A window: a slot at its place holds the frame and, while the window is
  // disabled, a shield over it that takes the clicks the inert frame cannot.
  function createWindow(spec) {
    const slot = element("div", "window-slot", desktop());
    slot.hidden = true;
    slot.style.left = spec.left + "px";
    slot.style.top = spec.top + "px";
    slot.style.width = spec.width + "px";
    slot.style.height = spec.height + "px";
    const frame = element("div", "window", slot);
    frame.tabIndex = -1;
    frame.setAttribute("role", "dialog");
    frame.setAttribute("aria-label", spec.title);
    if (spec.modal) frame.setAttribute("aria-modal", "true");
    frame.dataset.key = spec.key;
    const shield = element("div", "shield", slot);
    shield.hidden = true;

    const titleBar = element("div", "title-bar", frame);
    const systemButton = element("button", "system-button", titleBar);
    systemButton.tabIndex = -1;
    systemButton.setAttribute("aria-label", "系统菜单");
    systemButton.setAttribute("aria-haspopup", "menu");
    const icon = element("img", "", systemButton);
    icon.src = iconUrl;
    icon.alt = "";
    element("span", "title", titleBar).textContent = spec.title;
    const minimizeButton = element("button", "minimize-button", titleBar);
    minimizeButton.tabIndex = -1;
    minimizeButton.setAttribute("aria-label", "最小化");
    const closeButton = element("button", "close-button", titleBar);
    closeButton.tabIndex = -1;
    closeButton.setAttribute("aria-label", "关闭");

    const menuBar = spec.hasMenu ? element("div", "menu-bar", frame) : null;
    if (menuBar) menuBar.setAttribute("role", "menubar");
    let clientWidth = spec.width - 2 * FRAME;
    let clientHeight = spec.height - 2 * FRAME - TITLE_BAR - (spec.hasMenu ? MENU_BAR : 0);
    let clientParent = frame;
    if (spec.sunken) {
      const edge = element("div", "sunken-edge", frame);
      edge.style.width = clientWidth + "px";
      edge.style.height = clientHeight + "px";
      clientParent = element("div", "sunken-inner", edge);
      clientWidth -= 2 * SUNKEN_EDGE;
      clientHeight -= 2 * SUNKEN_EDGE;
    }
    const client = element("div", "client", clientParent);
    client.style.width = clientWidth + "px";
    client.style.height = clientHeight + "px";
    if (spec.picture && spec.pictureMode === "stretched") {
      const picture = element("img", "background-picture", client);
      picture.src = pictureUrl(spec.picture);
      picture.alt = spec.description;
    } else if (spec.picture && spec.pictureMode === "tiled") {
      client.style.backgroundImage = `url("${pictureUrl(spec.picture)}")`;
      client.setAttribute("role", "img");
      client.setAttribute("aria-label", spec.description);
    }

    const win = {
      key: spec.key, slot, frame, shield, client, menuBar, controls: [], menu: [],
      menuState: null, minimized: false,
    };
    windows.set(spec.key, win);

    titleBar.addEventListener("pointerdown", (event) => dragByTitleBar(win, event));
    for (const button of [systemButton, minimizeButton, closeButton]) {
      button.addEventListener("mousedown", (event) => event.preventDefault());
    }
    systemButton.addEventListener("click", () => openSystemMenu(win, systemButton));
    minimizeButton.addEventListener("click", () => setMinimized(win, !win.minimized));
    closeButton.addEventListener("click", () => report("request_close", win.key));
    shield.addEventListener("mousedown", (event) => {
      event.preventDefault();
      report("disabled_clicked", win.key);
    });
    // A press on the window outside its controls keeps the focus where it
    // is, as a click on a label does; it activates a window that was not.
    frame.addEventListener("mousedown", (event) => {
      if (event.target.closest("input, textarea, button.control")) return;
      event.preventDefault();
      if (!frame.contains(document.activeElement)) report("activated", win.key);
      if (!frame.contains(document.activeElement)) frame.focus({ preventScroll: true });
    });
    frame.addEventListener("focusout", (event) => {
      if (programCalls === 0 && !frame.contains(event.relatedTarget)) {
        report("deactivated", win.key);
      }
    });
    frame.addEventListener("keydown", (event) => keyDown(win, event));
    frame.addEventListener("keyup", (event) => keyUp(win, event));
  }

  function dragByTitleBar(win, event) {
    if (event.button !== 0 || event.target.closest("button")) return;
    const bar = event.currentTarget;
    const startX = event.clientX, startY = event.clientY;
    const left = win.slot.offsetLeft, top = win.slot.offsetTop;
    bar.setPointerCapture(event.pointerId);
    const move = (moved) => {
      win.slot.style.left = left + moved.clientX - startX + "px";
      // The title bar stays reachable: never above the page's top.
      win.slot.style.top = Math.max(0, top + moved.clientY - startY) + "px";
    };
    const stop = () => {
      bar.removeEventListener("pointermove", move);
      bar.removeEventListener("pointerup", stop);
      bar.removeEventListener("pointercancel", stop);
    };
    bar.addEventListener("pointermove", move);
    bar.addEventListener("pointerup", stop);
    bar.addEventListener("pointercancel", stop);
  }

  function addControl(key, spec) {
    const win = windows.get(key);
    let control;
    if (spec.kind === "edit") {
      control = element(spec.multiLine ? "textarea" : "input", "control edit-box", win.client);
      if (!spec.multiLine) control.type = "text";
      control.value = spec.multiLine ? spec.text.replace(/\r\n/g, "\n") : spec.text;
      if (spec.multiLine) control.setSelectionRange(0, 0);  // the caret at the start
      control.disabled = !spec.enabled;
      control.readOnly = spec.readOnly;
      control.spellcheck = false;
      control.autocomplete = "off";
      control.setAttribute("aria-label", spec.accessibleName);
      control.style.textAlign = spec.centred ? "center" : "left";
      control.style.color = colour(spec.textColour);
      control.style.backgroundColor = colour(spec.backgroundColour);
    } else if (spec.kind === "label") {
      control = element("div", "control label", win.client);
      element("span", "", control).textContent = spec.text;
      control.style.color = colour(spec.textColour);
      control.style.backgroundColor = colour(spec.backgroundColour);
    } else if (spec.kind === "button") {
      control = element("button", "control push-button", win.client);
      control.type = "button";
      control.textContent = spec.text;
      control.disabled = !spec.enabled;
      // No click reaches a window behind a message box or a modal window,
      // not even one that a script makes.
      control.addEventListener("click", () => {
        if (messages.size === 0 && !win.frame.inert) post({ kind: 1, key, index: spec.index });
      });
    } else {
      control = element("div", "control picture-box", win.client);
      control.setAttribute("role", "img");
      control.setAttribute("aria-label", spec.description);
      if (spec.picture) {
        const picture = element("img", "", control);
        picture.src = pictureUrl(spec.picture);
        picture.alt = "";
      }
    }
    control.tabIndex = spec.kind === "edit" || spec.kind === "button" ? 0 : -1;
    control.dataset.name = spec.name;
    control.dataset.index = spec.index;
    control.style.left = spec.left + "px";
    control.style.top = spec.top + "px";
    control.style.width = spec.width + "px";
    control.style.height = spec.height + "px";
    const pixels = spec.pixelHeight || UI_FONT_PIXELS;
    control.style.font = `${pixels}px ${FACES[spec.face]}`;
    // The first control lies on top of the later ones.
    control.style.zIndex = String(1000 - spec.index);
    win.controls[spec.index] = control;
  }

  function showWindow(key) {
    const win = windows.get(key);
    win.slot.hidden = false;
    raiseWindow(key);
    // A window without a tab stop still takes the keys.
    asProgram(() => win.frame.focus({ preventScroll: true }));
  }

  function removeWindow(key) {
    const win = windows.get(key);
    if (!win) return;
    closeMenus(win);
    asProgram(() => win.slot.remove());
    windows.delete(key);
  }

  function enableWindow(key, enabled) {
    const win = windows.get(key);
    closeMenus(win);
    asProgram(() => { win.frame.inert = !enabled; });
    win.shield.hidden = enabled;
    win.frame.classList.toggle("inactive", !enabled);
  }

  function setMinimized(win, minimized) {
    // A collapsed window holds no keyboard focus.
    if (minimized && win.frame.contains(document.activeElement)) {
      report("deactivated", win.key);
      asProgram(() => document.activeElement.blur());
    }
    win.minimized = minimized;
    win.slot.classList.toggle("minimized", minimized);
    win.frame.querySelector(".minimize-button").setAttribute(
      "aria-label", minimized ? "还原" : "最小化");
    if (!minimized) report("activated", win.key);
  }

  const isMinimized = (key) => windows.get(key).minimized;

  function restoreWindow(key) {
    const win = windows.get(key);
    win.minimized = false;
    win.slot.classList.remove("minimized");
    win.frame.querySelector(".minimize-button").setAttribute("aria-label", "最小化");
  }

  // To the front, and active: once the program's call is over, the window
  // that does not hold the focus gets it back where the rules keep it.
  function raiseWindow(key) {
    const win = windows.get(key);
    topmost += 1;
    win.slot.style.zIndex = String(topmost);
    queueMicrotask(() => {
      if (windows.get(key) !== win || win.frame.inert) return;
      if (!win.frame.contains(document.activeElement)) report("activated", key);
      if (!win.frame.contains(document.activeElement)) win.frame.focus({ preventScroll: true });
    });
  }

  function readBox(key, index) {
    const box = windows.get(key).controls[index];
    return box.tagName === "TEXTAREA" ? box.value.replace(/\n/g, "\r\n") : box.value;
  }

  function writeBox(key, index, text) {
    const box = windows.get(key).controls[index];
    box.value = box.tagName === "TEXTAREA" ? text.replace(/\r\n/g, "\n") : text;
  }

  function focusControl(key, index, selectText) {
    const control = windows.get(key).controls[index];
    asProgram(() => control.focus({ preventScroll: true }));
    if (selectText && control.select) control.select();
  }

  function focusedControl(key) {
    const win = windows.get(key);
    const focused = document.activeElement;
    if (!win || !focused || !win.client.contains(focused)) return -1;
    return win.controls.indexOf(focused);
  }

  // --- The main window's menu bar, by mouse and by keys. ---

  function addMenuItem(key, index, level, text) {
    const win = windows.get(key);
    if (level === 0) {
      const title = element("div", "menu-title", win.menuBar);
      title.textContent = text;
      title.tabIndex = -1;
      title.setAttribute("role", "menuitem");
      title.setAttribute("aria-haspopup", "menu");
      title.setAttribute("aria-expanded", "false");
      const dropDown = element("div", "drop-down", win.frame);
      dropDown.setAttribute("role", "menu");
      dropDown.setAttribute("aria-label", text);
      dropDown.hidden = true;
      const entry = { title, dropDown, commands: [] };
      win.menu.push(entry);
      const position = win.menu.length - 1;
      title.addEventListener("mousedown", (event) => {
        event.preventDefault();
        const state = win.menuState;
        if (state && state.open && state.title === position) closeMenus(win);
        else showMenu(win, position, true, -1);
      });
      title.addEventListener("mouseenter", () => {
        if (win.menuState && win.menuState.open) showMenu(win, position, true, -1);
      });
    } else {
      const entry = win.menu[win.menu.length - 1];
      const command = element("div", "menu-command", entry.dropDown);
      command.textContent = text;
      command.tabIndex = -1;
      command.setAttribute("role", "menuitem");
      entry.commands.push({ element: command, index });
      command.addEventListener("mousedown", (event) => event.preventDefault());
      command.addEventListener("click", () => {
        if (messages.size === 0 && !win.frame.inert) chooseCommand(win, index);
      });
    }
  }

  // Shows the menu bar active with title `position` highlighted, its
  // drop-down open or not, and command `command` highlighted (-1: none).
  function showMenu(win, position, open, command) {
    if (!win.menuState) {
      const before = document.activeElement;
      win.menuState = { focusBefore: win.frame.contains(before) ? before : win.frame };
      document.addEventListener("mousedown", win.closeOnOutside = (event) => {
        if (!win.menuBar.contains(event.target) && !event.target.closest(".drop-down")) {
          closeMenus(win);
        }
      }, true);
    }
    Object.assign(win.menuState, { title: position, open, command });
    win.menu.forEach((entry, k) => {
      const shown = k === position && open;
      entry.title.classList.toggle("highlighted", k === position);
      entry.title.setAttribute("aria-expanded", String(shown));
      entry.dropDown.hidden = !shown;
      if (shown) {
        entry.dropDown.style.left = FRAME + entry.title.offsetLeft + "px";
        entry.dropDown.style.top = FRAME + TITLE_BAR + MENU_BAR + "px";
      }
      entry.commands.forEach((item, j) => {
        item.element.classList.toggle("highlighted", shown && j === command);
      });
    });
    const entry = win.menu[position];
    const target = open && command >= 0 ? entry.commands[command].element : entry.title;
    target.focus({ preventScroll: true });
  }

  function closeMenus(win) {
    if (!win || !win.menuState) return;
    const back = win.menuState.focusBefore;
    win.menuState = null;
    document.removeEventListener("mousedown", win.closeOnOutside, true);
    for (const entry of win.menu) {
      entry.title.classList.remove("highlighted");
      entry.title.setAttribute("aria-expanded", "false");
      entry.dropDown.hidden = true;
    }
    if (win.systemMenu) {
      win.systemMenu.remove();
      win.systemMenu = null;
    }
    if (back && back.isConnected && !win.frame.inert) back.focus({ preventScroll: true });
  }

  function chooseCommand(win, index) {
    closeMenus(win);
    post({ kind: 2, key: win.key, index });
  }

  // Keys while the menu bar is active: arrows move, Enter chooses, Esc goes
  // back a step; F10 or Alt leave it.
  function menuKey(win, event) {
    const state = win.menuState;
    const count = win.menu.length;
    const entry = win.menu[state.title];
    const commands = entry.commands.length;
    switch (event.key) {
      case "ArrowLeft":
      case "ArrowRight": {
        const step = event.key === "ArrowLeft" ? count - 1 : 1;
        showMenu(win, (state.title + step) % count, state.open, state.open ? 0 : -1);
        break;
      }
      case "ArrowDown":
      case "ArrowUp":
        if (!state.open) showMenu(win, state.title, true, 0);
        else {
          const step = event.key === "ArrowUp" ? commands - 1 : 1;
          showMenu(win, state.title, true, (Math.max(state.command, 0) + step) % commands);
        }
        break;
      case "Enter":
      case " ":
        if (!state.open) showMenu(win, state.title, true, 0);
        else chooseCommand(win, entry.commands[Math.max(state.command, 0)].index);
        break;
      case "Escape":
        if (state.open) showMenu(win, state.title, false, -1);
        else closeMenus(win);
        break;
      case "F10":
      case "Alt":
        closeMenus(win);
        break;
      default:
        break;
    }
    event.preventDefault();
    event.stopPropagation();
  }

  function openSystemMenu(win, button) {
    if (win.frame.inert) return;
    closeMenus(win);
    const menu = element("div", "drop-down system-menu", win.frame);
    menu.setAttribute("role", "menu");
    menu.setAttribute("aria-label", "系统菜单");
    menu.style.left = FRAME + "px";
    menu.style.top = FRAME + TITLE_BAR + "px";
    const items = [
      ["最小化(N)", () => setMinimized(win, true)],
      ["关闭(C)", () => report("request_close", win.key)],
    ];
    for (const [text, action] of items) {
      const item = element("div", "menu-command", menu);
      item.textContent = text;
      item.setAttribute("role", "menuitem");
      item.addEventListener("mousedown", (event) => event.preventDefault());
      item.addEventListener("click", () => { closeMenus(win); action(); });
    }
    win.systemMenu = menu;
    const before = document.activeElement;
    win.menuState = { focusBefore: win.frame.contains(before) ? before : win.frame, system: true };
    document.addEventListener("mousedown", win.closeOnOutside = (event) => {
      if (!menu.contains(event.target) && event.target !== button) closeMenus(win);
    }, true);
  }

  // --- Keys. ---

  const KEY_CODES = { Escape: 1, Tab: 2, Enter: 3, " ": 4, Backspace: 5 };

  function keyDown(win, event) {
    if (event.isComposing || event.keyCode === 229) return;
    win.altAlone = event.key === "Alt";
    if (win.menuState && win.menuState.system) {
      if (event.key === "Escape") {
        closeMenus(win);
        event.preventDefault();
      }
      return;
    }
    if (win.menuState) {
      if (event.key !== "Alt") menuKey(win, event);
      return;
    }
    if (win.menu.length > 0 && event.key === "F10" && !event.shiftKey) {
      event.preventDefault();
      showMenu(win, 0, false, -1);
      return;
    }
    const code = KEY_CODES[event.key];
    if (code && report("key", win.key, code, event.shiftKey, event.ctrlKey, event.altKey)) {
      event.preventDefault();
      event.stopPropagation();
    }
  }

  // Alt pressed and let go alone activates the menu bar, or leaves it.
  function keyUp(win, event) {
    if (event.key !== "Alt" || !win.altAlone || win.menu.length === 0) return;
    win.altAlone = false;
    event.preventDefault();
    if (win.menuState) closeMenus(win);
    else showMenu(win, 0, false, -1);
  }

  // --- Message boxes: modal dialogs of the page. ---

  function showMessage(owner, text, title, isError) {
    const id = nextMessageId++;
    const dialog = element("dialog", "message-box", document.body);
    dialog.setAttribute("aria-labelledby", `message-title-${id}`);
    dialog.setAttribute("aria-describedby", `message-text-${id}`);
    const titleBar = element("div", "title-bar", dialog);
    const titleText = element("span", "title", titleBar);
    titleText.id = `message-title-${id}`;
    titleText.textContent = title;
    const closeButton = element("button", "close-button", titleBar);
    closeButton.tabIndex = -1;
    closeButton.setAttribute("aria-label", "关闭");
    const body = element("div", "message-body", dialog);
    if (isError) element("span", "error-icon", body).setAttribute("aria-hidden", "true");
    const message = element("p", "message-text", body);
    message.id = `message-text-${id}`;
    message.textContent = text.replace(/\r\n/g, "\n");
    const ok = element("button", "push-button ok-button", dialog);
    ok.type = "button";
    ok.textContent = "确定";
    messages.set(id, dialog);

    const dismiss = () => {
      if (!messages.has(id)) return;
      messages.delete(id);
      asProgram(() => { dialog.close(); dialog.remove(); });
      wake();
    };
    ok.addEventListener("click", dismiss);
    closeButton.addEventListener("mousedown", (event) => event.preventDefault());
    closeButton.addEventListener("click", dismiss);
    dialog.addEventListener("cancel", (event) => { event.preventDefault(); dismiss(); });
    dialog.addEventListener("keydown", (event) => {
      if (event.key === "Enter" || event.key === "Escape" ||
          (event.key === " " && document.activeElement !== ok)) {
        event.preventDefault();
        dismiss();
      } else if (event.key === "Tab") {
        event.preventDefault();  // "确定" is the box's one stop
      }
    });
    asProgram(() => {
      dialog.showModal();
      ok.focus();
    });
    // Over the middle of its owner where it has one, else of the page.
    const ownerWindow = windows.get(owner);
    const area = ownerWindow ? ownerWindow.slot.getBoundingClientRect()
                             : { left: 0, top: 0, width: innerWidth, height: innerHeight };
    const left = area.left + (area.width - dialog.offsetWidth) / 2;
    const top = area.top + (area.height - dialog.offsetHeight) / 2;
    dialog.style.left = Math.max(0, Math.round(left)) + "px";
    dialog.style.top = Math.max(0, Math.round(top)) + "px";
    return id;
  }

  const messageShown = (id) => messages.has(id);

  // --- The end of the program, and a new start. ---

  function ended(status) {
    // After a fatal error the windows are still there; the program is not.
    for (const key of [...windows.keys()]) removeWindow(key);
    const page = document.getElementById("ended");
    page.querySelector(".ended-text").textContent =
      status === 0 ? "Orvandel 已结束。" : "Orvandel 因运行时出错而结束。";
    page.hidden = false;
    const again = page.querySelector("button");
    again.onclick = () => {
      page.hidden = true;
      if (status === 0) Module.callMain([]);
      else location.reload();
    };
    again.focus();
  }

  return {
    start, keepPicture, viewportWidth, viewportHeight, createWindow, addMenuItem, addControl, showWindow,
    removeWindow, enableWindow, isMinimized, restoreWindow, raiseWindow, readBox, writeBox,
    focusControl, focusedControl, showMessage, messageShown, ended, nextEvent,
  };
})();
