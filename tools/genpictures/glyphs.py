"""Glyphs of the button faces, drawn in unit coordinates (0..1 across the
glyph box) on a supersampled layer, so that every face gets the same strokes."""

import math

from PIL import Image, ImageDraw

import raster


class Glyph:
    """Maps unit coordinates into a box of a Layer."""

    def __init__(self, layer, x0, y0, size, ink, accent, bg):
        self.L, self.x0, self.y0, self.s = layer, x0, y0, size
        self.ink, self.accent, self.bg = ink, accent, bg

    def u(self, x, y):
        return (self.x0 + x * self.s, self.y0 + y * self.s)

    def w(self, t):
        return t * self.s

    def line(self, pts, width, colour=None, caps=True):
        self.L.line([self.u(*p) for p in pts], colour or self.ink, self.w(width), caps)

    def poly(self, pts, colour=None):
        self.L.polygon([self.u(*p) for p in pts], colour or self.ink)

    def rrect(self, x0, y0, x1, y1, r, fill=None, outline=None, width=0.0):
        a, b = self.u(x0, y0), self.u(x1, y1)
        self.L.rrect(a[0], a[1], b[0], b[1], self.w(r), fill, outline, self.w(width))

    def circle(self, cx, cy, r, fill=None, outline=None, width=0.0):
        c = self.u(cx, cy)
        self.L.circle(c[0], c[1], self.w(r), fill, outline, self.w(width))

    def arc(self, cx, cy, r, start, end, width, colour=None):
        c = self.u(cx, cy)
        self.L.arc(c[0], c[1], self.w(r), start, end, colour or self.ink, self.w(width))


def _arrow_head(g, tip, direction, size, colour=None):
    """Filled triangle with its tip at tip, pointing along direction (radians)."""
    dx, dy = math.cos(direction), math.sin(direction)
    bx, by = tip[0] - dx * size, tip[1] - dy * size
    px, py = -dy * size * 0.62, dx * size * 0.62
    g.poly([tip, (bx + px, by + py), (bx - px, by - py)], colour)


# ---- edit tools -----------------------------------------------------------

def cursor(g):
    pts = [(0.26, 0.04), (0.26, 0.84), (0.45, 0.665), (0.585, 0.96), (0.715, 0.905),
           (0.585, 0.615), (0.84, 0.615)]
    g.poly(pts)


def delete(g):
    g.line([(0.14, 0.24), (0.86, 0.24)], 0.1)
    g.rrect(0.38, 0.08, 0.62, 0.24, 0.05, outline=g.ink, width=0.09)
    g.poly([(0.24, 0.32), (0.76, 0.32), (0.71, 0.95), (0.29, 0.95)])
    for x in (0.39, 0.5, 0.61):
        g.line([(x, 0.44), (x, 0.83)], 0.06, g.bg)


def cut(g):
    g.line([(0.37, 0.62), (0.70, 0.04)], 0.1)
    g.line([(0.63, 0.62), (0.30, 0.04)], 0.1)
    g.circle(0.28, 0.77, 0.15, outline=g.ink, width=0.09)
    g.circle(0.72, 0.77, 0.15, outline=g.ink, width=0.09)
    g.circle(0.5, 0.42, 0.045, fill=g.bg)


def copy(g):
    """Two sheets, the copy in front: white only, unlike paste's amber board."""
    g.rrect(0.06, 0.02, 0.60, 0.64, 0.08, outline=g.ink, width=0.1)
    g.rrect(0.36, 0.34, 0.94, 0.98, 0.08, fill=g.ink)
    for y in (0.55, 0.69, 0.83):
        g.line([(0.48, y), (0.82, y)], 0.07, g.bg)


def paste(g):
    """A clipboard: an amber board with its clip and a sheet on it."""
    g.rrect(0.10, 0.10, 0.90, 0.98, 0.1, fill=g.accent)
    g.rrect(0.30, 0.0, 0.70, 0.22, 0.06, fill=g.ink)
    g.rrect(0.24, 0.32, 0.76, 0.88, 0.04, fill=g.ink)
    for y in (0.50, 0.63, 0.76):
        g.line([(0.34, y), (0.66, y)], 0.07, g.bg, caps=False)


