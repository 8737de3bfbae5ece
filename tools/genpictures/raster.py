"""Drawing and output helpers shared by all pictures.

Shapes are drawn on supersampled layers and reduced with premultiplied area
averaging, which gives clean anti-aliased edges; text is drawn at its final
size so that FreeType's hinting keeps small captions crisp. GIF output builds
an adaptive palette from the finished RGB picture and keeps one index for the
transparent colour.

Every picture is also drawn for HiDPI screens at twice its pixels by the same
drawing code: lengths and coordinates stay in units of the 1x picture, and the
density (pixels per unit) turns them into pixels where layers, gradients, text
and new pictures are made.
"""

import contextlib
import io
import math
import os

from PIL import Image, ImageDraw, ImageFont

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
_fonts = {}
_density = [1]


def density():
    """Pixels per unit of the picture being drawn."""
    return _density[-1]


@contextlib.contextmanager
def drawn_at(d):
    """Draws what runs inside at d pixels per unit."""
    _density.append(d)
    try:
        yield
    finally:
        _density.pop()


def dev(pair):
    """A size or an offset in units as whole pixels."""
    d = density()
    return (int(pair[0] * d), int(pair[1] * d))


def new(mode, size, fill=0):
    """A picture of size units."""
    return Image.new(mode, dev(size), fill)


