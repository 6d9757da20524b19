// SPDX-License-Identifier: MIT
#include "ui/shell/formula_notes_window.h"

namespace orvandel::shell {

// Defines the notes window as a tiled picture alone, 600 by 800, with no controls and no menu.
const WindowDefinition FormulaNotesWindow{
    .key = WindowKey::FormulaNotesWindow,
    .title = "公式说明",
    .width = 600,
    .height = 800,
    .backgroundPicture = &FormulaNotesPicture,
    .backgroundMode = BackgroundMode::Tiled,
};

}  // namespace orvandel::shell
