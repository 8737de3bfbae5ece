#!/usr/bin/python3
"""Draws every embedded picture of the program.

    genpictures.py --layouts printing/PageLayoutData.inc --out DIR
        writes DIR/imagenes/... (the pictures of the six resource sets)
        and DIR/imagenes/..._2x (their twins for HiDPI screens, set "sharp")
    genpictures.py --icons DIR
        writes DIR/zdicon16.png, zdicon32.png, zdicon48.png
    genpictures.py --sharp-catalogue FILE
        writes the catalogue of the twins (resources/Sharp.xrc)
    genpictures.py --desktop-icons DIR --app-icon NAME --type-icon NAME
        writes the icons of the program and of its label files for the
        desktop's icon theme: DIR/<n>x<n>/apps/NAME.png,
        DIR/<n>x<n>/mimetypes/NAME.png and both as DIR/scalable/.../NAME.svg

The output is the same, byte for byte, on every run.
"""

import argparse
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image  # noqa: E402

import brand  # noqa: E402
import faces  # noqa: E402
import layouts  # noqa: E402
import manifest  # noqa: E402
import raster  # noqa: E402
import scenes  # noqa: E402
import shapes  # noqa: E402
import surfaces  # noqa: E402

DATA_FOLDER = "imagenes"


class Painter:
    """Makes the bytes of each catalogued picture from its art key."""

    def __init__(self, layout_rows):
        self.layouts = layout_rows
        self.shapes = shapes.template_shapes(layouts.label_sizes(layout_rows))
        shapes.set_shapes(self.shapes)
        self._scenes = {}
        self._masks = {}

    def scene(self, which):
        if which not in self._scenes:
            # A photograph of its own pixels, whatever density its thumbnail has.
            with raster.drawn_at(1):
                self._scenes[which] = scenes.dome() if which == "cd" else scenes.colonnade()
        return self._scenes[which]

    def label_mask(self, t, n, w, h):
        key = (t, n)
        if key not in self._masks:
            self._masks[key] = shapes.mask(self.shapes[key], w, h)
        return self._masks[key]

    def paint(self, pic):
        kind, _, arg = pic.art.partition(":")
        return getattr(self, "_" + kind)(pic, arg)

    # -- resources --
    def _logo(self, pic, arg):
        return raster.gif_bytes(brand.logo())

    def _splash(self, pic, arg):
        return raster.png_bytes(brand.splash())

    def _header(self, pic, mode):
        return raster.gif_bytes(surfaces.header(mode), matte=faces.LIGHT, transparent=True,
                                threshold=8)

    def _page(self, pic, mode):
        return raster.jpeg_bytes(surfaces.page(mode))

    def _bar(self, pic, arg):
        return raster.gif_bytes(surfaces.bar(pic.width, pic.height))

    def _status(self, pic, arg):
        return raster.gif_bytes(surfaces.status(pic.width, pic.height))

    def _canvas(self, pic, arg):
        return raster.gif_bytes(surfaces.canvas(), dither=True)

    def _printview(self, pic, arg):
        return raster.gif_bytes(surfaces.printview(), dither=True)

    def _calpanel(self, pic, arg):
        return raster.gif_bytes(surfaces.calpanel())

    def _pagpanel(self, pic, arg):
        return raster.gif_bytes(surfaces.pagpanel(), dither=True)

    def _dialog(self, pic, arg):
        return raster.jpeg_bytes(surfaces.dialog())

    def _face(self, pic, arg):
        key, state = arg.split(":")
        img, matte = faces.face(key, state, pic.width, pic.height)
        return raster.gif_bytes(img, matte=matte, transparent=True)

    # -- label templates --
    def _preview(self, pic, arg):
        t, n = map(int, arg.split(":"))
        img = shapes.preview(t, n, self.shapes[(t, n)])
        return raster.gif_bytes(img, matte=surfaces.PREVIEW_CARD, transparent=True)

    def _mask(self, pic, arg):
        t, n = map(int, arg.split(":"))
        m = self.label_mask(t, n, pic.width, pic.height)
        index = m.point(lambda v: 1 if v else 0)
        if pic.transparent:
            # Four entries: black, white, a grey for anti-aliased tools, and a
            # transparent entry that no pixel uses.
            return raster.gif_indexed(index, [(0, 0, 0), (255, 255, 255), (128, 128, 128),
                                              (0, 128, 0)], transparency=3)
        return raster.gif_indexed(index, [(0, 0, 0), (255, 255, 255)])

    def _region(self, pic, arg):
        t, n = map(int, arg.split(":"))
        m = self.label_mask(t, n, pic.width, pic.height)
        return raster.gif_bytes(shapes.region(self.shapes[(t, n)], pic.width, pic.height, m))

    # -- galleries --
    def _scene(self, pic, which):
        return raster.jpeg_bytes(self.scene(which))

    def _thumb(self, pic, which):
        img = self.scene(which)
        w, h = pic.width, pic.height
        # Crop to the thumbnail's aspect before scaling, so nothing is squeezed.
        src_w, src_h = img.size
        if src_w * h > src_h * w:
            cw = src_h * w // h
            img = img.crop(((src_w - cw) // 2, 0, (src_w - cw) // 2 + cw, src_h))
        return raster.gif_bytes(img.resize(raster.dev((w, h)), Image.LANCZOS), dither=True)

    def _generic(self, pic, which):
        with raster.drawn_at(1):
            img = scenes.arch() if which == "1" else scenes.temple()
        return raster.gif_bytes(img.resize(raster.dev((pic.width, pic.height)), Image.LANCZOS),
                                dither=True)

    # -- page layouts --
    def _pagelayout(self, pic, arg):
        t, n, j = map(int, arg.split(":"))
        rows = layouts.layouts_of(self.layouts, t, n)
        img = shapes.page_layout(rows[j - 1], self.shapes[(t, n)], pic.width)
        return raster.gif_bytes(img, matte=surfaces.PAGE_LIGHT, transparent=True)


def sharp_catalogue():
    """The twins' catalogue, grouped as their originals are."""
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<!-- Written by tools/genpictures/genpictures.py from manifest.py: do not edit. -->',
             '<resource version="2.3.0.1" xmlns="http://www.wxwidgets.org/wxxrc">']
    group = None
    for twin in manifest.TWINS:
        if twin.group != group:
            if group is not None:
                lines.append("")
            group = twin.group
            lines.append("  <!-- %s -->" % group.replace("|", ": "))
        lines.append('  <object class="wxBitmap" name="%s">%s/%s</object>' %
                     (twin.name, DATA_FOLDER, twin.path))
    lines.append("</resource>")
    return "\n".join(lines) + "\n"


def desktop_icons(folder, app_name, type_name):
    drawings = (("apps", app_name, brand.icon, brand.icon_svg),
                ("mimetypes", type_name, brand.label_file_icon, brand.label_file_icon_svg))
    for context, name, draw, draw_svg in drawings:
        for size in manifest.DESKTOP_ICON_SIZES:
            write(os.path.join(folder, "%dx%d" % (size, size), context, name + ".png"),
                  raster.png_bytes(draw(size)))
        write(os.path.join(folder, "scalable", context, name + ".svg"),
              draw_svg().encode("utf-8"))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # Leave an unchanged file alone, so that its time stamp stays.
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--layouts", help="the page-layout table (PageLayoutData.inc)")
    ap.add_argument("--out", help="folder that receives imagenes/")
    ap.add_argument("--icons", help="folder that receives the application icons")
    ap.add_argument("--sharp-catalogue", help="file that receives the twins' catalogue")
    ap.add_argument("--desktop-icons", help="icon theme folder that receives the desktop icons")
    ap.add_argument("--app-icon", help="the application icon's name in the icon theme")
    ap.add_argument("--type-icon", help="the label files' icon name in the icon theme")
    args = ap.parse_args(argv)
    if not (args.out or args.icons or args.sharp_catalogue or args.desktop_icons) or (
            args.out and not args.layouts):
        ap.error("give --layouts and --out, --icons, --sharp-catalogue or --desktop-icons")
    if args.desktop_icons and not (args.app_icon and args.type_icon):
        ap.error("--desktop-icons needs --app-icon and --type-icon")
    if args.sharp_catalogue:
        write(args.sharp_catalogue, sharp_catalogue().encode("utf-8"))
    if args.icons:
        for size in manifest.ICON_SIZES:
            write(os.path.join(args.icons, "zdicon%d.png" % size),
                  raster.png_bytes(brand.icon(size)))
    if args.desktop_icons:
        desktop_icons(args.desktop_icons, args.app_icon, args.type_icon)
    if args.out:
        global _painter
        _painter = Painter(layouts.parse(args.layouts))
        # The same drawings at twice the pixels, made from their 1x rows.
        originals = {p.name: p for p in manifest.PICTURES}
        jobs = [(pic, 1, pic.path) for pic in manifest.PICTURES]
        jobs += [(originals[t.name[:-len(manifest.TWIN_SUFFIX)]], 2, t.path)
                 for t in manifest.TWINS]
        # Every picture is drawn on its own, so the drawing is shared out over
        # a few processes; what each writes depends on its picture alone. The
        # photographs behind the thumbnails are drawn once, before.
        _painter.scene("cd")
        _painter.scene("dvd")
        with multiprocessing.get_context("fork").Pool(WORKERS) as pool:
            for path, data in pool.imap_unordered(_paint_job, jobs, chunksize=4):
                write(os.path.join(args.out, DATA_FOLDER, path), data)
    return 0


WORKERS = min(3, os.cpu_count() or 1)
_painter = None


def _paint_job(job):
    pic, density, path = job
    with raster.drawn_at(density):
        return path, _painter.paint(pic)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
