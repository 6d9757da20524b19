// SPDX-License-Identifier: MIT
// The batch view (web/batch/) in its section of the page, mounted when it is
// first shown: its worker does not slow the windows' start.
"use strict";

document.getElementById("view-batch").addEventListener("viewshown", () => {
  OrvandelBatch.mountBatchView(document.getElementById("batch"));
}, { once: true });
