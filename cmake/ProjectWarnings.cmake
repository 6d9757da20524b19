# SPDX-License-Identifier: MIT
# Warnings for the project's own targets, and the strict IEEE arithmetic that
# the figures depend on: no fused multiply-add, no fast-math.
function(orvandel_target_defaults target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
    -Wno-sign-conversion)
endfunction()

function(orvandel_strict_ieee target)
  target_compile_options(${target} PRIVATE -ffp-contract=off -fno-fast-math
    -fno-associative-math -fno-reciprocal-math -frounding-math)
endfunction()
