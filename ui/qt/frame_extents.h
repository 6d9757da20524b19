// SPDX-License-Identifier: MIT
// The frame a window manager will put around a window, asked before the
// window is mapped (_NET_REQUEST_FRAME_EXTENTS).
#pragma once

#include <QMargins>

class QWindow;

namespace orvandel {

// The frame around `window`, not yet mapped, as the window manager tells it;
// null margins where the platform is not X11 or no window manager answers.
QMargins askedFrameExtents(QWindow& window);

}  // namespace orvandel
