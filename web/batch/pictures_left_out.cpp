// SPDX-License-Identifier: MIT
// The worker shows no window, so the pictures that only windows show are
// left out of it: these empty arrays stand in for their embedded bytes, and
// the linker then takes no archive member that holds the real ones. The
// page carries those pictures once, in its own module. The four formula
// pictures stay: the calculation sheet shows them.
#include <cstddef>

#define ORVANDEL_LEFT_OUT(symbol)         \
  namespace orvandel::embedded {          \
  extern const unsigned char symbol[];    \
  extern const std::size_t symbol##_size; \
  const unsigned char symbol[1] = {};     \
  const std::size_t symbol##_size = 0;    \
  }

ORVANDEL_LEFT_OUT(main_background_jpg)
ORVANDEL_LEFT_OUT(formula_notes_jpg)
ORVANDEL_LEFT_OUT(eta_table_jpg)
