"""Backgrounds: the header of each work mode, the pages, the bars, panels, the
canvas, the print view and the template dialog."""

from PIL import Image, ImageDraw, ImageFilter

import raster
from palette import (AMBER, AMBER_LIGHT, LINE, MUTED, NAVY, NAVY_DEEP, SURFACE, TEAL, WHITE)

# The header: a navy band with the mode buttons, ending in a curve before the
# logo, over the frame's own colour where the tool group sits.
HEADER_W, HEADER_H = 800, 120
BAND_H = 68
MODE_BUTTON_TOP = 15  # spacer 5 + border 10 in the tool panel's sizer
MODE_BUTTONS = {"labels": (10, 157), "edit": (180, 296), "print": (325, 461)}

PAGE_LIGHT = (0xEC, 0xEF, 0xF3)
BAR_TOP, BAR_BOTTOM = (0x36, 0x56, 0x82), (0x1F, 0x32, 0x4D)
BAR_MID = raster.mix(BAR_TOP, BAR_BOTTOM, 0.5)
CALPANEL_FILL = (0xF9, 0xFA, 0xFC)
DIALOG_TOP, DIALOG_BOTTOM = (0xF6, 0xF7, 0xF9), (0xE4, 0xE9, 0xEF)
DIALOG_BEHIND_BUTTONS = DIALOG_TOP
PREVIEW_CARD = WHITE


def band_colour(y):
    """The band's colour at y units from its top (a pixel's centre)."""
    return raster.mix(NAVY_DEEP, NAVY, min(1.0, max(0.0, y / BAND_H)))


def band_matte(top, w, h):
    """The band's colours behind a face placed at row top (its rows only)."""
    d = raster.density()
    column = Image.new("RGB", (1, h * d))
    column.putdata([band_colour(top + (y + 0.5) / d) for y in range(h * d)])
    return column.resize((w * d, h * d), Image.NEAREST)


def _bezier(p0, p1, p2, p3, n=40):
    out = []
    for k in range(n + 1):
        t = k / n
        a, b, c, d = (1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3
        out.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                    a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))
    return out


