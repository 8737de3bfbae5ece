"""Appends to a wxrc-generated unit an index of its pictures by resource name.

    index_embedded.py --unit GENERATED --function InitResources

The index names each catalogued wxBitmap with the bytes the unit embeds for
it, so that the program can decode pictures before the resource loader and
the in-memory file system exist (resources/EmbeddedPictures.h). It is read
from the catalogue as wxrc embedded it and from wxrc's own registration
lines, so it always matches what the unit registers.
"""
import argparse
import re
import sys

ADD_FILE = re.compile(r'XRC_ADD_FILE\(wxT\("XRC_resource/([^"]+)"\), (xml_res_file_\d+), '
                      r'xml_res_size_\d+, wxT\("([^"]+)"\)\);')
ARRAY = re.compile(r'static size_t (xml_res_size_\d+) = (\d+);\s*static unsigned char '
                   r'(xml_res_file_\d+)\[\] = \{([^}]*)\};', re.S)
BITMAP = re.compile(r'<object class="wxBitmap" name="([^"]+)">([^<]+)</object>')


def main(argv):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--unit", required=True)
    ap.add_argument("--function", required=True)
    args = ap.parse_args(argv)
    with open(args.unit, encoding="utf-8") as f:
        text = f.read()
    arrays = {m.group(3): (int(m.group(2)), m.group(4)) for m in ARRAY.finditer(text)}
    files = {name: array for name, array, _ in ADD_FILE.findall(text)}
    catalogues = [array for name, array, mime in ADD_FILE.findall(text) if mime == "text/xml"]
    pictures = {}
    for array in catalogues:
        size, body = arrays[array]
        xml = bytes(int(b) for b in body.replace("\n", "").split(",") if b.strip())[:size]
        for name, path in BITMAP.findall(xml.decode("utf-8")):
            if path.strip() in files:
                pictures[name] = files[path.strip()]
    rows = "".join('    {"%s", %s, %d},\n' % (name, pictures[name], arrays[pictures[name]][0])
                   for name in sorted(pictures))
    table = "kEmbeddedPictures_" + args.function
    with open(args.unit, "a", encoding="utf-8") as f:
        f.write("\n// The pictures by resource name (index_embedded.py).\n"
                '#include "resources/EmbeddedPictures.h"\n'
                "static const EmbeddedPicture kPictureIndex[] = {\n%s};\n"
                "extern const EmbeddedPictureSet %s;\n"
                "const EmbeddedPictureSet %s = {kPictureIndex, %d};\n" %
                (rows or '    {"", nullptr, 0},\n', table, table, len(pictures)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
