"""The scalable twin of raster.Layer: the same drawing calls written as SVG.

Only the calls the desktop icons make are here. Each draws what the raster
call draws: a circle's outline and an arc's band lie inside their radius, as
Pillow draws them, and arcs end in round caps.
"""

import math


def _num(v):
    text = "%.3f" % v
    return text.rstrip("0").rstrip(".") if "." in text else text


def _paint(colour):
    """SVG paint and opacity of an RGB or RGBA colour."""
    rgb = "#%02x%02x%02x" % tuple(colour[:3])
    alpha = colour[3] / 255.0 if len(colour) == 4 else 1.0
    return rgb, alpha


class SvgLayer:
    """A drawing of w x h units; coordinates and angles as raster.Layer takes
    them (degrees clockwise from east, y down).

    A raster layer writes a colour with its alpha in place of what lies
    beneath: a translucent stroke leaves the layer translucent there. So does
    this one, by masking what came before out of the stroke's shape."""

    def __init__(self, w, h):
        self.w, self.h = w, h
        self.items = []
        self.masks = []

    def _add(self, shape, paint):
        """shape(attributes) is the element; paint is (kind, colour, width, cap)."""
        kind, colour, width, cap = paint
        rgb, alpha = _paint(colour)
        if alpha < 1:
            self._mask_out(shape(_attributes(kind, "#000", 1.0, width, cap)))
        self.items.append(shape(_attributes(kind, rgb, alpha, width, cap)))

    def _mask_out(self, element):
        """Hides everything drawn so far where element (drawn black) covers it."""
        name = "cut%d" % (len(self.masks) + 1)
        w, h = _num(self.w), _num(self.h)
        self.masks.append('<mask id="%s" maskUnits="userSpaceOnUse" x="0" y="0" width="%s" '
                          'height="%s"><rect width="%s" height="%s" fill="#fff"/>%s</mask>' %
                          (name, w, h, w, h, element))
        self.items = ['<g mask="url(#%s)">' % name] + ["  " + i for i in self.items] + ["</g>"]

    def circle(self, cx, cy, r, fill=None, outline=None, width=1.0):
        def disc(radius):
            return lambda a: '<circle cx="%s" cy="%s" r="%s" %s/>' % (
                _num(cx), _num(cy), _num(radius), a)
        if fill:
            self._add(disc(r), ("fill", fill, 0, None))
        if outline:
            self._add(disc(r - width / 2), ("stroke", outline, width, None))

    def arc(self, cx, cy, r, start, end, fill, width=1.0):
        mid = r - width / 2

        def at(a):
            return (cx + mid * math.cos(math.radians(a)), cy + mid * math.sin(math.radians(a)))

        (x0, y0), (x1, y1) = at(start), at(end)
        large = 1 if (end - start) % 360 > 180 else 0
        d = "M%s %sA%s %s 0 %d 1 %s %s" % (_num(x0), _num(y0), _num(mid), _num(mid), large,
                                           _num(x1), _num(y1))
        self._add(lambda a: '<path d="%s" %s/>' % (d, a), ("stroke", fill, width, "round"))

    def polygon(self, points, fill, outline=None, width=1.0):
        pts = _points(points)

        def shape(a):
            return '<polygon points="%s" %s/>' % (pts, a)

        self._add(shape, ("fill", fill, 0, None))
        if outline:
            self._add(shape, ("stroke", outline, width, "round"))

    def line(self, points, fill, width=1.0, round_caps=True):
        pts = _points(points)
        self._add(lambda a: '<polyline points="%s" %s/>' % (pts, a),
                  ("stroke", fill, width, "round" if round_caps else "butt"))

    def cut_hole(self, cx, cy, r):
        """Leaves a see-through circle in everything drawn so far."""
        self._mask_out('<circle cx="%s" cy="%s" r="%s" fill="#000"/>' % (_num(cx), _num(cy),
                                                                         _num(r)))

    def svg(self):
        w, h = _num(self.w), _num(self.h)
        lines = ['<?xml version="1.0" encoding="UTF-8"?>',
                 '<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" '
                 'viewBox="0 0 %s %s">' % (w, h, w, h)]
        if self.masks:
            lines += ["  <defs>"] + ["    " + m for m in self.masks] + ["  </defs>"]
        return "\n".join(lines + ["  " + i for i in self.items] + ["</svg>"]) + "\n"


def _points(points):
    return " ".join("%s,%s" % (_num(x), _num(y)) for x, y in points)


def _attributes(kind, rgb, alpha, width, cap):
    if kind == "fill":
        out = 'fill="%s"' % rgb
        return out + (' fill-opacity="%s"' % _num(alpha) if alpha < 1 else "")
    out = 'fill="none" stroke="%s" stroke-width="%s"' % (rgb, _num(width))
    if alpha < 1:
        out += ' stroke-opacity="%s"' % _num(alpha)
    if cap:
        out += ' stroke-linecap="%s" stroke-linejoin="round"' % cap
    return out
