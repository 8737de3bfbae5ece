"""Label shapes from their true geometry: the masks and regions of the shape
templates, their previews, the page-layout pictures and the small drawings of
the label-type buttons. Lengths are millimetres within the label's box; the
box sizes come from the page-layout table."""

import math

from PIL import Image, ImageChops, ImageDraw

import raster
from palette import (AMBER, AMBER_LIGHT, MUTED, NAVY_DEEP, NAVY_SOFT, TEAL, TEAL_DEEP,
                     TEAL_LIGHT, WHITE)

SS = 4  # supersampling of shape drawings
CARD_EDGE = raster.mix(WHITE, NAVY_DEEP, 0.12)


class Shape:
    """One label shape in a W x H millimetre box.

    kind: "disc" (a circle filling the box, with a centre hole), "bccd" (a disc
    cut flat at the top and bottom of the box, with a hole), "rrect" (rounded
    rectangle, optional hole) or "rect". folds: x positions of fold lines;
    spines: (x0, x1) bands that end up on a case's spine.
    """

    def __init__(self, kind, w, h, hole=0.0, radius=0.0, folds=(), spines=()):
        self.kind, self.w, self.h = kind, w, h
        self.hole, self.radius, self.folds = hole, radius, tuple(folds)
        self.spines = tuple(spines)

    def paint(self, draw, ox, oy, sx, sy, inset=0.0, on=255, off=0):
        """Paints the label area (shrunk by inset mm) into an ImageDraw at origin
        (ox, oy) pixels with sx, sy pixels per millimetre; holes grow by inset."""

        def box(x0, y0, x1, y1):
            return [ox + x0 * sx, oy + y0 * sy, ox + x1 * sx - 1, oy + y1 * sy - 1]

        w, h, i = self.w, self.h, inset
        if self.kind == "disc":
            draw.ellipse(box(i, i, w - i, h - i), fill=on)
        elif self.kind == "bccd":
            d = w - 2 * i
            top, bottom = i, h - i
            # The disc, clipped to the band between the two flat edges.
            band = Image.new("L", draw.im.size, 0)
            bd = ImageDraw.Draw(band)
            bd.ellipse(box(i, h / 2 - d / 2, w - i, h / 2 + d / 2), fill=255)
            bd.rectangle(box(-1, -w, w + 1, top), fill=0)
            bd.rectangle(box(-1, bottom, w + 1, h + w), fill=0)
            draw.bitmap((0, 0), band, fill=on)
        elif self.kind == "rrect":
            draw.rounded_rectangle(box(i, i, w - i, h - i), radius=max(0, self.radius - i) * sx,
                                   fill=on)
        else:
            draw.rectangle(box(i, i, w - i, h - i), fill=on)
        if self.hole:
            r = self.hole / 2 + i
            draw.ellipse(box(w / 2 - r, h / 2 - r, w / 2 + r, h / 2 + r), fill=off)

    def outlines(self, inset):
        """Closed polylines (mm) of the shape's outer edge moved inwards by inset."""
        w, h, i = self.w, self.h, inset
        cx, cy = w / 2, h / 2
        if self.kind == "disc":
            return [_circle(cx, cy, w / 2 - i)]
        if self.kind == "bccd":
            r = w / 2 - i
            half = h / 2 - i
            a = math.asin(min(1.0, half / r))
            pts = []
            for lo, hi in ((-a, a), (math.pi - a, math.pi + a)):
                for k in range(41):
                    t = lo + (hi - lo) * k / 40
                    pts.append((cx + r * math.cos(t), cy + r * math.sin(t)))
            return [pts]
        if self.kind == "rrect":
            return [_rounded(i, i, w - i, h - i, max(0.0, self.radius - i))]
        return [[(i, i), (w - i, i), (w - i, h - i), (i, h - i)]]


def _circle(cx, cy, r, n=180):
    return [(cx + r * math.cos(2 * math.pi * k / n), cy + r * math.sin(2 * math.pi * k / n))
            for k in range(n)]


