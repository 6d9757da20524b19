# SPDX-License-Identifier: MIT
"""The Windows icon file: the icon's PNG files packed into one .ico."""
import struct


def write_icon_file(path, png_files):
    """Writes an ICO whose images are the given (size, PNG bytes) pairs,
    each stored as PNG, as Windows Vista and later read them."""
    header = struct.pack("<HHH", 0, 1, len(png_files))
    offset = len(header) + 16 * len(png_files)
    entries = b""
    images = b""
    for size, data in png_files:
        # A byte of 0 stands for 256; the sizes here are all below it.
        entries += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32,
                               len(data), offset + len(images))
        images += data
    path.write_bytes(header + entries + images)