def header(mode):
    """RGBA header; its transparent parts show the frame colour."""
    w, h = HEADER_W, HEADER_H
    d = raster.density()
    s = 4 * d
    outline = [(0, 0), (566, 0)] + _bezier((566, 0), (534, 4), (534, BAND_H),
                                            (490, BAND_H))[1:] + [(0, BAND_H)]
    band_mask = Image.new("L", (w * s, h * s), 0)
    ImageDraw.Draw(band_mask).polygon([(x * s, y * s) for x, y in outline], fill=255)
    band_mask = band_mask.resize(raster.dev((w, h)), Image.BOX)

    img = raster.new("RGBA", (w, h), (0, 0, 0, 0))
    # A soft shadow under the band, baked over the frame colour.
    shadow = band_mask.filter(ImageFilter.GaussianBlur(3 * d)).transform(
        raster.dev((w, h)), Image.AFFINE, (1, 0, 0, 0, 1, -3 * d))
    shade = raster.new("RGBA", (w, h), NAVY_DEEP + (0,))
    shade.putalpha(shadow.point(lambda v: v * 70 // 255))
    img.alpha_composite(shade)

    band = raster.vgradient(w, h, [(0.0, NAVY_DEEP), (BAND_H / h, NAVY), (1.0, NAVY)])
    deco = raster.Layer(w, h, 2)
    # Faint rings of a disc behind the band's end.
    for k in range(1, 9):
        deco.circle(478, 18, 14 * k, outline=(255, 255, 255, 16), width=1.2)
    deco.line([(0, 1), (560, 1)], (255, 255, 255, 22), 1.0, False)
    x0, x1 = MODE_BUTTONS[mode]
    deco.line([(x0 + 11, 62), (x1 - 11, 62)], AMBER + (60,), 5.0)
    deco.line([(x0 + 12, 62), (x1 - 12, 62)], AMBER + (255,), 3.0)
    band = Image.alpha_composite(band.convert("RGBA"), deco.result())
    band.putalpha(band_mask)
    img.alpha_composite(band)

    line = raster.Layer(w, h, 1)
    for px in range(w * d):
        x = px / d
        fade = 1.0 if x < 560 else max(0.0, 1.0 - (x - 560) / 240.0)
        for py in range(116 * d, 117 * d):
            line.img.putpixel((px, py), LINE + (int(255 * fade),))
    img.alpha_composite(line.img)
    if mode == "labels":
        raster.draw_text(img, "Choose a label type to start a new label", raster.font(12, False),
                         18, 100, MUTED)
    return img


def page(mode):
    """800 x 435 light page background (the work pages; stretched on some)."""
    w, h = 800, 435
    img = raster.vgradient(w, h, [(0.0, (0xF6, 0xF7, 0xF9)), (1.0, (0xE4, 0xE9, 0xEF))])
    glow = raster.radial(w, h, 150, 40, 520, (0xFF, 0xFF, 0xFF), (0, 0, 0))
    img = Image.blend(img, Image.new("RGB", (w, h), WHITE), 0.0)
    img = Image.composite(Image.new("RGB", (w, h), WHITE), img,
                          glow.convert("L").point(lambda v: v * 90 // 255))
    deco = raster.Layer(w, h, 2)
    cx, cy = {"labels": (720, 470), "edit": (760, 480), "print": (80, 480)}[mode]
    for k in range(1, 12):
        deco.circle(cx, cy, 34 * k, outline=(0x2E, 0x4A, 0x70, 12 if k % 3 else 20), width=1.5)
    deco.circle(cx, cy, 52, outline=AMBER + (38,), width=3)
    return Image.alpha_composite(img.convert("RGBA"), deco.result()).convert("RGB")


def bar(w, h):
    """Navy toolbar strip with a light top edge and a dark bottom edge."""
    img = raster.vgradient(w, h, [(0.0, BAR_TOP), (1.0, BAR_BOTTOM)])
    d = raster.density()
    draw = ImageDraw.Draw(img)
    draw.rectangle([0, 0, w * d - 1, d - 1], fill=raster.mix(BAR_TOP, WHITE, 0.28))
    draw.rectangle([0, (h - 1) * d, w * d - 1, h * d - 1],
                   fill=raster.mix(BAR_BOTTOM, (0, 0, 0), 0.35))
    return img


def status(w, h):
    return raster.vgradient(w, h, [(0.0, WHITE), (0.5, (0xF1, 0xF3, 0xF6)),
                                   (1.0, (0xDC, 0xE2, 0xEA))])


def _dark_surface(w, h, cx, cy, radius, grid):
    img = raster.radial(w, h, cx, cy, radius, (0x35, 0x55, 0x80), (0x15, 0x21, 0x34), power=0.9)
    deco = raster.Layer(w, h, 1)
    for x in range(grid // 2, w, grid):
        deco.line([(x, 0), (x, h)], (255, 255, 255, 9), 1.0, False)
    for y in range(grid // 2, h, grid):
        deco.line([(0, y), (w, y)], (255, 255, 255, 9), 1.0, False)
    return Image.alpha_composite(img.convert("RGBA"), deco.img).convert("RGB")


# The canvas mat: new objects land on it before they are moved onto the label,
# in black, so it stays light enough for black to read at well over 4.5 : 1
# (about 8 : 1 on the deepest grid line), yet dark enough that a white label
# laid over it stands out (white is 1.8 : 1 or more against it).
MAT_CENTRE, MAT_EDGE = (0xB4, 0xC1, 0xD2), (0x9E, 0xAE, 0xC3)
MAT_GRID, MAT_GRID_MAJOR = NAVY + (16,), NAVY + (30,)


def canvas():
    """The canvas: a light cool mat with a fine drafting grid, every fourth
    line a little stronger."""
    w, h, step = 510, 372, 12
    img = raster.radial(w, h, w / 2, h / 2, 340, MAT_CENTRE, MAT_EDGE, power=1.4)
    deco = raster.Layer(w, h, 1)
    for k, x in enumerate(range(step // 2, w, step)):
        deco.line([(x, 0), (x, h)], MAT_GRID_MAJOR if k % 4 == 0 else MAT_GRID, 1.0, False)
    for k, y in enumerate(range(step // 2, h, step)):
        deco.line([(0, y), (w, y)], MAT_GRID_MAJOR if k % 4 == 0 else MAT_GRID, 1.0, False)
    return Image.alpha_composite(img.convert("RGBA"), deco.img).convert("RGB")


def printview():
    return _dark_surface(574, 406, 287, 203, 360, 29)


def calpanel():
    """The calibration frame: a white card with a thin frame on the side
    panel's colour and a teal accent."""
    w, h = 217, 108
    L = raster.Layer(w, h)
    L.rect(0, 0, w, h, SURFACE + (255,))
    L.rrect(2, 2, w - 2, h - 2, 8, fill=(0xC4, 0xCC, 0xD7, 255))
    mask, md = L.shape_mask()
    md.rounded_rectangle(L.box(3, 3, w - 3, h - 3), radius=7 * L.s, fill=255)
    L.fill_gradient(mask, [(0.0, WHITE), (1.0, (0xEF, 0xF2, 0xF6))])
    L.line([(12, 3.6), (60, 3.6)], TEAL + (255,), 1.6)
    return L.result().convert("RGB")


def pagpanel():
    """Dark gradient behind the page-layout button, with a soft light where the
    picture sits."""
    w, h = 250, 100
    base = raster.vgradient(w, h, [(0.0, NAVY), (1.0, NAVY_DEEP)])
    light = raster.radial(w, h, w / 2, h / 2, 120, (0x4A, 0x6A, 0x98), (0, 0, 0))
    glow = light.convert("L")
    return Image.composite(Image.new("RGB", (w, h), (0x4A, 0x6A, 0x98)), base,
                           glow.point(lambda v: v * 110 // 255))


def dialog():
    """The template dialog: light, with faint rings in a corner. It is
    stretched over whatever client area the dialog gets, so it holds nothing
    that must line up with a control (the preview brings its own card)."""
    w, h = 644, 535
    img = raster.vgradient(w, h, [(0.0, DIALOG_TOP), (1.0, DIALOG_BOTTOM)]).convert("RGBA")
    L = raster.Layer(w, h, 2)
    for k in range(1, 9):
        L.circle(600, 560, 40 * k, outline=(0x2E, 0x4A, 0x70, 10), width=1.5)
    L.circle(600, 560, 60, outline=AMBER_LIGHT + (40,), width=3)
    return Image.alpha_composite(img, L.result()).convert("RGB")