def _square(g, x, y, side, filled, colour):
    if filled:
        g.rrect(x, y, x + side, y + side, 0.07, fill=colour)
    else:
        g.rrect(x, y, x + side, y + side, 0.07, fill=g.bg, outline=g.ink, width=0.1)


def _two_layers(g, active_front):
    """One step: two overlapping squares, the active object (amber) in front
    at the top left or behind at the bottom right."""
    side = 0.6
    back, front = (0.4, 0.4), (0.0, 0.0)
    for (x, y), active in ((back, not active_front), (front, active_front)):
        _square(g, x, y, side, active, g.accent if active else g.ink)


def _all_the_way(g, up):
    """All the way: an amber arrow that stops at a bar, at the top or the
    bottom of the stack."""
    bar_y, tail_y, tip_y = (0.1, 0.96, 0.26) if up else (0.9, 0.04, 0.74)
    g.line([(0.06, bar_y), (0.94, bar_y)], 0.16, caps=False)
    g.line([(0.5, tail_y), (0.5, (tip_y + (0.2 if up else -0.2)))], 0.2, g.accent, caps=False)
    _arrow_head(g, (0.5, tip_y), -math.pi / 2 if up else math.pi / 2, 0.42, g.accent)


def forward(g):
    _two_layers(g, True)


def backward(g):
    _two_layers(g, False)


def top(g):
    _all_the_way(g, True)


def bottom(g):
    _all_the_way(g, False)


def vflip(g):
    g.poly([(0.5, 0.02), (0.9, 0.40), (0.1, 0.40)], g.ink)
    g.poly([(0.5, 0.26), (0.66, 0.36), (0.34, 0.36)], g.bg)
    g.poly([(0.1, 0.60), (0.9, 0.60), (0.5, 0.98)], g.accent)
    for x in (0.02, 0.30, 0.58, 0.86):
        g.line([(x, 0.5), (x + 0.12, 0.5)], 0.07, g.ink, caps=False)


def hflip(g):
    g.poly([(0.02, 0.5), (0.40, 0.1), (0.40, 0.9)], g.ink)
    g.poly([(0.26, 0.5), (0.36, 0.34), (0.36, 0.66)], g.bg)
    g.poly([(0.60, 0.1), (0.98, 0.5), (0.60, 0.9)], g.accent)
    for y in (0.02, 0.30, 0.58, 0.86):
        g.line([(0.5, y), (0.5, y + 0.12)], 0.07, g.ink, caps=False)


def turn_left(g):
    # Counter-clockwise: the arc runs over the top from the lower right to the
    # left, where the head points down along the turn.
    g.arc(0.54, 0.54, 0.36, 180 + 16, 420, 0.13)
    _arrow_head(g, (0.18, 0.84), math.pi / 2, 0.36, g.ink)


def zoom(g):
    g.circle(0.42, 0.42, 0.3, outline=g.ink, width=0.11)
    g.line([(0.65, 0.65), (0.9, 0.9)], 0.17)
    g.line([(0.30, 0.42), (0.54, 0.42)], 0.07, g.accent)
    g.line([(0.42, 0.30), (0.42, 0.54)], 0.07, g.accent)


# ---- format keys ----------------------------------------------------------

def align(g, where):
    """Long lines in ink, short ones in amber at the side the text is aligned
    to, so that the three alignments differ where the eye looks first."""
    lengths = (0.92, 0.5, 0.92, 0.5)
    for i, length in enumerate(lengths):
        y = 0.14 + i * 0.24
        if where == "left":
            x0 = 0.04
        elif where == "right":
            x0 = 0.96 - length
        else:
            x0 = 0.5 - length / 2
        g.line([(x0, y), (x0 + length, y)], 0.12, g.ink if i % 2 == 0 else g.accent)


