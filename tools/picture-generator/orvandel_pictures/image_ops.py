# SPDX-License-Identifier: MIT
"""Small image operations on float arrays (height x width x channels)."""
import numpy as np


def box_blur(img, radius, axis):
    if radius < 1:
        return img
    r = int(radius)
    pad = [(0, 0)] * img.ndim
    pad[axis] = (r + 1, r)
    padded = np.pad(img, pad, mode="edge")
    summed = np.cumsum(padded, axis=axis)
    n = img.shape[axis]
    upper = np.take(summed, np.arange(2 * r + 1, 2 * r + 1 + n), axis=axis)
    lower = np.take(summed, np.arange(0, n), axis=axis)
    return (upper - lower) / (2 * r + 1)


def blur(img, radius_x, radius_y=None):
    """Three box passes each way: close to a Gaussian of about the given radius."""
    radius_y = radius_x if radius_y is None else radius_y
    out = img
    for _ in range(3):
        out = box_blur(out, radius_x / 1.7, axis=1)
        out = box_blur(out, radius_y / 1.7, axis=0)
    return out


def value_noise(rng, height, width, cell):
    """Smooth random field in [0, 1]: random values on a grid, interpolated."""
    gh, gw = height // cell + 2, width // cell + 2
    grid = rng.random((gh, gw))
    ys = np.arange(height) / cell
    xs = np.arange(width) / cell
    y0, x0 = ys.astype(int), xs.astype(int)
    fy, fx = ys - y0, xs - x0
    fy, fx = fy * fy * (3 - 2 * fy), fx * fx * (3 - 2 * fx)
    top = grid[y0][:, x0] * (1 - fx) + grid[y0][:, x0 + 1] * fx
    bottom = grid[y0 + 1][:, x0] * (1 - fx) + grid[y0 + 1][:, x0 + 1] * fx
    return top * (1 - fy[:, None]) + bottom * fy[:, None]


def fractal_noise(rng, height, width, cell, octaves=4):
    total, weight, amplitude = np.zeros((height, width)), 0.0, 1.0
    for _ in range(octaves):
        total += amplitude * value_noise(rng, height, width, max(cell, 1))
        weight += amplitude
        amplitude *= 0.5
        cell //= 2
    return total / weight


def surface_rgba_float(surface):
    """A Cairo ARGB32 surface as premultiplied float R, G, B, A in [0, 1]."""
    surface.flush()
    h, w, stride = surface.get_height(), surface.get_width(), surface.get_stride()
    data = np.frombuffer(surface.get_data(), dtype=np.uint8).reshape(h, stride // 4, 4)[:, :w]
    return data[:, :, [2, 1, 0, 3]].astype(np.float64) / 255.0


def over(base_rgb, layer_rgba):
    """Composites a premultiplied RGBA layer over an RGB image."""
    return layer_rgba[..., :3] + base_rgb * (1 - layer_rgba[..., 3:4])


def downsample(img, factor):
    h, w = img.shape[0] // factor, img.shape[1] // factor
    return img[: h * factor, : w * factor].reshape(h, factor, w, factor, -1).mean(axis=(1, 3))
