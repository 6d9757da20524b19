// SPDX-License-Identifier: MIT
// The fonts of the definitions. Faces are named explicitly so that the
// Simplified Chinese glyph forms show whatever the locale says.
#pragma once

#include <QFont>
#include <QStringList>

#include "ui/model/window_definition.h"

namespace orvandel {

// Character height of the user-interface font where a definition sets none.
inline constexpr int kUserInterfacePixels = 12;

// The default user-interface font, also the application's font.
QFont userInterfaceFont();

// The font of a FontSpec, its character height set in pixels.
QFont fontFor(FontSpec spec);

// The faces a FontFace asks for, in order of preference, installed or not.
QStringList preferredFaces(FontFace face);

}  // namespace orvandel
