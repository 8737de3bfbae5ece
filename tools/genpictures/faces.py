"""Button faces: one key style everywhere (navy normal face, lighter hover face,
amber latched face), the label-type cards and the marks and captions."""

from PIL import Image

import glyphs
import raster
import shapes
import surfaces
from palette import (AMBER, AMBER_DEEP, AMBER_LIGHT, INK, LINE, NAVY_DEEP, NAVY_SOFT, SURFACE,
                     TEAL, TEAL_DEEP, TEAL_LIGHT, WHITE)

# Key bodies: (top colour, bottom colour, border, top-edge line with alpha, ink, accent).
KEY_STYLES = {
    "UP": (NAVY_SOFT, (0x29, 0x43, 0x67), (0x14, 0x21, 0x35), (255, 255, 255, 58), WHITE, AMBER),
    "DOWN": ((0x64, 0x8F, 0xC6), (0x40, 0x68, 0x9C), (0x1E, 0x36, 0x58), (255, 255, 255, 90),
             WHITE, AMBER_LIGHT),
    # Latched: darker at the top, as if pressed in.
    "BTN": (AMBER_DEEP, AMBER_LIGHT, (0x8E, 0x57, 0x07), (0x5A, 0x32, 0x00, 80), NAVY_DEEP,
            NAVY_DEEP),
}
# Keys on the navy toolbars of the editor page: a light body with navy ink, so
# that they stand out from the bar as the navy keys do from the light frame.
BAR_KEY_STYLES = {
    "UP": ((0xF7, 0xF9, 0xFC), (0xD3, 0xDC, 0xE8), (0x0E, 0x18, 0x27), (255, 255, 255, 255),
           NAVY_DEEP, AMBER_DEEP),
    "DOWN": (WHITE, (0xFF, 0xE9, 0xC2), (0x8E, 0x57, 0x07), (255, 255, 255, 255), NAVY_DEEP,
             AMBER_DEEP),
    "BTN": KEY_STYLES["BTN"],
}
TEAL_STYLES = {
    "UP": (TEAL, TEAL_DEEP, (0x0E, 0x55, 0x4E), (255, 255, 255, 70), WHITE, AMBER),
    "DOWN": (TEAL_LIGHT, TEAL, (0x14, 0x6B, 0x62), (255, 255, 255, 100), WHITE, AMBER),
}

LIGHT = SURFACE
DIALOG = surfaces.DIALOG_BEHIND_BUTTONS
PAGE = surfaces.PAGE_LIGHT
BAR = surfaces.BAR_MID
CALPANEL = surfaces.CALPANEL_FILL


def _shadow(ink):
    """Light ink sits on a dark shadow, dark ink on a light one (engraved)."""
    return (0, 1, (0, 0, 0, 90)) if ink == WHITE else (0, 1, (255, 255, 255, 70))


def key(w, h, state, radius, content=None, styles=KEY_STYLES):
    """The key body with its content drawn by content(layer, ink, accent, body)."""
    top, bottom, border, edge, ink, accent = styles[state]
    L = raster.Layer(w, h)
    mask, md = L.shape_mask()
    md.rounded_rectangle(L.box(0, 0, w, h), radius=radius * L.s, fill=255)
    L.fill_gradient(mask, [(0.0, top), (1.0, bottom)])
    L.rrect(0, 0, w, h, radius, outline=border + (255,), width=1)
    face = L.result()
    # One light (or, latched, dark) line just inside the top edge, laid over
    # the body: drawn into the body's own layer it would replace the body's
    # alpha with its own, and the GIF would turn that line transparent.
    shine = raster.Layer(w, h)
    shine.line([(radius * 0.8, 1.5), (w - radius * 0.8, 1.5)], edge, 1.0, round_caps=False)
    face.alpha_composite(shine.result())
    body = raster.mix(top, bottom, 0.5)
    if content:
        content(face, ink, accent, body)
    return face


def glyph_layer(w, h, box, draw, ink, accent, bg):
    x0, y0, size = box
    L = raster.Layer(w, h)
    draw(glyphs.Glyph(L, x0, y0, size, ink + (255,), accent + (255,), bg + (255,)))
    return L.result()


def icon_key(w, h, state, draw, radius=4, glyph_size=None, styles=KEY_STYLES):
    size = glyph_size or round(min(w, h) * 0.6)

    def content(face, ink, accent, body):
        box = ((w - size) / 2, (h - size) / 2, size)
        face.alpha_composite(glyph_layer(w, h, box, draw, ink, accent, body))

    return key(w, h, state, radius, content, styles)


def fit_font(text, width, start, bold=True, smallest=8):
    # Chosen at 1x, so that a face's twin for HiDPI screens has its caption.
    size = start
    with raster.drawn_at(1):
        while size > smallest and raster.text_width(raster.font(size, bold), text) > width:
            size -= 1
    return raster.font(size, bold)


