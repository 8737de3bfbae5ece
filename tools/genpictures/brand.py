"""The program's mark: the disc emblem, the logo, the splash picture, the
application icons and the icon of its label files.

The icons are drawn by one function each on a layer that is either raster
(the embedded icons and the desktop's fixed sizes) or vector (the desktop's
scalable icon), so that every size shows the same design.
"""

from PIL import Image, ImageChops, ImageDraw

import raster
import vector
from palette import (AMBER, AMBER_LIGHT, INK, NAVY, NAVY_DEEP, NAVY_SOFT, SURFACE, TEAL,
                     TEAL_LIGHT, WHITE)


def emblem(L, cx, cy, r, hole=True):
    """The disc emblem on a layer: a navy disc with a teal label ring and an
    amber sweep, a silver hub and (optionally) the centre hole left open."""
    L.circle(cx, cy, r, fill=NAVY_DEEP + (255,))
    L.circle(cx, cy, r * 0.96, fill=NAVY + (255,))
    L.circle(cx, cy, r * 0.78, fill=TEAL + (255,))
    L.arc(cx, cy, r * 0.87, 200, 320, AMBER + (255,), max(1.0, r * 0.16))
    L.circle(cx, cy, r * 0.62, fill=NAVY_SOFT + (255,))
    L.arc(cx, cy, r * 0.5, 20, 100, TEAL_LIGHT + (200,), max(0.8, r * 0.07))
    L.circle(cx, cy, r * 0.34, fill=(0xD8, 0xDE, 0xE6, 255))
    L.circle(cx, cy, r * 0.26, fill=(0xAF, 0xB9, 0xC6, 255))
    if hole:
        L.circle(cx, cy, r * 0.15, fill=(0, 0, 0, 0))
    # A glint across the upper left.
    L.arc(cx, cy, r * 0.7, 215, 245, (255, 255, 255, 90), max(0.8, r * 0.05))


def _cut_hole(img, cx, cy, r, scale=4):
    w, h = img.size
    cut = Image.new("L", (w * scale, h * scale), 255)
    ImageDraw.Draw(cut).ellipse([(cx - r) * scale, (cy - r) * scale, (cx + r) * scale,
                                 (cy + r) * scale], fill=0)
    img.putalpha(ImageChops.multiply(img.getchannel("A"), cut.resize((w, h), Image.BOX)))


def logo():
    """207 x 58 on the frame colour: emblem and wordmark."""
    w, h = 207, 58
    L = raster.Layer(w, h)
    L.rect(0, 0, w, h, SURFACE + (255,))
    emblem(L, 28, 29, 22, hole=False)
    L.circle(28, 29, 22 * 0.15, fill=SURFACE + (255,))
    img = L.result()
    raster.draw_text(img, "Zandoria", raster.font(26, True), 58, 34, INK)
    raster.draw_text(img, "LABEL DESIGNER", raster.font(8, True), 60, 47, TEAL)
    bar = raster.Layer(w, h)
    bar.line([(142, 44.5), (196, 44.5)], AMBER + (255,), 2.0)
    img.alpha_composite(bar.result())
    return img.convert("RGB")


def _app_icon(L, size):
    """The emblem alone, filling the icon; returns the radius of its hole."""
    r = size / 2 - (0.5 if size <= 16 else 1.0)
    emblem(L, size / 2, size / 2, r, hole=False)
    return r * 0.15


def icon(size):
    """Application icon at one size: the emblem alone, its hole see-through."""
    L = raster.Layer(size, size, 8)
    hole = _app_icon(L, size)
    img = L.result()
    _cut_hole(img, size / 2, size / 2, hole)
    return img


def icon_svg(size=256):
    """The application icon as a scalable drawing of size units."""
    V = vector.SvgLayer(size, size)
    V.cut_hole(size / 2, size / 2, _app_icon(V, size))
    return V.svg()


PAGE_EDGE = (0x7E, 0x8A, 0x9A)
PAGE_FOLD = (0xDD, 0xE3, 0xEA)


