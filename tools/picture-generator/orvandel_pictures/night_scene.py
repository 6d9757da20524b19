# SPDX-License-Identifier: MIT
"""The main page's photograph band: a river city at night with a lit bridge.

Drawn procedurally at three times the band's size and scaled down: a purple
to magenta sky with cloud streaks, a skyline of lit towers on the far shore,
a long bridge rising from the right edge towards the centre, and the lights
mirrored in rippled water, all with a soft glow around the bright parts.
"""
import math

import cairo
import numpy as np

from .image_ops import blur, downsample, fractal_noise, over, surface_rgba_float

WIDTH, HEIGHT = 582, 105  # rows 0 to 104 of the page
SUPER = 3
HORIZON = 60.0  # the far shore's waterline


# The bridge: deck height and the water under it, as functions of the column.
def deck_y(x):
    t = (x - 250.0) / 350.0
    return 58.0 - 11.0 * math.sin(math.pi * min(max(t, 0), 1) * 0.9) ** 1.2 + 60.0 * max(t - 0.3, 0) ** 1.5


def water_y(x):
    return HORIZON + max(x - 250.0, 0) / 350.0 * 50.0


def deck_thickness(x):
    return 0.7 + 4.5 * (max(x - 250.0, 0) / 350.0) ** 1.5


def _surface():
    surface = cairo.ImageSurface(cairo.FORMAT_ARGB32, WIDTH * SUPER, HEIGHT * SUPER)
    ctx = cairo.Context(surface)
    ctx.scale(SUPER, SUPER)
    return surface, ctx