def _rounded(x0, y0, x1, y1, r):
    if r <= 0:
        return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]
    pts = []
    for cx, cy, start in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0), (x0 + r, y1 - r, 90),
                          (x0 + r, y0 + r, 180)):
        for k in range(11):
            a = math.radians(start + 90 * k / 10)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def dashes(polyline, dash, gap):
    """Splits a closed polyline into dash segments of the given lengths."""
    pts = polyline + [polyline[0]]
    out, cur, on, left = [], [pts[0]], True, dash
    for (x0, y0), (x1, y1) in zip(pts, pts[1:]):
        seg = math.hypot(x1 - x0, y1 - y0)
        t = 0.0
        while seg - t > left:
            t += left
            p = (x0 + (x1 - x0) * t / seg, y0 + (y1 - y0) * t / seg)
            if on:
                cur.append(p)
                out.append(cur)
            cur = [p]
            on = not on
            left = dash if on else gap
        left -= seg - t
        if on:
            cur.append((x1, y1))
    if on and len(cur) > 1:
        out.append(cur)
    return out


# Hole diameters: full-coverage labels leave the disc's hub free, the "Pro"
# templates leave the whole clamping area free.
def template_shapes(label_sizes):
    """(type, template) -> Shape, with the label boxes of the page-layout table."""
    geometry = {
        (1, 1): ("disc", dict(hole=17.0)),
        (1, 2): ("disc", dict(hole=41.0)),
        (2, 1): ("disc", dict(hole=17.0)),
        (2, 2): ("disc", dict(hole=28.0)),
        (3, 1): ("bccd", dict(hole=17.0)),
        (3, 2): ("rrect", dict(hole=17.0, radius=5.0)),
        (4, 1): ("rect", {}),
        (4, 2): ("rect", dict(folds=(7.5, 145.5), spines=((0.0, 7.5), (145.5, 153.0)))),
        (5, 1): ("rect", dict(folds=(132.0, 146.0), spines=((132.0, 146.0),))),
        (6, 1): ("rect", {}),
        (6, 2): ("rect", {}),
        (6, 3): ("rect", {}),
        (6, 4): ("rect", {}),
    }
    shapes = {}
    for key, (kind, params) in geometry.items():
        w, h = label_sizes[key]
        shapes[key] = Shape(kind, w / 10.0, h / 10.0, **params)
    if set(shapes) != set(label_sizes):
        raise ValueError("the page-layout table and the shape templates disagree")
    return shapes


# ---- masks and regions ----------------------------------------------------

def mask(shape, w, h):
    """Binary L picture: 255 on the label area, 0 elsewhere; the edge follows the
    true outline by supersampled coverage, with no grey left."""
    big = Image.new("L", (w * SS, h * SS), 0)
    shape.paint(ImageDraw.Draw(big), 0, 0, w * SS / shape.w, h * SS / shape.h)
    return big.resize((w, h), Image.BOX).point(lambda v: 255 if v >= 128 else 0)


GUIDE_FOLD = (0xBF, 0xBF, 0xBF)
GUIDE_SAFE = (0xCF, 0xCF, 0xCF)
GUIDE_RING = (0xDF, 0xDF, 0xDF)
SPINE_TINT = (0xEF, 0xEF, 0xEF)


def region(shape, w, h, label_mask):
    """The region picture: white label area with light guides (safe-area dashes,
    hole ring, folds and spine bands), black outside. The canvas multiplies a
    background by it, so that the guides dim the picture evenly. No line runs
    along the outline: the mask's staircase would show in it, where the screen
    draws the outline smooth."""
    sx, sy = w * SS / shape.w, h * SS / shape.h
    big = Image.new("RGB", (w * SS, h * SS), WHITE)
    d = ImageDraw.Draw(big)
    px = lambda pts: [(x * sx, y * sy) for x, y in pts]
    line_w = max(SS, int(round(0.9 * SS * max(w, h) / 500)))
    for x0, x1 in shape.spines:
        d.rectangle([x0 * sx, 0, x1 * sx, h * SS], fill=SPINE_TINT)
    for x in shape.folds:
        d.line([(x * sx, 0), (x * sx, h * SS)], fill=GUIDE_FOLD, width=line_w)
    safe = min(3.0, min(shape.w, shape.h) * 0.12)
    dash = max(2.0, min(shape.w, shape.h) / 30)
    for outline in shape.outlines(safe):
        for seg in dashes(outline, dash, dash * 0.7):
            d.line(px(seg), fill=GUIDE_SAFE, width=line_w)
    if shape.hole:
        cx, cy = shape.w / 2, shape.h / 2
        ring = _circle(cx, cy, shape.hole / 2 + min(4.0, shape.hole * 0.2))
        d.line(px(ring + ring[:1]), fill=GUIDE_RING, width=line_w)
        for seg in dashes(_circle(cx, cy, shape.hole / 2 + safe), dash * 0.6, dash * 0.45):
            d.line(px(seg), fill=GUIDE_SAFE, width=line_w)
    guides = big.resize((w, h), Image.BOX)
    out = Image.new("RGB", (w, h), (0, 0, 0))
    out.paste(guides, (0, 0), label_mask)
    return out


