#!/usr/bin/python3
"""Build-time checks of the embedded resource sets.

    check_resources.py --catalogue resources/Resources.xrc --data DIR
        (or another catalogue, the twins' Sharp.xrc too): every picture of the
        catalogue exists below DIR, decodes, and has the
        format, size and transparency of the picture table; the catalogue holds
        exactly the table's pictures of its set, in order; button faces have no
        transparent hole in their body, the glyphs of one bar tell apart, and
        keys stand out from the bar they sit on
    check_resources.py --embedded GENERATED.cpp
        the resource compiler embedded no file empty (it does so, and still
        succeeds, for a file it could not read)

Exits with status 1 and a message per fault.
"""

import argparse
import os
import re
import sys
import xml.etree.ElementTree as ET

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from PIL import Image, ImageFilter, ImageStat  # noqa: E402

import manifest  # noqa: E402

XRC_NS = "{http://www.wxwidgets.org/wxxrc}"
VERSION = "2.3.0.1"
FORMATS = {"GIF": "GIF", "JPEG": "JPEG", "PNG": "PNG"}


def check_catalogue(path, data_dir):
    faults = []
    base = os.path.basename(path)
    sets = [s for s, xrc, _ in manifest.SETS + [manifest.SHARP_SET] if xrc == base]
    if not sets:
        return ["%s: not one of the catalogues" % base]
    expected = [p for p in manifest.PICTURES + manifest.TWINS if p.set == sets[0]]
    try:
        root = ET.parse(path).getroot()
    except ET.ParseError as e:
        return ["%s: %s" % (base, e)]
    if root.tag != XRC_NS + "resource" or root.get("version") != VERSION:
        faults.append("%s: root must be <resource version=\"%s\"> in the XRC namespace" %
                      (base, VERSION))
    entries = []
    for obj in root:
        if obj.tag != XRC_NS + "object" or obj.get("class") != "wxBitmap":
            faults.append("%s: only wxBitmap objects belong in a catalogue (%s)" % (base, obj.tag))
            continue
        entries.append((obj.get("name"), (obj.text or "").strip()))
    names = [n for n, _ in entries]
    if names != [p.name for p in expected]:
        missing = sorted(set(p.name for p in expected) - set(names))
        extra = sorted(set(names) - set(p.name for p in expected))
        faults.append("%s: catalogue and picture table differ (missing %s, extra %s, or order)" %
                      (base, missing or "none", extra or "none"))
    table = {p.name: p for p in expected}
    for name, rel in entries:
        pic = table.get(name)
        if pic is None:
            continue
        if rel != "imagenes/" + pic.path:
            faults.append("%s: %s names %r, the table says %r" %
                          (base, name, rel, "imagenes/" + pic.path))
            continue
        faults += _check_picture(base, pic, os.path.join(data_dir, rel))
    if not faults and sets[0] == "resources":
        faults += check_faces(base, data_dir)
    return faults


def _check_picture(base, pic, path):
    where = "%s: %s (%s)" % (base, pic.name, pic.path)
    if not os.path.isfile(path):
        return ["%s: file missing" % where]
    try:
        with Image.open(path) as im:
            im.load()
            fmt, size, mode, info = im.format, im.size, im.mode, dict(im.info)
    except Exception as e:  # a file the decoders cannot read
        return ["%s: does not decode: %s" % (where, e)]
    faults = []
    if fmt != FORMATS[pic.fmt]:
        faults.append("%s: %s file, expected %s" % (where, fmt, pic.fmt))
    if size != (pic.width, pic.height):
        faults.append("%s: %d x %d, expected %d x %d" % ((where,) + size +
                                                          (pic.width, pic.height)))
    if fmt == "GIF" and ("transparency" in info) != pic.transparent:
        faults.append("%s: transparent colour %s" %
                      (where, "missing" if pic.transparent else "not expected"))
    if fmt == "PNG" and mode != "RGBA":
        faults.append("%s: PNG without alpha channel" % where)
    return faults


# ---- button faces ------------------------------------------------------------

# Two glyphs tell apart at a glance when at least this share of the pixels
# that either of them inks differ between the two faces.
GLYPH_DIFFERENCE = 0.3
# A key's body against the bar behind it: at least this ratio of relative
# luminance (the web's contrast formula; 1 is none, 21 black on white).
KEY_CONTRAST = 3.0
# How far a pixel's channels may stray from the key body and still count as
# body rather than ink.
INK_STEP = 48


def _faces(data_dir):
    """Resource name -> (RGB picture, opaque L mask) of every button face."""
    out = {}
    for pic in manifest.PICTURES:
        if not pic.art.startswith("face:"):
            continue
        with Image.open(os.path.join(data_dir, "imagenes", pic.path)) as im:
            im.load()
            index = im.info.get("transparency")
            opaque = Image.new("L", im.size, 255)
            if index is not None and im.mode == "P":
                opaque.putdata([0 if v == index else 255 for v in im.getdata()])
            out[pic.name] = (im.convert("RGB"), opaque)
    return out