def _label_file(L, size):
    """A label file: a sheet with a folded corner and the disc emblem printed
    on it. Edges of one pixel lie on pixel centres at the small sizes."""
    w = max(1.0, size / 64.0) if size > 32 else 1.0
    mx, my = round(size * 0.14), round(size * 0.03)
    x0, y0, x1, y1 = mx + w / 2, my + w / 2, size - mx - w / 2, size - my - w / 2
    fold = round(size * 0.22)
    L.polygon([(x0, y0), (x1 - fold, y0), (x1, y0 + fold), (x1, y1), (x0, y1)], WHITE + (255,),
              outline=PAGE_EDGE + (255,), width=w)
    L.polygon([(x1 - fold, y0), (x1 - fold, y0 + fold), (x1, y0 + fold)], PAGE_FOLD + (255,),
              outline=PAGE_EDGE + (255,), width=w)
    page_w, page_h = x1 - x0, y1 - y0
    if size >= 32:
        # The label's title and a line of text above the disc.
        t = max(1.0, round(size / 24.0))
        tx = x0 + page_w * 0.16
        for at, right, colour in ((0.12, x1 - fold - page_w * 0.1, NAVY),
                                  (0.21, tx + page_w * 0.34, TEAL)):
            y = round(y0 + page_h * at - t / 2) + t / 2
            L.line([(tx, y), (right, y)], colour + (255,), t)
    r = page_w * 0.40
    cx, cy = size / 2, y1 - r - page_w * 0.1
    emblem(L, cx, cy, r, hole=False)
    L.circle(cx, cy, r * 0.15, fill=WHITE + (255,))


def label_file_icon(size):
    """The label files' icon at one size."""
    L = raster.Layer(size, size, 8)
    _label_file(L, size)
    return L.result()


def label_file_icon_svg(size=256):
    V = vector.SvgLayer(size, size)
    _label_file(V, size)
    return V.svg()


def splash():
    """350 x 250, alpha-shaped: a rounded card with a disc rising out of its top
    edge (its hole open to the desktop), the wordmark and the version."""
    w, h = 350, 250
    card_top, disc_c, disc_r = 40, (262, 112), 84
    L = raster.Layer(w, h)
    mask, md = L.shape_mask()
    md.rounded_rectangle(L.box(0, card_top, w, h), radius=22 * L.s, fill=255)
    L.fill_gradient(mask, [(0.0, NAVY), (0.55, NAVY_DEEP), (1.0, (0x14, 0x20, 0x33))])
    card = L.result()
    rings = raster.Layer(w, h)
    for k in range(1, 6):
        rings.circle(disc_c[0], disc_c[1], disc_r + 16 * k, outline=(255, 255, 255, 26 - 4 * k),
                     width=1.2)
    rings = rings.result()
    rings.putalpha(ImageChops.multiply(rings.getchannel("A"), card.getchannel("A")))
    card.alpha_composite(rings)
    edge = raster.Layer(w, h)
    edge.rrect(0, card_top, w, h, 22, outline=(0x4A, 0x6A, 0x98, 255), width=1.0)
    card.alpha_composite(edge.result())

    D = raster.Layer(w, h)
    D.circle(disc_c[0], disc_c[1] + 2, disc_r + 4, fill=(0x0E, 0x17, 0x25, 255))
    D.circle(disc_c[0], disc_c[1], disc_r + 3, fill=(0xDD, 0xE3, 0xEA, 255))
    emblem(D, disc_c[0], disc_c[1], disc_r, hole=False)
    img = Image.alpha_composite(card, D.result())
    _cut_hole(img, disc_c[0], disc_c[1], disc_r * 0.15)

    raster.draw_text(img, "Zandoria", raster.font(36, True), 24, 196, WHITE,
                     shadow=(0, 2, (0, 0, 0, 110)))
    raster.draw_text(img, "V2.0", raster.font(18, True), 26, 222, AMBER_LIGHT)
    raster.draw_text(img, "Labels for discs and cases", raster.font(11, False), 76, 221,
                     (0xC9, 0xD6, 0xE6))
    rule = raster.Layer(w, h)
    rule.line([(26, 232), (118, 232)], TEAL + (255,), 2.0)
    img.alpha_composite(rule.result())
    return img