def captioned_key(w, h, state, text, draw=None, radius=4, size=12, glyph_size=None,
                  styles=KEY_STYLES):
    """A key with an optional glyph and a caption, centred together."""
    gs = glyph_size or (round(h * 0.56) if draw else 0)
    gap = round(gs * 0.4) if draw else 0
    fnt = fit_font(text, w - 10 - gs - gap, size)

    def content(face, ink, accent, body):
        tw = raster.text_width(fnt, text)
        x = (w - (gs + gap + tw)) / 2
        if draw:
            gy = (h - gs) / 2
            face.alpha_composite(glyph_layer(w, h, (round(x), gy, gs), draw, ink, accent, body))
        raster.centred_text(face, text, fnt, x + gs + gap + tw / 2, h / 2, ink,
                            shadow=_shadow(ink))

    return key(w, h, state, radius, content, styles)


# ---- the faces of the catalogue ------------------------------------------

GLYPHS_21 = {
    "CURSOR": glyphs.cursor, "DELETE": glyphs.delete, "CUT": glyphs.cut, "COPY": glyphs.copy,
    "PASTE": glyphs.paste, "FWD": glyphs.forward, "BWD": glyphs.backward, "TOP": glyphs.top,
    "BOTTOM": glyphs.bottom, "VFLIP": glyphs.vflip, "HFLIP": glyphs.hflip,
    "LTURN": glyphs.turn_left, "ZOOM": glyphs.zoom,
}
GLYPHS_23 = {
    "LALGN": lambda g: glyphs.align(g, "left"), "CALGN": lambda g: glyphs.align(g, "centre"),
    "RALGN": lambda g: glyphs.align(g, "right"), "HTXT": glyphs.text_horizontal,
    "VTXT1": glyphs.text_turned, "VTXT2": glyphs.text_stacked, "ALPHA": glyphs.alpha,
}
CALIBRATION = {"UCAL": "up", "DCAL": "down", "LCAL": "left", "RCAL": "right"}
CAPTIONS = {
    # key: (caption, glyph, font size, corner radius)
    "LBL": ("Labels", glyphs.disc, 15, 8),
    "EDT": ("Edit", glyphs.pencil, 15, 8),
    "PRNT": ("Print", glyphs.printer, 15, 8),
    "BG": ("Backgrounds", glyphs.landscape, 11, 5),
    "IMG": ("Image", glyphs.picture, 11, 5),
    "TXT": ("Text", glyphs.letter_t, 11, 5),
    "PRINT": ("Print", glyphs.printer, 11, 5),
    "PRINTTEST": ("Print test", glyphs.test_page, 11, 5),
    "PREVIEW": ("Preview", glyphs.preview, 11, 5),
    "FILE": ("File", glyphs.folder, 12, 6),
    "FMT": ("Format", glyphs.font_letter, 11, 5),
}
LABEL_TYPE_CARDS = {
    "CDLBL": ("CD/DVD", 1), "DVDCASELBL": ("DVD Case", 5), "MINICDLBL": ("Mini CD", 2),
    "BCCDLBL": ("Business Card", 3), "CDSIDELBL": ("Complements", 6), "CDCASELBL": ("CD Case", 4),
}


def face(key_name, state, w, h):
    """(RGBA picture, matte colour or picture) of one catalogued face."""
    if key_name in ("LBL", "EDT", "PRNT"):
        text, draw, size, radius = CAPTIONS[key_name]
        return (captioned_key(w, h, state, text, draw, radius, size, glyph_size=22),
                surfaces.band_matte(surfaces.MODE_BUTTON_TOP, w, h))
    if key_name in CAPTIONS:
        text, draw, size, radius = CAPTIONS[key_name]
        on_bar = key_name in ("FILE", "FMT")
        glyph_size = 16 if key_name == "FILE" else None
        return (captioned_key(w, h, state, text, draw, radius, size, glyph_size,
                              styles=BAR_KEY_STYLES if on_bar else KEY_STYLES),
                BAR if on_bar else LIGHT)
    if key_name in GLYPHS_21 or key_name == "RTURN":
        draw = GLYPHS_21.get(key_name)
        if key_name == "RTURN":
            return _mirrored(icon_key(w, h, state, glyphs.turn_left, 4, 14)), LIGHT
        return icon_key(w, h, state, draw, 4, 14), LIGHT
    if key_name in GLYPHS_23:
        return icon_key(w, h, state, GLYPHS_23[key_name], 4, 15, styles=BAR_KEY_STYLES), BAR
    if key_name in ("LISTVW", "MOSAICVW"):
        draw = glyphs.list_view if key_name == "LISTVW" else glyphs.mosaic_view
        return icon_key(w, h, state, draw, 5, 15, styles=BAR_KEY_STYLES), BAR
    if key_name in CALIBRATION:
        d = CALIBRATION[key_name]
        return icon_key(w, h, state, lambda g: glyphs.chevron(g, d), 6, 15), CALPANEL
    if key_name == "CCAL":
        return icon_key(w, h, state, glyphs.target, 6, 15), CALPANEL
    if key_name == "OK":
        return captioned_key(w, h, state, "OK", None, 5, 11, styles=TEAL_STYLES), DIALOG
    if key_name == "CANCEL":
        return captioned_key(w, h, state, "Cancel", None, 5, 11), DIALOG
    if key_name in LABEL_TYPE_CARDS:
        name, label_type = LABEL_TYPE_CARDS[key_name]
        return label_type_card(w, h, state, name, label_type), PAGE
    if key_name == "GALLERY":
        return caption(w, h, "Gallery", glyphs.picture, WHITE, AMBER, BAR, 12), BAR
    if key_name == "CAL":
        return caption(w, h, "Calibration", glyphs.crosshair, INK, TEAL, CALPANEL, 12), CALPANEL
    if key_name == "CHECKED":
        return mark(w, h, True), WHITE
    if key_name == "UNCHECKED":
        return mark(w, h, False), WHITE
    raise KeyError(key_name)