def face_holes(opaque):
    """Rows and columns whose opaque pixels are not one unbroken run: a
    transparent line or hole inside a key's body. Returns (rows, columns)."""
    w, h = opaque.size
    px = opaque.load()

    def broken(cells):
        runs, inside = 0, False
        for v in cells:
            if v and not inside:
                runs += 1
            inside = bool(v)
        return runs > 1

    rows = [y for y in range(h) if broken(px[x, y] for x in range(w))]
    cols = [x for x in range(w) if broken(px[x, y] for y in range(h))]
    return rows, cols


def _body_rows(pictures):
    """The key body's colour per row: the commonest colour of that row over
    the faces of one group (they share the body; their glyphs differ)."""
    w, h = pictures[0].size
    body = []
    for y in range(h):
        counts = {}
        for img in pictures:
            for x in range(2, w - 2):
                c = img.getpixel((x, y))
                counts[c] = counts.get(c, 0) + 1
        body.append(max(counts, key=counts.get))
    return body


def _far(a, b):
    return max(abs(a[i] - b[i]) for i in range(3)) > INK_STEP


def glyph_difference(a, b, body):
    """Share of the pixels inked in either face (off the body colour) whose
    colours differ between the two faces, both slightly blurred, as an eye
    sees a 21-pixel glyph at a glance; 0 for the same glyph."""
    a, b = a.filter(ImageFilter.BoxBlur(1.5)), b.filter(ImageFilter.BoxBlur(1.5))
    w, h = a.size
    inked = differ = 0
    for y in range(h):
        for x in range(2, w - 2):
            pa, pb = a.getpixel((x, y)), b.getpixel((x, y))
            if _far(pa, body[y]) or _far(pb, body[y]):
                inked += 1
                differ += _far(pa, pb)
    return differ / inked if inked else 0.0


def _luminance(rgb):
    def lin(c):
        c /= 255.0
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((_luminance(a), _luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def _mean(img, mask=None):
    stat = ImageStat.Stat(img, mask)
    return tuple(stat.mean[:3])


def check_faces(base, data_dir):
    faults = []
    faces = _faces(data_dir)
    keys = {}
    for group, key, kinds, stem, w, h in manifest.BUTTONS:
        keys[key] = kinds.split()
    for key, kinds in keys.items():
        if key in manifest.CAPTION_KEYS:
            continue
        for kind in kinds:
            name = "IDR_%s%s" % (key, manifest.FACE_SUFFIX[kind])
            rows, cols = face_holes(faces[name][1])
            if rows or cols:
                faults.append("%s: %s has transparent gaps inside its body (rows %s, columns %s)"
                              % (base, name, rows[:6], cols[:6]))
    for group in manifest.GLYPH_GROUPS:
        names = ["IDR_%sBTNUP" % key for key in group]
        pictures = [faces[n][0] for n in names]
        body = _body_rows(pictures)
        for i in range(len(names)):
            for j in range(i + 1, len(names)):
                d = glyph_difference(pictures[i], pictures[j], body)
                if d < GLYPH_DIFFERENCE:
                    faults.append("%s: the glyphs of %s and %s are too alike (%.2f of their "
                                  "pixels differ, at least %.2f wanted)" %
                                  (base, names[i], names[j], d, GLYPH_DIFFERENCE))
    backdrops = {}
    for key, backdrop in manifest.KEY_BACKDROPS.items():
        if backdrop not in backdrops:
            pic = next(p for p in manifest.PICTURES if p.name == backdrop)
            with Image.open(os.path.join(data_dir, "imagenes", pic.path)) as im:
                backdrops[backdrop] = _mean(im.convert("RGB"))
        for kind in keys[key]:
            if kind != "UP":
                continue  # hover and latched faces are lit on purpose
            name = "IDR_%s%s" % (key, manifest.FACE_SUFFIX[kind])
            rgb, opaque = faces[name]
            ratio = contrast(_mean(rgb, opaque), backdrops[backdrop])
            if ratio < KEY_CONTRAST:
                faults.append("%s: %s stands out from %s by %.1f:1 only (at least %.1f:1)" %
                              (base, name, backdrop, ratio, KEY_CONTRAST))
    return faults


def check_embedded(path):
    with open(path, encoding="utf-8", errors="replace") as f:
        text = f.read()
    empty = re.findall(r"xml_res_size_(\d+)\s*=\s*0\s*;", text)
    if empty:
        return ["%s: files embedded empty (indexes %s): a catalogued file could not be read" %
                (os.path.basename(path), ", ".join(empty))]
    return []


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--catalogue")
    ap.add_argument("--data")
    ap.add_argument("--embedded")
    args = ap.parse_args(argv)
    faults = []
    if args.catalogue:
        if not args.data:
            ap.error("--catalogue needs --data")
        faults += check_catalogue(args.catalogue, args.data)
    if args.embedded:
        faults += check_embedded(args.embedded)
    if not (args.catalogue or args.embedded):
        ap.error("nothing to check")
    for fault in faults:
        print("error: " + fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