def _letters(g, text, box, rotate=0, colour=None):
    """Letters drawn into a unit box, optionally turned (degrees, counter-clockwise)."""
    L = g.L
    x0, y0 = g.u(box[0], box[1])
    x1, y1 = g.u(box[2], box[3])
    bw, bh = (x1 - x0) * L.s, (y1 - y0) * L.s
    along = bh if rotate == 0 else bw
    fnt = raster.font_px(max(4, int(along * 1.12)), bold=True)
    bbox = fnt.getbbox(text, anchor="ls")
    tw, th = bbox[2] - bbox[0], bbox[3] - bbox[1]
    tile = Image.new("L", (tw + 4, th + 4), 0)
    ImageDraw.Draw(tile).text((2 - bbox[0], 2 - bbox[1]), text, font=fnt, fill=255, anchor="ls")
    if rotate:
        tile = tile.rotate(rotate, expand=True)
    scale = min(bw / tile.width, bh / tile.height)
    tile = tile.resize((max(1, int(tile.width * scale)), max(1, int(tile.height * scale))),
                       Image.LANCZOS)
    px = int(x0 * L.s + (bw - tile.width) / 2)
    py = int(y0 * L.s + (bh - tile.height) / 2)
    colour_img = Image.new("RGBA", tile.size, tuple((colour or g.ink)[:3]) + (255,))
    L.img.paste(colour_img, (px, py), tile)


def text_horizontal(g):
    _letters(g, "Ab", (0.0, 0.0, 1.0, 0.56))
    g.line([(0.06, 0.82), (0.74, 0.82)], 0.1, g.accent)
    _arrow_head(g, (0.98, 0.82), 0, 0.28, g.accent)


def text_turned(g):
    _letters(g, "Ab", (0.0, 0.0, 0.56, 1.0), rotate=90)
    g.line([(0.82, 0.94), (0.82, 0.26)], 0.1, g.accent)
    _arrow_head(g, (0.82, 0.02), -math.pi / 2, 0.28, g.accent)


def text_stacked(g):
    _letters(g, "A", (0.0, 0.0, 0.56, 0.46))
    _letters(g, "b", (0.0, 0.52, 0.56, 1.0))
    g.line([(0.82, 0.06), (0.82, 0.74)], 0.1, g.accent)
    _arrow_head(g, (0.82, 0.98), math.pi / 2, 0.28, g.accent)


def alpha(g):
    cells = 4
    step = 0.9 / cells
    for i in range(cells):
        for j in range(cells):
            if (i + j) % 2 == 0 and i + j >= cells - 1:
                g.rrect(0.05 + i * step, 0.05 + j * step, 0.05 + (i + 1) * step,
                        0.05 + (j + 1) * step, 0.0, fill=g.ink)
    g.poly([(0.05, 0.05), (0.95, 0.05), (0.05, 0.95)], g.accent)
    g.rrect(0.05, 0.05, 0.95, 0.95, 0.08, outline=g.ink, width=0.07)


def font_letter(g):
    _letters(g, "A", (0.05, 0.0, 0.95, 0.76))
    g.line([(0.08, 0.92), (0.92, 0.92)], 0.12, g.accent)


# ---- calibration, views, marks -------------------------------------------

def chevron(g, direction):
    """A bold arrow pointing 'up', 'down', 'left' or 'right'."""
    pts = [(0.5, 0.1), (0.92, 0.56), (0.66, 0.56), (0.66, 0.9), (0.34, 0.9), (0.34, 0.56),
           (0.08, 0.56)]
    turn = {"up": 0, "right": 90, "down": 180, "left": 270}[direction]
    a = math.radians(turn)
    out = []
    for x, y in pts:
        x, y = x - 0.5, y - 0.5
        out.append((0.5 + x * math.cos(a) - y * math.sin(a), 0.5 + x * math.sin(a) + y * math.cos(a)))
    g.poly(out)


def target(g):
    g.circle(0.5, 0.5, 0.36, outline=g.ink, width=0.11)
    g.circle(0.5, 0.5, 0.12, fill=g.accent)
    for a, b in (((0.5, 0.0), (0.5, 0.18)), ((0.5, 0.82), (0.5, 1.0)),
                 ((0.0, 0.5), (0.18, 0.5)), ((0.82, 0.5), (1.0, 0.5))):
        g.line([a, b], 0.1, caps=False)


def list_view(g):
    for i in range(3):
        y = 0.16 + i * 0.34
        g.rrect(0.02, y - 0.1, 0.24, y + 0.1, 0.04, fill=g.accent)
        g.line([(0.38, y), (0.96, y)], 0.12)


def mosaic_view(g):
    for i in range(2):
        for j in range(2):
            x, y = 0.04 + i * 0.5, 0.04 + j * 0.5
            g.rrect(x, y, x + 0.42, y + 0.42, 0.06, fill=g.accent if i == j == 0 else g.ink)


def check(g):
    g.line([(0.22, 0.52), (0.42, 0.72), (0.78, 0.32)], 0.17)


