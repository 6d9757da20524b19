// SPDX-License-Identifier: MIT
#pragma once

namespace orvandel {

// Whether some installed face has the glyphs of the windows' Chinese
// texts. Asks the font configuration for its best match alone, so that
// nothing lists the installed faces.
bool anInstalledFaceCoversChinese();

// At start: when no installed face covers Chinese, every text shows as
// boxes; one line on standard error says what to install.
void warnWhenNoFaceCoversChinese();

}  // namespace orvandel
