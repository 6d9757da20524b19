// SPDX-License-Identifier: MIT
// The views of the page: the windows, and any other view that the page's
// assembly adds (a <section class="view" id="view-NAME" hidden> and a button
// with data-view="view-NAME" in the switch). The switch shows itself once
// there is more than one view. A view hears "viewshown" each time it is
// shown, so that it can start only when it is first wanted.
"use strict";

(() => {
  const views = document.getElementById("views");
  const buttons = [...views.querySelectorAll("button[data-view]")];
  views.hidden = buttons.length < 2;
  const show = (id) => {
    for (const view of document.querySelectorAll(".view")) view.hidden = view.id !== id;
    for (const button of buttons) {
      button.setAttribute("aria-pressed", String(button.dataset.view === id));
    }
    document.getElementById(id).dispatchEvent(new CustomEvent("viewshown"));
  };
  for (const button of buttons) button.addEventListener("click", () => show(button.dataset.view));
  show("view-windows");
})();
