"""Reads the page-layout table that the printing code compiles
(printing/PageLayoutData.inc), so that the pictures show what prints."""

import re
from collections import namedtuple

Layout = namedtuple(
    "Layout", "type template number name paper_id orientation sheet_w sheet_h paper_w paper_h "
    "count label_w label_h positions")

_TOKEN = re.compile(r'"(?:[^"\\]|\\.)*"|-?\d+|[{}(),]|\S')


def _strip_comments(text):
    return re.sub(r"//[^\n]*", "", text)


def parse(path):
    with open(path, encoding="utf-8") as f:
        text = _strip_comments(f.read())
    layouts = []
    for start in re.finditer(r"\bZD_LAYOUT\s*\(", text):
        depth, i = 1, start.end()
        while depth:
            if i >= len(text):
                raise ValueError("%s: unterminated ZD_LAYOUT" % path)
            depth += {"(": 1, ")": -1}.get(text[i], 0)
            i += 1
        layouts.append(_row(path, text[start.end():i - 1]))
    if not layouts:
        raise ValueError("%s: no ZD_LAYOUT rows" % path)
    return layouts


def _row(path, body):
    tokens = [t for t in _TOKEN.findall(body) if t != ","]
    head, rest = tokens[:13], tokens[13:]
    if len(head) != 13 or not head[3].startswith('"'):
        raise ValueError("%s: malformed row %r" % (path, body[:60]))
    nums = [int(t) for t in head[:3]] + [int(t) for t in head[4:]]
    positions = []
    while rest:
        if len(rest) < 4 or rest[0] != "{" or rest[3] != "}":
            raise ValueError("%s: malformed positions in %s" % (path, head[3]))
        positions.append((int(rest[1]), int(rest[2])))
        rest = rest[4:]
    layout = Layout(nums[0], nums[1], nums[2], head[3][1:-1], *nums[3:], tuple(positions))
    if len(positions) != layout.count:
        raise ValueError("%s: %s lists %d positions for %d labels" %
                         (path, layout.name, len(positions), layout.count))
    return layout


def label_sizes(layouts):
    """(type, template) -> label size in tenths of a millimetre; every layout of a
    template carries the same label."""
    sizes = {}
    for lay in layouts:
        key = (lay.type, lay.template)
        size = (lay.label_w, lay.label_h)
        if sizes.setdefault(key, size) != size:
            raise ValueError("layouts of type %d template %d disagree on the label size" % key)
    return sizes


def layouts_of(layouts, label_type, template):
    return [lay for lay in layouts if lay.type == label_type and lay.template == template]