# ---- printed-label artwork ------------------------------------------------

def _ramp(stops):
    return [raster._at(stops, v / 255.0) for v in range(256)]


_ART_RAMP = _ramp([(0.0, TEAL_LIGHT), (0.35, TEAL), (0.7, NAVY_SOFT), (1.0, NAVY_DEEP)])


def label_art(w, h, variant=0, motifs=True):
    """A sample print for the label drawings: teal to navy with light waves and,
    with motifs, an amber sun and two title bars."""
    hx = Image.linear_gradient("L").rotate(90).resize(raster.dev((w, h)), Image.BILINEAR)
    vy = Image.linear_gradient("L").resize(raster.dev((w, h)), Image.BILINEAR)
    if variant % 2:
        hx = hx.transpose(Image.FLIP_LEFT_RIGHT)
    diag = ImageChops.add(hx, vy, scale=2.0)
    ramp = _ART_RAMP
    art = Image.merge("RGB", [diag.point([c[i] for c in ramp]) for i in range(3)])
    art = art.convert("RGBA")
    L = raster.Layer(w, h, 2)
    m = min(w, h)
    unit = max(w, h)
    for k in range(6):
        phase = variant * 1.3 + k * 0.55
        pts = [(x, h * (0.58 + 0.05 * k) + m * 0.05 * math.sin(x / unit * 7 + phase))
               for x in range(-4, w + 8, max(2, w // 60))]
        L.line(pts, WHITE + (34 + 6 * k,), max(0.8, m / 150), False)
    if not motifs:
        return Image.alpha_composite(art, L.result())
    cx, cy = w * (0.7 if variant % 2 == 0 else 0.3), h * 0.3
    for k in range(6, 0, -1):
        L.circle(cx, cy, m * (0.1 + 0.05 * k), fill=AMBER_LIGHT + (10 + 5 * (6 - k),))
    L.circle(cx, cy, m * 0.11, fill=AMBER + (255,))
    bar = max(1.0, m * 0.04)
    x0 = w * 0.14 if variant % 2 == 0 else w * 0.44
    L.rrect(x0, h * 0.7, x0 + w * 0.42, h * 0.7 + bar, bar / 2, fill=WHITE + (230,))
    L.rrect(x0, h * 0.7 + bar * 1.9, x0 + w * 0.26, h * 0.7 + bar * 2.6, bar / 3,
            fill=WHITE + (150,))
    return Image.alpha_composite(art, L.result())


def _shape_layer(shape, w, h, ox, oy, sx, sy, inset=0.0):
    """Supersampled L coverage of a shape placed at (ox, oy) units, reduced to
    w x h units."""
    k = SS * raster.density()
    big = Image.new("L", (w * k, h * k), 0)
    shape.paint(ImageDraw.Draw(big), ox * k, oy * k, sx * k, sy * k, inset)
    return big.resize(raster.dev((w, h)), Image.BOX)


def _solid(size, colour):
    return Image.new("RGBA", size, tuple(colour) + (255,))


def _put(base, colour_or_picture, coverage):
    """Paints a colour (or an RGBA picture) through an L coverage onto base."""
    top = colour_or_picture if isinstance(colour_or_picture, Image.Image) else _solid(
        base.size, colour_or_picture[:3])
    layer = top.copy()
    layer.putalpha(ImageChops.multiply(top.getchannel("A"), coverage))
    base.alpha_composite(layer)


def _disc_body(img, cx, cy, r, hub_r, bore_r):
    """A disc seen from its label side: silver ring and clear hub with its rings
    (the bore itself is cut out of the finished drawing)."""
    w, h = raster.units(img)
    L = raster.Layer(w, h, SS)
    L.circle(cx, cy, r, fill=(0xB9, 0xC2, 0xCE, 255))
    L.circle(cx, cy, r - max(1.0, r * 0.012), fill=(0xE3, 0xE8, 0xEE, 255))
    for k, a in ((0.94, 60), (0.8, 40), (0.62, 50)):
        L.circle(cx, cy, r * k, outline=(255, 255, 255, a), width=max(1.0, r * 0.01))
    L.circle(cx, cy, hub_r, fill=(0xCC, 0xD3, 0xDC, 255))
    L.circle(cx, cy, hub_r * 0.82, outline=(0xA9, 0xB3, 0xC0, 255), width=max(0.8, r * 0.006))
    L.circle(cx, cy, bore_r * 1.5, outline=(0xF4, 0xF6, 0xF9, 255), width=max(0.8, r * 0.008))
    img.alpha_composite(L.result())


def _label_on(img, shape, ox, oy, sx, sy, variant=0, motifs=True):
    """The printed label: artwork through the shape, with a thin edge line."""
    w, h = raster.units(img)
    cover = _shape_layer(shape, w, h, ox, oy, sx, sy)
    art = raster.new("RGBA", (w, h), (0, 0, 0, 0))
    bw, bh = max(1, int(shape.w * sx)), max(1, int(shape.h * sy))
    art.paste(label_art(bw, bh, variant, motifs), raster.dev((int(ox), int(oy))))
    _put(img, art, cover)
    inner = _shape_layer(shape, w, h, ox, oy, sx, sy, inset=0.6 / max(sx, 0.01))
    edge = ImageChops.multiply(cover, Image.eval(inner, lambda v: 255 - v))
    _put(img, (0xFF, 0xFF, 0xFF, 255), edge.point(lambda v: v * 90 // 255))


def _fit(shape_w, shape_h, w, h, margin):
    s = min((w - 2 * margin) / shape_w, (h - 2 * margin) / shape_h)
    return s, (w - shape_w * s) / 2, (h - shape_h * s) / 2


# ---- previews and sketches ------------------------------------------------

def object_sketch(t, n, shape, w, h, margin=4):
    """The label on its object (disc, case or strip), fitted into w x h, RGBA."""
    img = raster.new("RGBA", (w, h), (0, 0, 0, 0))
    if shape.kind in ("disc", "bccd", "rrect"):
        # A disc a little wider than its label, so that its rim shows.
        disc_d = shape.w + 3.0
        if shape.kind == "disc":
            s, _, _ = _fit(disc_d, disc_d, w, h, margin)
        else:
            s, _, _ = _fit(shape.w + 2, shape.h + 2, w, h, margin)
        cx, cy = w / 2, h / 2
        lx, ly = cx - shape.w * s / 2, cy - shape.h * s / 2
        if shape.kind == "disc":
            _disc_body(img, cx, cy, disc_d / 2 * s, 21.0 * s if t == 1 else 17.0 * s, 7.5 * s)
        else:
            # The card-shaped disc itself, a millimetre wider than its label.
            body = Shape(shape.kind, shape.w + 2, shape.h + 2, radius=shape.radius + 1)
            _put(img, (0xC3, 0xCC, 0xD7), _shape_layer(body, w, h, lx - s, ly - s, s, s))
            hub = raster.new("RGBA", (w, h), (0, 0, 0, 0))
            _disc_body(hub, cx, cy, 11.0 * s, 10.0 * s, 7.5 * s)
            img.alpha_composite(hub)
        _label_on(img, shape, lx, ly, s, s, variant=n)
        _bore(img, cx, cy, 7.5 * s)
        return img
    if t == 4 and n == 1:
        return _jewel_front(img, shape, w, h, margin)
    if t == 5 or (t == 4 and n == 2):
        return _wrap(img, t, shape, w, h, margin)
    return _strips(img, [shape], w, h, margin)


def _bore(img, cx, cy, r):
    """Cuts the disc's centre bore out of the whole drawing."""
    w, h = raster.units(img)
    k = SS * raster.density()
    cut = Image.new("L", (w * k, h * k), 255)
    ImageDraw.Draw(cut).ellipse([(cx - r) * k, (cy - r) * k, (cx + r) * k, (cy + r) * k], fill=0)
    img.putalpha(ImageChops.multiply(img.getchannel("A"), cut.resize(img.size, Image.BOX)))


def _jewel_front(img, shape, w, h, margin):
    case_w, case_h = 142.0, 125.0
    s, ox, oy = _fit(case_w, case_h, w, h, margin)
    L = raster.Layer(w, h, SS)
    L.rrect(ox, oy, ox + case_w * s, oy + case_h * s, 3 * s, fill=(0x9E, 0xAA, 0xBA, 255))
    L.rrect(ox + 1, oy + 1, ox + case_w * s - 1, oy + case_h * s - 1, 3 * s,
            fill=(0xE6, 0xEB, 0xF1, 255))
    L.rect(ox + 1, oy + 1, ox + 9 * s, oy + case_h * s - 1, (0xB6, 0xC0, 0xCD, 255))
    for k in range(4):
        y = oy + (14 + k * 30) * s
        L.rect(ox + 2 * s, y, ox + 7 * s, y + 12 * s, (0x93, 0x9F, 0xAF, 255))
    img.alpha_composite(L.result())
    lx, ly = ox + 12 * s, oy + 1 * s
    sc = min((case_w - 14) * s / shape.w, (case_h - 2) * s / shape.h)
    _label_on(img, shape, lx, ly, sc, sc)
    gloss = raster.Layer(w, h, 2)
    gloss.polygon([(ox + 40 * s, oy + 1), (ox + 78 * s, oy + 1), (ox + 30 * s, oy + case_h * s - 1),
                   (ox - 8 * s + 9 * s, oy + case_h * s - 1)], (255, 255, 255, 40))
    g = gloss.result()
    g.putalpha(ImageChops.multiply(g.getchannel("A"), img.getchannel("A")))
    img.alpha_composite(g)
    return img


def _wrap(img, t, shape, w, h, margin):
    """A case insert laid flat: the spine bands and fold lines on the print, and,
    for the DVD wrap, the case behind it."""
    if t == 5:
        case_w, case_h = shape.w + 8, shape.h + 8
    else:
        case_w, case_h = shape.w, shape.h
    s, ox, oy = _fit(case_w, case_h, w, h, margin)
    if t == 5:
        L = raster.Layer(w, h, SS)
        L.rrect(ox, oy, ox + case_w * s, oy + case_h * s, 5 * s, fill=(0x18, 0x22, 0x31, 255))
        L.rrect(ox + 1.5 * s, oy + 1.5 * s, ox + case_w * s - 1.5 * s, oy + case_h * s - 1.5 * s,
                4 * s, outline=(0x3A, 0x48, 0x5C, 255), width=1)
        img.alpha_composite(L.result())
        lx, ly = ox + 4 * s, oy + 4 * s
    else:
        lx, ly = ox, oy
    _label_on(img, shape, lx, ly, s, s, variant=1)
    F = raster.Layer(w, h, SS)
    for x0, x1 in shape.spines:
        F.rect(lx + x0 * s, ly, lx + x1 * s, ly + shape.h * s, (0, 0, 0, 60))
    for x in shape.folds:
        for k in range(0, int(shape.h), 6):
            F.line([(lx + x * s, ly + k * s), (lx + x * s, ly + min(shape.h, k + 3.5) * s)],
                   (255, 255, 255, 170), 1.0, False)
    img.alpha_composite(F.result())
    return img


def _strips(img, shapes, w, h, margin, gap=6.0):
    total_w = sum(sh.w for sh in shapes) + gap * (len(shapes) - 1)
    total_h = max(sh.h for sh in shapes)
    s, ox, oy = _fit(total_w, total_h, w, h, margin)
    x = ox
    for k, sh in enumerate(shapes):
        y = oy + (total_h - sh.h) * s
        spine = sh.w < sh.h * 0.4
        _label_on(img, sh, x, y, s, s, variant=k, motifs=not spine)
        if spine:
            _spine_title(img, x, y, sh.w * s, sh.h * s)
        x += (sh.w + gap) * s
    return img


def _spine_title(img, x, y, w, h):
    """A title running up a spine strip, as printed spines read."""
    size = max(5, int(min(w * 0.45, h * 0.06)))
    fnt = raster.font(size, bold=True)
    text = "ZANDORIA  •  VOL. 2"
    tw = int(raster.text_width(fnt, text)) + 4
    if tw > h * 0.9:
        return
    d = raster.density()
    tile = raster.new("L", (tw, size + 4), 0)
    ImageDraw.Draw(tile).text(raster.dev((2, size + 1)), text, font=fnt, fill=230, anchor="ls")
    tile = tile.rotate(90, expand=True)
    layer = Image.new("RGBA", tile.size, WHITE + (255,))
    layer.putalpha(tile)
    img.alpha_composite(layer, (int(x + (w - tile.width / d) / 2) * d,
                                int(y + (h - tile.height / d) / 2) * d))


def preview(t, n, shape):
    """300 x 300 template preview with the label's measurements below it, on
    a white card of its own: the dialog's background is stretched to the
    dialog's client area, so a card drawn there would not stay under the
    preview."""
    size = 300
    img = object_sketch(t, n, shape, size, 262, margin=8)
    card = raster.Layer(size, size, 2)
    card.rrect(0, 0, size, size, 8, fill=CARD_EDGE + (255,))
    card.rrect(1, 1, size - 1, size - 1, 7, fill=WHITE + (255,))
    out = card.result()
    out.alpha_composite(img, raster.dev((0, 4)))
    text = "%s x %s mm" % (_mm(shape.w), _mm(shape.h))
    if shape.hole:
        text += "   hole %s mm" % _mm(shape.hole)
    raster.centred_text(out, text, raster.font(12, bold=False), size / 2, 285, MUTED)
    return out


def _mm(v):
    return ("%.1f" % v).rstrip("0").rstrip(".")


def type_sketch(t, w, h):
    """Small drawing of a label type for the label-type buttons."""
    shapes = _template_shapes["shapes"]
    if t == 6:
        img = raster.new("RGBA", (w, h), (0, 0, 0, 0))
        return _strips(img, [shapes[(6, 4)], shapes[(6, 1)], shapes[(6, 3)]], w, h, 3, gap=9)
    if t == 2:
        img = raster.new("RGBA", (w, h), (0, 0, 0, 0))
        ghost = raster.Layer(w, h, SS)
        s = (h - 6) / 120.0
        for seg in dashes(_circle(w / 2 + 14, h / 2, 60 * s, 90), 3.0, 2.4):
            ghost.line(seg, (0x9A, 0xA6, 0xB6, 255), 1.0)
        img.alpha_composite(ghost.result())
        small = object_sketch(2, 1, shapes[(2, 1)], int(h * 0.72), int(h * 0.72), 1)
        img.alpha_composite(small, raster.dev((int(w / 2 - h * 0.36 - 12), int(h * 0.14))))
        return img
    key = {1: (1, 2), 3: (3, 1), 4: (4, 1), 5: (5, 1)}[t]
    return object_sketch(key[0], key[1], shapes[key], w, h, 3)


# The label-type buttons draw the templates that the generator built from the
# page-layout table.
_template_shapes = {}


def set_shapes(shapes):
    _template_shapes["shapes"] = shapes


# ---- page layouts ---------------------------------------------------------

PAPER_EDGE = (0x8A, 0x96, 0xA8)
PAPER_SHADOW = (0x6B, 0x7A, 0x90)
LABEL_FILL = (0xCF, 0xEE, 0xEA)
LABEL_EDGE = TEAL_DEEP


def page_layout(layout, shape, size=150):
    """The sheet scaled to fit, every label of the layout at its place and in its
    shape, and the paper's name in a corner."""
    sw, sh = layout.sheet_w / 10.0, layout.sheet_h / 10.0
    s = (size - 16) / max(sw, sh)
    pw, ph = round(sw * s), round(sh * s)
    ox, oy = (size - pw) // 2 - 1, (size - ph) // 2 - 1
    img = raster.new("RGBA", (size, size), (0, 0, 0, 0))
    L = raster.Layer(size, size, 1)
    L.rect(ox + 2, oy + 2, ox + pw + 2, oy + ph + 2, PAPER_SHADOW + (255,))
    L.rect(ox, oy, ox + pw, oy + ph, PAPER_EDGE + (255,))
    L.rect(ox + 1, oy + 1, ox + pw - 1, oy + ph - 1, WHITE + (255,))
    img.alpha_composite(L.img)
    k = SS * raster.density()
    edge = Image.new("L", (size * k, size * k), 0)
    fill = Image.new("L", (size * k, size * k), 0)
    de, df = ImageDraw.Draw(edge), ImageDraw.Draw(fill)
    px_per_mm = s * k
    for x, y in layout.positions:
        lx, ly = (ox + x / 10.0 * s) * k, (oy + y / 10.0 * s) * k
        shape.paint(de, lx, ly, px_per_mm, px_per_mm)
        shape.paint(df, lx, ly, px_per_mm, px_per_mm, inset=1.1 / s)
    edge = edge.resize(img.size, Image.BOX)
    fill = fill.resize(img.size, Image.BOX)
    _put(img, LABEL_EDGE + (255,), edge)
    _put(img, LABEL_FILL + (255,), fill)
    return img
