# SPDX-License-Identifier: MIT
"""Cairo surfaces with a white ground, and their pixels as arrays."""
import cairo
import numpy as np


def white_canvas(width, height):
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, width, height)
    ctx = cairo.Context(surface)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    ctx.set_source_rgb(0, 0, 0)
    return surface, ctx


def surface_rgb(surface):
    """The surface's pixels as an height x width x 3 uint8 array (R, G, B)."""
    surface.flush()
    h, w, stride = surface.get_height(), surface.get_width(), surface.get_stride()
    data = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride // 4, 4)
    # Cairo keeps native-endian 0xAARRGGBB, which is B, G, R, A in memory here.
    return data[:, :w, [2, 1, 0]].copy()


def rgb_surface(rgb):
    """A Cairo surface holding the given uint8 R, G, B array."""
    h, w, _ = rgb.shape
    surface = cairo.ImageSurface(cairo.FORMAT_RGB24, w, h)
    stride = surface.get_stride()
    data = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride // 4, 4)
    data[:, :w, 0] = rgb[:, :, 2]
    data[:, :w, 1] = rgb[:, :, 1]
    data[:, :w, 2] = rgb[:, :, 0]
    data[:, :w, 3] = 255
    surface.mark_dirty()
    return surface