def _sky(rng, h, w):
    y = (np.arange(h) / SUPER)[:, None]
    x = (np.arange(w) / SUPER)[None, :]
    stops = np.array([0.0, 22.0, 44.0, HORIZON])
    colours = np.array([[0.05, 0.03, 0.15], [0.20, 0.07, 0.34], [0.52, 0.16, 0.52], [0.86, 0.32, 0.62]])
    yy = np.clip(y, 0, HORIZON)[:, 0]
    sky = np.stack([np.interp(yy, stops, colours[:, c]) for c in range(3)], axis=-1)[:, None, :]
    sky = np.repeat(sky, w, axis=1)
    # Warmer glow over the city centre, cooler towards the edges.
    glow = np.exp(-((x - 200) / 260) ** 2) * np.exp(-(HORIZON - y) / 18)
    sky = sky + glow[..., None] * np.array([0.25, 0.08, 0.10])
    # Long thin cloud streaks.
    streaks = fractal_noise(rng, h // 4 + 1, w // 24 + 2, 6)
    streaks = np.repeat(np.repeat(streaks, 4, axis=0), 24, axis=1)[:h, :w]
    streaks = blur(streaks[..., None], 18, 3)[..., 0]
    sky *= (0.82 + 0.36 * streaks)[..., None]
    # A few faint stars high up.
    for _ in range(40):
        sy, sx = int(rng.random() * 28 * SUPER), int(rng.random() * w)
        sky[sy:sy + 2, sx:sx + 2] += 0.25 + 0.4 * rng.random()
    return sky


def _skyline(rng):
    """Far-shore buildings: a hazy back row, a dark front row, and their lights."""
    silhouette_surface, sil = _surface()
    lights_surface, lit = _surface()
    for row, (colour, lift, density) in enumerate(
            (((0.30, 0.13, 0.36), 7.0, 0.18), ((0.07, 0.04, 0.11), 0.0, 0.45))):
        x = -4.0
        while x < WIDTH + 4:
            width = 4 + rng.random() * 11
            centre = math.exp(-((x - 190) / 120) ** 2)
            height = lift + 5 + 16 * centre + rng.random() * (6 + 16 * centre)
            if rng.random() < 0.08 + 0.12 * centre:
                height += 14 + rng.random() * 14  # a tower
            if x > 470:
                height *= 0.6  # the shore falls away behind the bridge's end
            top = HORIZON - height
            shade = 0.8 + 0.4 * rng.random()
            sil.set_source_rgb(*(c * shade for c in colour))
            sil.rectangle(x, top, width, height + 0.5)
            sil.fill()
            if height > 24 and rng.random() < 0.5:  # a spire with a red warning light
                sil.rectangle(x + width / 2 - 0.25, top - 5, 0.5, 5)
                sil.fill()
                lit.set_source_rgb(1.0, 0.25, 0.2)
                lit.arc(x + width / 2, top - 5, 0.6, 0, 2 * math.pi)
                lit.fill()
            warm = rng.random() < 0.6
            for wy in np.arange(top + 1.2, HORIZON - 1.0, 1.6):
                for wx in np.arange(x + 0.8, x + width - 0.8, 1.4):
                    if rng.random() < density:
                        k = 0.45 + 0.55 * rng.random()
                        colour_lit = (1.0, 0.80, 0.50) if warm else (0.80, 0.88, 1.0)
                        lit.set_source_rgba(*colour_lit, k * (0.55 if row == 0 else 1.0))
                        lit.rectangle(wx, wy, 0.7, 0.6)
                        lit.fill()
            x += width + rng.random() * 1.5
    _tv_tower(sil, lit)
    # The promenade lamps along the far shore.
    for lx in np.arange(2, 470, 5.5):
        lit.set_source_rgb(1.0, 0.72, 0.35)
        lit.arc(lx + rng.random(), HORIZON - 0.8, 0.55, 0, 2 * math.pi)
        lit.fill()
    return surface_rgba_float(silhouette_surface), surface_rgba_float(lights_surface)


def _tv_tower(sil, lit):
    x = 132.0
    sil.set_source_rgb(0.06, 0.04, 0.10)
    sil.move_to(x - 2.2, HORIZON)
    sil.line_to(x - 0.6, 12)
    sil.line_to(x + 0.6, 12)
    sil.line_to(x + 2.2, HORIZON)
    sil.close_path()
    sil.fill()
    for cy, r in ((24.0, 3.2), (38.0, 2.2)):
        sil.save()
        sil.translate(x, cy)
        sil.scale(1, 0.75)
        sil.arc(0, 0, r, 0, 2 * math.pi)
        sil.restore()
        sil.fill()
        lit.set_source_rgb(0.95, 0.55, 1.0)
        lit.rectangle(x - r, cy - 0.3, 2 * r, 0.6)
        lit.fill()
    sil.rectangle(x - 0.25, 2, 0.5, 10)
    sil.fill()
    lit.set_source_rgb(1.0, 0.3, 0.25)
    lit.arc(x, 2.2, 0.7, 0, 2 * math.pi)
    lit.fill()


def _bridge():
    """The bridge's structure and its lights, each in its own layer."""
    silhouette_surface, sil = _surface()
    lights_surface, lit = _surface()
    glints_surface, glint = _surface()  # the lights that also show in the water
    xs = np.arange(246, WIDTH + 20, 0.5)
    top = [deck_y(x) for x in xs]
    bottom = [deck_y(x) + deck_thickness(x) for x in xs]
    # Piers, spaced wider as they come nearer.
    x = 262.0
    while x < WIDTH + 20:
        t = (x - 250) / 350
        half = 0.5 + 2.2 * t
        sil.set_source_rgb(0.05, 0.03, 0.08)
        sil.rectangle(x - half, deck_y(x), 2 * half, water_y(x) - deck_y(x))
        sil.fill()
        for layer in (lit, glint):  # uplights washing the pier
            layer.set_source_rgba(0.55, 0.70, 1.0, 0.55)
            layer.rectangle(x - half, deck_y(x) + deck_thickness(x), 0.45 + 0.6 * t, water_y(x) - deck_y(x))
            layer.fill()
        x += 9 + 48 * t ** 1.3
    # The pylon and its fan of stays.
    px = 392.0
    sil.set_source_rgb(0.06, 0.04, 0.09)
    sil.move_to(px - 2.4, water_y(px))
    sil.line_to(px - 0.9, 14)
    sil.line_to(px + 0.9, 14)
    sil.line_to(px + 2.4, water_y(px))
    sil.close_path()
    sil.fill()
    lit.set_source_rgba(0.85, 0.90, 1.0, 0.9)
    lit.rectangle(px - 0.35, 14, 0.7, deck_y(px) - 14)
    lit.fill()
    lit.set_line_width(0.22)
    for i in range(1, 10):
        for side in (-1, 1):
            ax = px + side * i * (9 + 1.2 * i if side > 0 else 6.5)
            lit.set_source_rgba(0.85, 0.92, 1.0, 0.55)
            lit.move_to(px, 16 + i * 2.2)
            lit.line_to(ax, deck_y(ax))
            lit.stroke()
    # The deck itself.
    sil.set_source_rgb(0.04, 0.03, 0.07)
    sil.move_to(xs[0], top[0])
    for x, y in zip(xs, top):
        sil.line_to(x, y)
    for x, y in zip(xs[::-1], bottom[::-1]):
        sil.line_to(x, y)
    sil.close_path()
    sil.fill()
    # A band of blue-white lights under the deck's edge and streaks of traffic on it.
    for offset, colour, width in ((0.9, (0.55, 0.75, 1.0), 0.55), (-0.25, (1.0, 0.25, 0.18), 0.35),
                                  (-0.6, (1.0, 0.92, 0.75), 0.35)):
        lit.set_source_rgb(*colour)
        lit.set_line_width(width)
        first = True
        for x in xs:
            y = deck_y(x) + (offset * deck_thickness(x) if offset > 0 else offset * (0.6 + deck_thickness(x) * 0.4))
            lit.move_to(x, y) if first else lit.line_to(x, y)
            first = False
        lit.stroke()
    # Street lamps on posts, in perspective.
    x = 252.0
    while x < WIDTH + 10:
        t = (x - 250) / 350
        post = 1.2 + 5.5 * t
        y0 = deck_y(x)
        sil.set_source_rgb(0.05, 0.03, 0.08)
        sil.rectangle(x - 0.12 - 0.2 * t, y0 - post, 0.24 + 0.4 * t, post)
        sil.fill()
        for layer in (lit, glint):
            layer.set_source_rgb(1.0, 0.80, 0.45)
            layer.arc(x, y0 - post, 0.35 + 0.9 * t, 0, 2 * math.pi)
            layer.fill()
        x += 3.5 + 16 * t ** 1.2
    return (surface_rgba_float(silhouette_surface), surface_rgba_float(lights_surface),
            surface_rgba_float(glints_surface))


def _reflect(layer_rgb, axis_rows, rng, strength):
    """Mirrors the layer about a waterline per column, broken up by ripples."""
    h, w = layer_rgb.shape[:2]
    out = np.zeros_like(layer_rgb)
    rows = np.arange(h)
    ripple_noise = fractal_noise(rng, h, w // 8 + 2, 6)
    for x in range(w):
        axis = axis_rows[x]
        below = rows[rows > axis]
        if below.size == 0:
            continue
        depth = below - axis
        src_y = np.clip((2 * axis - below).astype(int), 0, h - 1)
        wobble = (np.sin(depth / (1.3 * SUPER) + x * 0.002) * (0.6 + depth / (6 * SUPER))
                  + (ripple_noise[below, x // 8] - 0.5) * depth / (1.2 * SUPER)) * SUPER
        src_x = np.clip((x + wobble).astype(int), 0, w - 1)
        fade = strength * np.exp(-depth / (40 * SUPER))
        out[below, x] = layer_rgb[src_y, src_x] * fade[:, None]
    # Water smears reflections downwards more than sideways.
    out = blur(out, 0.6 * SUPER, 2.2 * SUPER)
    # Dark gaps between ripples.
    bands = fractal_noise(rng, h, w // 30 + 2, 3)
    bands = np.repeat(bands, 30, axis=1)[:, :w]
    return out * (0.55 + 0.9 * bands)[..., None]


def _water(rng, h, w):
    y = (np.arange(h) / SUPER)[:, None]
    depth = np.clip(y - HORIZON, 0, None)
    base = np.array([0.36, 0.12, 0.36]) * np.exp(-depth / 16)[..., None] + np.array([0.04, 0.03, 0.09])
    texture = fractal_noise(rng, h // 2 + 1, w // 20 + 2, 4)
    texture = np.repeat(np.repeat(texture, 2, axis=0), 20, axis=1)[:h, :w]
    return np.repeat(base, w, axis=1) * (0.75 + 0.5 * texture)[..., None]


def draw_night_scene(seed=20240611):
    """The band as an array of RGB floats in [0, 1], WIDTH x HEIGHT."""
    rng = np.random.default_rng(seed)
    h, w = HEIGHT * SUPER, WIDTH * SUPER
    rows = (np.arange(h) / SUPER)[:, None, None]
    sky = _sky(rng, h, w)
    water = _water(rng, h, w)
    image = np.where(rows < HORIZON, sky, water)

    city_sil, city_lights = _skyline(rng)
    city = over(image, city_sil) + city_lights[..., :3]
    above = (rows < HORIZON)
    image = np.where(above, city, image)
    shore_axis = np.full(w, HORIZON * SUPER)
    city_glow = blur(city_lights[..., :3], 4 * SUPER)
    mirrored_city = np.where(above, city_lights[..., :3] * 1.6 + city * 0.35 + city_glow * 2, 0)
    image = image + _reflect(mirrored_city, shore_axis, rng, 0.9) * (~above)

    bridge_sil, bridge_lights, bridge_glints = _bridge()
    bridge_axis = np.array([water_y(x / SUPER) * SUPER for x in range(w)])
    glints = bridge_glints[..., :3]
    bridge_mirror = glints * 1.4 + blur(glints, 3 * SUPER) * 2 + blur(bridge_lights[..., :3], 3 * SUPER) * 0.4
    below_deck = rows[..., 0] > bridge_axis[None, :]
    reflection = _reflect(np.where(below_deck[..., None], 0, bridge_mirror), bridge_axis, rng, 0.8)
    image = image + reflection
    image = over(image, bridge_sil) + bridge_lights[..., :3]

    # Bloom around every light.
    lights = city_lights[..., :3] + bridge_lights[..., :3]
    image = image + blur(lights, 1.5 * SUPER) * 0.9 + blur(lights, 6 * SUPER) * 0.8
    image = downsample(image, SUPER)
    # A gentle filmic curve keeps the highlights from clipping flat.
    image = 1 - np.exp(-image * 1.35)
    return np.clip(image, 0, 1)
