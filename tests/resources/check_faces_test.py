#!/usr/bin/python3
"""The build's checks of the button faces on small pictures made here: a
transparent line inside a key's body, look-alike glyphs, a key that does not
stand out from its bar. Run with tools/genpictures on PYTHONPATH."""

import unittest

from PIL import Image, ImageDraw

import check_resources

BODY = (0x35, 0x52, 0x7A)
INK = (255, 255, 255)


def key_opacity(line_at=None):
    """The opaque area of a 21-pixel key: rounded corners cut away, and
    optionally a transparent line across its body."""
    m = Image.new("L", (21, 21), 0)
    ImageDraw.Draw(m).rounded_rectangle([0, 0, 20, 20], radius=4, fill=255)
    if line_at is not None:
        ImageDraw.Draw(m).line([(3, line_at), (17, line_at)], fill=0)
    return m


def glyph(draw):
    img = Image.new("RGB", (21, 21), BODY)
    draw(ImageDraw.Draw(img))
    return img


class FaceHoles(unittest.TestCase):
    def test_an_intact_rounded_key_has_none(self):
        self.assertEqual(check_resources.face_holes(key_opacity()), ([], []))

    def test_a_transparent_line_inside_the_top_edge_is_found(self):
        rows, cols = check_resources.face_holes(key_opacity(line_at=1))
        self.assertEqual(rows, [1])
        self.assertEqual(cols, list(range(3, 18)))

    def test_a_hole_in_the_middle_is_found(self):
        m = key_opacity()
        m.putpixel((10, 10), 0)
        self.assertEqual(check_resources.face_holes(m), ([10], [10]))


class GlyphDifference(unittest.TestCase):
    def difference(self, a, b):
        body = [BODY] * 21
        return check_resources.glyph_difference(glyph(a), glyph(b), body)

    def test_the_same_glyph_does_not_differ(self):
        def square(d):
            d.rectangle([5, 5, 15, 15], outline=INK)
        self.assertEqual(self.difference(square, square), 0.0)

    def test_two_overlapping_sheets_and_a_shifted_copy_are_too_alike(self):
        def sheets(dx):
            def draw(d):
                d.rectangle([3 + dx, 3, 11 + dx, 12], outline=INK)
                d.rectangle([8 + dx, 8, 17 + dx, 17], fill=INK)
            return draw
        self.assertLess(self.difference(sheets(0), sheets(1)),
                        check_resources.GLYPH_DIFFERENCE)

    def test_an_arrow_up_and_an_arrow_down_differ(self):
        def arrow(up):
            def draw(d):
                d.line([(2, 3 if up else 17), (18, 3 if up else 17)], fill=INK, width=2)
                tip, base = (4, 11) if up else (16, 9)
                d.polygon([(10, tip), (5, base), (15, base)], fill=(0xF5, 0xA5, 0x24))
                d.line([(10, base), (10, 17 if up else 3)], fill=(0xF5, 0xA5, 0x24), width=3)
            return draw
        self.assertGreater(self.difference(arrow(True), arrow(False)),
                           check_resources.GLYPH_DIFFERENCE)


class Contrast(unittest.TestCase):
    def test_navy_on_a_navy_bar_is_too_faint(self):
        self.assertLess(check_resources.contrast((0x33, 0x50, 0x7A), (0x2A, 0x44, 0x67)),
                        check_resources.KEY_CONTRAST)

    def test_a_light_key_on_a_navy_bar_stands_out(self):
        self.assertGreater(check_resources.contrast((0xE5, 0xEA, 0xF2), (0x2A, 0x44, 0x67)),
                           check_resources.KEY_CONTRAST)


if __name__ == "__main__":
    unittest.main()