# ---- object kinds, files, printing ---------------------------------------

def landscape(g):
    """Background: a filled picture with hills and a sun."""
    g.rrect(0.02, 0.1, 0.98, 0.9, 0.1, fill=g.ink)
    g.poly([(0.08, 0.84), (0.38, 0.44), (0.56, 0.66), (0.7, 0.52), (0.92, 0.84)], g.bg)
    g.circle(0.72, 0.32, 0.1, fill=g.accent)


def picture(g):
    """Image: a framed photo."""
    g.rrect(0.04, 0.12, 0.96, 0.88, 0.08, outline=g.ink, width=0.1)
    g.poly([(0.16, 0.76), (0.4, 0.46), (0.56, 0.64), (0.68, 0.52), (0.84, 0.76)], g.ink)
    g.circle(0.7, 0.34, 0.08, fill=g.accent)


def letter_t(g):
    g.line([(0.12, 0.14), (0.88, 0.14)], 0.16, caps=False)
    g.line([(0.5, 0.14), (0.5, 0.9)], 0.18, caps=False)
    g.line([(0.34, 0.9), (0.66, 0.9)], 0.1, g.accent, caps=False)


def folder(g):
    g.poly([(0.04, 0.16), (0.38, 0.16), (0.48, 0.28), (0.96, 0.28), (0.96, 0.88), (0.04, 0.88)])
    g.poly([(0.04, 0.42), (0.96, 0.42), (0.96, 0.88), (0.04, 0.88)], g.accent)


def printer(g):
    g.rrect(0.24, 0.04, 0.76, 0.36, 0.04, fill=g.bg, outline=g.ink, width=0.09)
    g.rrect(0.02, 0.3, 0.98, 0.74, 0.1, fill=g.ink)
    g.circle(0.82, 0.44, 0.05, fill=g.accent)
    g.rrect(0.24, 0.58, 0.76, 0.98, 0.04, fill=g.bg, outline=g.ink, width=0.09)
    g.line([(0.34, 0.72), (0.66, 0.72)], 0.06, g.ink, caps=False)
    g.line([(0.34, 0.85), (0.58, 0.85)], 0.06, g.ink, caps=False)


def test_page(g):
    """Print test: a sheet with label outlines and a corner mark."""
    g.rrect(0.14, 0.02, 0.86, 0.98, 0.06, fill=g.ink)
    for y in (0.14, 0.54):
        g.rrect(0.26, y, 0.74, y + 0.32, 0.04, outline=g.bg, width=0.07)
    g.line([(0.26, 0.14), (0.26, 0.3)], 0.08, g.accent, caps=False)
    g.line([(0.26, 0.14), (0.42, 0.14)], 0.08, g.accent, caps=False)


def preview(g):
    g.rrect(0.04, 0.02, 0.66, 0.86, 0.06, fill=g.ink)
    for y in (0.2, 0.36, 0.52):
        g.line([(0.16, y), (0.52, y)], 0.06, g.bg, caps=False)
    g.circle(0.64, 0.62, 0.22, fill=g.bg, outline=g.accent, width=0.1)
    g.line([(0.8, 0.78), (0.97, 0.96)], 0.13, g.accent)


def disc(g):
    g.circle(0.5, 0.5, 0.48, fill=g.ink)
    g.arc(0.5, 0.5, 0.36, 200, 320, 0.12, g.accent)
    g.circle(0.5, 0.5, 0.17, fill=g.bg)
    g.circle(0.5, 0.5, 0.08, fill=g.ink)


def pencil(g):
    g.poly([(0.68, 0.06), (0.94, 0.32), (0.36, 0.9), (0.1, 0.64)])
    g.poly([(0.1, 0.64), (0.36, 0.9), (0.04, 0.96)], g.accent)
    g.line([(0.6, 0.14), (0.86, 0.4)], 0.07, g.bg, caps=False)


def crosshair(g):
    g.circle(0.5, 0.5, 0.34, outline=g.ink, width=0.1)
    g.circle(0.5, 0.5, 0.1, fill=g.accent)
    for a, b in (((0.5, 0.0), (0.5, 0.26)), ((0.5, 0.74), (0.5, 1.0)),
                 ((0.0, 0.5), (0.26, 0.5)), ((0.74, 0.5), (1.0, 0.5))):
        g.line([a, b], 0.09, caps=False)
