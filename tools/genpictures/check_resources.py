#!/usr/bin/python3
"""Build-time checks of the embedded resource sets.

    check_resources.py --catalogue resources/Resources.xrc --data DIR
        every picture of the catalogue exists below DIR, decodes, and has the
        format, size and transparency of the picture table; the catalogue holds
        exactly the table's pictures of its set, in order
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

from PIL import Image  # noqa: E402

import manifest  # noqa: E402

XRC_NS = "{http://www.wxwidgets.org/wxxrc}"
VERSION = "2.3.0.1"
FORMATS = {"GIF": "GIF", "JPEG": "JPEG", "PNG": "PNG"}


def check_catalogue(path, data_dir):
    faults = []
    base = os.path.basename(path)
    sets = [s for s, xrc, _ in manifest.SETS if xrc == base]
    if not sets:
        return ["%s: not one of the six catalogues" % base]
    expected = [p for p in manifest.PICTURES if p.set == sets[0]]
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