def units(img):
    """The size of a picture in units."""
    d = density()
    return (img.width // d, img.height // d)


def font(size, bold=True):
    """The caption font of size units."""
    return font_px(int(round(size * density())), bold)


def font_px(size, bold=True):
    """The caption font of size pixels, for letters drawn on a layer's grid."""
    name = "DejaVuSans-Bold.ttf" if bold else "DejaVuSans.ttf"
    key = (name, size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(os.path.join(FONT_DIR, name), size,
                                         layout_engine=ImageFont.Layout.BASIC)
    return _fonts[key]


def mix(a, b, t):
    """Colour a blended towards b by t (0..1)."""
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def vgradient(w, h, stops):
    """RGB picture of w x h units with a vertical gradient through (position
    0..1, colour) stops, computed per row so that every row has its exact
    colour."""
    return _vgradient_px(*dev((w, h)), stops)


def hgradient(w, h, stops):
    return _hgradient_px(*dev((w, h)), stops)


def _vgradient_px(w, h, stops):
    column = Image.new("RGB", (1, h))
    column.putdata([_at(stops, (y + 0.5) / h) for y in range(h)])
    return column.resize((w, h), Image.NEAREST)


def _hgradient_px(w, h, stops):
    row = Image.new("RGB", (w, 1))
    row.putdata([_at(stops, (x + 0.5) / w) for x in range(w)])
    return row.resize((w, h), Image.NEAREST)


def _at(stops, t):
    if t <= stops[0][0]:
        return tuple(stops[0][1])
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 1.0)
    return tuple(stops[-1][1])


def radial(w, h, cx, cy, radius, inner, outer, power=1.0):
    """RGB picture with a radial blend from inner (at the centre) to outer (at
    radius and beyond); all in units."""
    d = density()
    if d != 1:
        w, h, cx, cy, radius = w * d, h * d, cx * d, cy * d, radius * d
    # Pillow's radial ramp is 256 wide and reaches 255 in its corners, so its
    # value at the inscribed radius of 128 is 255 / sqrt(2).
    ramp = Image.radial_gradient("L").point(
        lambda v: int(round(255 * min(1.0, v / (255 / math.sqrt(2))) ** power)))
    size = max(1, int(round(256 * radius / 128.0)))
    ramp = ramp.resize((size, size), Image.BILINEAR)
    mask = Image.new("L", (w, h), 255)
    mask.paste(ramp, (int(round(cx - size / 2)), int(round(cy - size / 2))))
    return Image.composite(Image.new("RGB", (w, h), outer), Image.new("RGB", (w, h), inner),
                           mask)


class Layer:
    """An RGBA drawing surface at `scale` times the final pixels; sizes and
    coordinates are given in units (floats allowed)."""

    def __init__(self, w, h, scale=4, fill=(0, 0, 0, 0)):
        self.w, self.h, self.s = w, h, scale * density()
        self.img = Image.new("RGBA", (w * self.s, h * self.s), fill)
        self.draw = ImageDraw.Draw(self.img, "RGBA")

    def p(self, x, y):
        return (x * self.s, y * self.s)

    def box(self, x0, y0, x1, y1):
        s = self.s
        return [x0 * s, y0 * s, x1 * s - 1, y1 * s - 1]

    def pts(self, points):
        return [self.p(x, y) for x, y in points]

    def rrect(self, x0, y0, x1, y1, r, fill=None, outline=None, width=1.0):
        self.draw.rounded_rectangle(self.box(x0, y0, x1, y1), radius=r * self.s, fill=fill,
                                    outline=outline, width=int(round(width * self.s)))

    def rect(self, x0, y0, x1, y1, fill):
        self.draw.rectangle(self.box(x0, y0, x1, y1), fill=fill)

    def ellipse(self, x0, y0, x1, y1, fill=None, outline=None, width=1.0):
        self.draw.ellipse(self.box(x0, y0, x1, y1), fill=fill, outline=outline,
                          width=int(round(width * self.s)))

    def circle(self, cx, cy, r, fill=None, outline=None, width=1.0):
        self.ellipse(cx - r, cy - r, cx + r, cy + r, fill, outline, width)

    def polygon(self, points, fill, outline=None, width=1.0):
        self.draw.polygon(self.pts(points), fill=fill)
        if outline:
            self.line(list(points) + [points[0]], outline, width)

    def line(self, points, fill, width=1.0, round_caps=True):
        w = width * self.s
        pts = self.pts(points)
        self.draw.line(pts, fill=fill, width=int(round(w)), joint="curve")
        if round_caps:
            for x, y in (pts[0], pts[-1]):
                self.draw.ellipse([x - w / 2, y - w / 2, x + w / 2, y + w / 2], fill=fill)

    def arc(self, cx, cy, r, start, end, fill, width=1.0):
        """Arc from start to end degrees (clockwise, 0 = east) with round caps."""
        s = self.s
        w = width * s
        self.draw.arc([(cx - r) * s, (cy - r) * s, (cx + r) * s, (cy + r) * s], start, end,
                      fill=fill, width=int(round(w)))
        for a in (start, end):
            x = (cx + (r - width / 2) * math.cos(math.radians(a))) * s
            y = (cy + (r - width / 2) * math.sin(math.radians(a))) * s
            self.draw.ellipse([x - w / 2, y - w / 2, x + w / 2, y + w / 2], fill=fill)

    def shape_mask(self):
        """A blank L picture of the layer's supersampled size, with its drawer."""
        m = Image.new("L", self.img.size, 0)
        return m, ImageDraw.Draw(m)

    def fill_gradient(self, mask, stops, vertical=True):
        w, h = self.img.size
        grad = _vgradient_px(w, h, stops) if vertical else _hgradient_px(w, h, stops)
        self.img.paste(grad, (0, 0), mask)

    def result(self):
        return reduce(self.img, dev((self.w, self.h)))


def reduce(img, size):
    """Area-average an RGBA picture down to size, with premultiplied alpha so that
    transparent pixels do not darken the edges."""
    return img.convert("RGBa").resize(size, Image.BOX).convert("RGBA")


def text_mask(size, text, fnt, x, y, anchor="ls"):
    m = Image.new("L", size, 0)
    ImageDraw.Draw(m).text((x, y), text, font=fnt, fill=255, anchor=anchor)
    return m


def cap_height(fnt):
    """In units, as the font was made by font()."""
    return -fnt.getbbox("H", anchor="ls")[1] / density()


def text_width(fnt, text):
    return fnt.getlength(text) / density()


def draw_text(img, text, fnt, x, y, colour, anchor="ls", shadow=None):
    """Draws text onto an RGBA picture at its final size; shadow is an optional
    (dx, dy, colour-with-alpha). Positions in units."""
    d = density()
    if d != 1:
        x, y = x * d, y * d
        if shadow:
            shadow = (shadow[0] * d, shadow[1] * d, shadow[2])
    if shadow:
        dx, dy, sc = shadow
        m = text_mask(img.size, text, fnt, x + dx, y + dy, anchor)
        img.alpha_composite(_colour_layer(img.size, sc, m))
    m = text_mask(img.size, text, fnt, x, y, anchor)
    img.alpha_composite(_colour_layer(img.size, colour, m))


def _colour_layer(size, colour, mask):
    alpha = colour[3] if len(colour) == 4 else 255
    layer = Image.new("RGBA", size, tuple(colour[:3]) + (0,))
    if alpha != 255:
        mask = mask.point(lambda v: v * alpha // 255)
    layer.putalpha(mask)
    return layer


def centred_text(img, text, fnt, cx, cy, colour, shadow=None):
    """Draws text centred on (cx, cy): horizontally on its advance, vertically on
    the capital height, which centres captions optically."""
    x = int(round(cx - text_width(fnt, text) / 2))
    y = int(round(cy + cap_height(fnt) / 2))
    draw_text(img, text, fnt, x, y, colour, shadow=shadow)


# ---- output ---------------------------------------------------------------

def flatten(rgba, matte, threshold=128):
    """Composites semi-transparent pixels over the matte (a colour, or an RGB
    picture of the same size for a backdrop that changes across the face);
    returns the RGB picture and the L mask of the pixels that stay opaque."""
    if isinstance(matte, Image.Image):
        backdrop = matte.convert("RGBA")
    else:
        backdrop = Image.new("RGBA", rgba.size, tuple(matte) + (255,))
    solid = Image.alpha_composite(backdrop, rgba)
    opaque = rgba.getchannel("A").point(lambda v: 255 if v >= threshold else 0)
    return solid.convert("RGB"), opaque


def _average(matte):
    if isinstance(matte, Image.Image):
        return matte.convert("RGB").resize((1, 1), Image.BOX).getpixel((0, 0))
    return tuple(matte)


def to_palette(rgb, colours=256, dither=False):
    """Adaptive palette picture (median cut: deterministic on every machine)."""
    q = rgb.quantize(colors=colours, method=Image.Quantize.MEDIANCUT)
    if dither:
        q = rgb.quantize(palette=q, dither=Image.Dither.FLOYDSTEINBERG)
    return q


def gif_bytes(picture, matte=(241, 241, 241), transparent=False, dither=False,
              threshold=128):
    """GIF of the picture. With transparent, pixels under the alpha threshold take
    the reserved last palette index, which the file names as its transparent
    colour; the others are composited over the matte first."""
    if transparent:
        rgb, opaque = flatten(picture.convert("RGBA"), matte, threshold)
        q = to_palette(rgb, 255, dither)
        pal = q.getpalette()[:255 * 3]
        pal += [0] * (255 * 3 - len(pal))
        # The transparent entry repeats the matte colour for programs that ignore
        # transparency; it must not be magenta, which some decoders reserve.
        q.putpalette(pal + list(_average(matte)))
        holes = opaque.point(lambda v: 255 - v)
        q.paste(255, (0, 0) + q.size, holes)
        return _save(q, "GIF", transparency=255)
    rgb = picture.convert("RGB") if picture.mode != "RGB" else picture
    return _save(to_palette(rgb, 256, dither), "GIF")


def gif_indexed(indexed, palette, transparency=None):
    """GIF of an L picture of palette indexes with exactly the given palette
    (masks: two or four entries; a transparent entry stays even when no pixel
    uses it)."""
    p = indexed.convert("P")
    p.putpalette([c for rgb in palette for c in rgb])
    kw = {"optimize": False}
    if transparency is not None:
        kw["transparency"] = transparency
    data = _save(p, "GIF", **kw)
    if len(palette) == 2:
        data = _two_entry_table(data)
    return data


def _two_entry_table(data):
    """Pillow writes at least four colour-table entries; a two-colour picture
    gets its true two-entry table (the size bits of the screen descriptor say
    2 ** (n + 1) entries)."""
    flags = data[10]
    if not flags & 0x80 or flags & 0x07 != 1:
        return data
    return data[:10] + bytes([flags & ~0x07]) + data[11:13] + data[13:19] + data[25:]


def jpeg_bytes(rgb, quality=90):
    return _save(rgb.convert("RGB"), "JPEG", quality=quality, optimize=False, progressive=False)


def png_bytes(rgba):
    return _save(rgba, "PNG", optimize=False, compress_level=9)


def _save(img, fmt, **kw):
    out = io.BytesIO()
    img.save(out, fmt, **kw)
    return out.getvalue()