def _mirrored(img):
    return img.transpose(Image.FLIP_LEFT_RIGHT)


def caption(w, h, text, draw, ink, accent, bg, size):
    """A caption picture: glyph and text on a transparent ground."""
    gs = round(h * 0.46)
    fnt = fit_font(text, w - gs - 6, size)
    tw = raster.text_width(fnt, text)
    x = (w - (gs + 5 + tw)) / 2
    img = glyph_layer(w, h, (round(x), (h - gs) / 2, gs), draw, ink, accent, bg)
    shadow = (0, 1, (0, 0, 0, 90)) if ink == WHITE else None
    raster.centred_text(img, text, fnt, x + gs + 5 + tw / 2, h / 2, ink, shadow=shadow)
    return img


def mark(w, h, checked):
    """The position switch marks of the sheet preview: a teal badge with a white
    check, or an empty ring; both with a white rim that reads on any label."""
    L = raster.Layer(w, h)
    c, r = w / 2, w / 2 - 0.5
    L.circle(c, c, r, fill=(0x1B, 0x2A, 0x41, 255))
    L.circle(c, c, r - 0.9, fill=WHITE + (255,))
    if checked:
        L.circle(c, c, r - 2.2, fill=TEAL + (255,))
        g = glyphs.Glyph(L, 2.5, 2.8, w - 5, WHITE + (255,), WHITE + (255,), TEAL + (255,))
        glyphs.check(g)
    else:
        L.circle(c, c, r - 2.2, fill=(0x9A, 0xA6, 0xB6, 255))
        L.circle(c, c, r - 3.6, fill=(0xF4, 0xF6, 0xF9, 230))
    return L.result()


def label_type_card(w, h, state, name, label_type):
    """The large label-type buttons: a card with a drawing of the label type."""
    hover = state == "DOWN"
    L = raster.Layer(w, h)
    # A short, soft shadow under the card, kept opaque enough for the GIF.
    L.rrect(1, 3, w - 1, h, 11, fill=(0x1B, 0x2A, 0x41, 70 if hover else 45))
    L.rrect(1, 2, w - 1, h - 0.5, 11, fill=(0x1B, 0x2A, 0x41, 60 if hover else 40))
    mask, md = L.shape_mask()
    md.rounded_rectangle(L.box(1, 0, w - 1, h - 3), radius=10 * L.s, fill=255)
    top, bottom = (WHITE, (0xFF, 0xF3, 0xDC)) if hover else (WHITE, (0xEE, 0xF1, 0xF5))
    L.fill_gradient(mask, [(0.0, top), (0.55, top), (1.0, bottom)])
    if hover:
        L.rrect(1, 0, w - 1, h - 3, 10, outline=AMBER + (255,), width=2)
    else:
        L.rrect(1, 0, w - 1, h - 3, 10, outline=LINE + (255,), width=1)
    card = L.result()
    art = shapes.type_sketch(label_type, 96, 70)
    card.alpha_composite(art, raster.dev((10, 8)))
    fnt = fit_font(name, w - 12, 12)
    raster.centred_text(card, name, fnt, w / 2, 93, AMBER_DEEP if hover else INK)
    if hover:
        bar = raster.Layer(w, h)
        bar.line([(w / 2 - 14, 102.5), (w / 2 + 14, 102.5)], AMBER + (255,), 2.0)
        card.alpha_composite(bar.result())
    return card
