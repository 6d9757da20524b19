# SPDX-License-Identifier: MIT
"""Lays a picture out for the box that shows it.

A picture box stretches its picture to its inner area without keeping the
aspect ratio. A formula laid out at the file's own proportions would reach
the user squashed or stretched, so each picture is designed in a space with
the box's proportions and mapped onto the file's pixels when drawn.
"""

FORMULA_BOX_INNER = (308, 68)  # 312 x 72 picture box less its double 3-D frame
ETA_TABLE_BOX_INNER = (388, 84)  # 392 x 88 picture box less its frame


class BoxGeometry:
    """Design space of a picture of `size` shown in a box of `shown` inner size."""

    def __init__(self, size, shown):
        self.width, self.height = size
        aspect_shown = shown[0] / shown[1]
        # Keep the file's height and choose the width that has the box's aspect.
        self.design_width = self.height * aspect_shown
        self.design_height = float(self.height)
        self.scale_x = self.width / self.design_width
        self.scale_y = 1.0

    def apply(self, ctx):
        ctx.scale(self.scale_x, self.scale_y)

    def fit(self, content_width, content_height, margin_x, margin_y):
        """Scale of content (in its own units) filling the design space within margins."""
        return min((self.design_width - 2 * margin_x) / content_width,
                   (self.design_height - 2 * margin_y) / content_height)
