"""The art kit's promises the generators rely on: the PNG writer turns pictures the right way up, the
shapes cover the pixels they say, and outline and shade never touch a colour that tests count."""

import struct
import unittest
import zlib

import art_kit
from art_kit import CLEAR, Canvas

BODY = art_kit.FORM1 + (255,)
DARK = (10, 10, 10, 255)
GREY = (100, 100, 100, 255)


def drawn(canvas, colour=None):
    return {(x, y) for y in range(canvas.height) for x in range(canvas.width)
            if canvas.opaque(x, y) and (colour is None or canvas.get(x, y) == colour)}


class PngTest(unittest.TestCase):
    def test_rows_run_from_the_top(self):
        c = Canvas(2, 2)
        c.set(0, 0, (1, 2, 3, 255))                       # bottom left
        data = c.png()
        self.assertEqual(data[:8], b"\x89PNG\r\n\x1a\n")
        width, height, depth, kind = struct.unpack(">IIBB", data[16:26])
        self.assertEqual((width, height, depth, kind), (2, 2, 8, 6))
        start = data.index(b"IDAT") + 4
        length = struct.unpack(">I", data[start - 8:start - 4])[0]
        raw = zlib.decompress(data[start:start + length])
        rows = [raw[i * 9 + 1:(i + 1) * 9] for i in range(2)]   # a filter byte, then two RGBA pixels
        self.assertEqual(rows[0], bytes(8))
        self.assertEqual(rows[1], bytes((1, 2, 3, 255)) + bytes(4))


class ShapeTest(unittest.TestCase):
    def test_shapes_cover_what_they_say(self):
        # name | drawing | pixels drawn
        cases = [
            ("rectangle clipped at the edge", lambda c: c.rect(6, 6, 4, 4, GREY), {(6, 6), (7, 6), (6, 7), (7, 7)}),
            ("line with both ends", lambda c: c.line(0, 0, 3, 3, GREY), {(0, 0), (1, 1), (2, 2), (3, 3)}),
            ("line backwards", lambda c: c.line(3, 0, 0, 0, GREY), {(0, 0), (1, 0), (2, 0), (3, 0)}),
            # Centres on the diagonal count in, as a slope tile fills its surface row.
            ("triangle up to its diagonal", lambda c: c.polygon([(0, 0), (3, 0), (3, 3)], GREY),
             {(0, 0), (1, 0), (2, 0), (1, 1), (2, 1), (2, 2)}),
        ]
        for name, draw, expected in cases:
            with self.subTest(name):
                c = Canvas(8, 8)
                draw(c)
                self.assertEqual(drawn(c), expected)

    def test_round_shapes_are_symmetric_and_clear_their_corners(self):
        for name, draw in [("ellipse", lambda c: c.ellipse(5, 4, 5, 4, GREY)),
                           ("rounded rectangle", lambda c: c.rounded_rect(0, 0, 10, 8, 3, GREY))]:
            with self.subTest(name):
                c = Canvas(10, 8)
                draw(c)
                pixels = drawn(c)
                self.assertEqual(pixels, {(9 - x, y) for x, y in pixels})
                self.assertEqual(pixels, {(x, 7 - y) for x, y in pixels})
                self.assertNotIn((0, 0), pixels)
                self.assertIn((5, 4), pixels)
                self.assertIn((0, 4), pixels)


class OutlineAndShadeTest(unittest.TestCase):
    def test_outline_goes_round_the_body_without_covering_it(self):
        c = Canvas(6, 6)
        c.rect(2, 2, 2, 2, BODY)
        c.outline(DARK)
        self.assertEqual(drawn(c, BODY), {(2, 2), (3, 2), (2, 3), (3, 3)})
        self.assertEqual(len(drawn(c, DARK)), 8)           # the four sides, not the diagonal corners
        self.assertEqual(c.get(1, 1), CLEAR)

    def test_shade_lights_the_top_and_darkens_the_bottom_but_never_a_counted_colour(self):
        c = Canvas(4, 4)
        c.rect(0, 0, 2, 4, GREY)
        c.rect(2, 0, 2, 4, BODY)
        c.shade((200, 200, 200), DARK)
        for x in (0, 1):
            self.assertEqual(c.get(x, 3)[:3], (200, 200, 200))
            self.assertEqual(c.get(x, 0), DARK)
            self.assertEqual(c.get(x, 1), GREY)
        self.assertEqual(drawn(c, BODY), {(x, y) for x in (2, 3) for y in range(4)})


class NoiseTest(unittest.TestCase):
    def test_the_same_seed_gives_the_same_values_in_range(self):
        a, b = art_kit.Noise(5), art_kit.Noise(5)
        values = [a() for _ in range(200)]
        self.assertEqual(values, [b() for _ in range(200)])
        self.assertTrue(all(-1.0 <= v < 1.0 for v in values))
        self.assertNotEqual(values, [art_kit.Noise(6)() for _ in range(200)])
        self.assertEqual(art_kit.hash_noise(3, 4, 1), art_kit.hash_noise(3, 4, 1))
        self.assertTrue(all(0.0 <= art_kit.hash_noise(x, y, 2) < 1.0 for x in range(16) for y in range(16)))


class PaletteTest(unittest.TestCase):
    def test_the_screens_palette_stays_clear_of_every_counted_colour(self):
        # A screenshot finds the hero (and the other counted things) by an exact colour: a menu drawn in
        # one of them would be taken for him.
        for name, colour in art_kit.UI_PALETTE.items():
            with self.subTest(name):
                self.assertFalse(art_kit.is_exact(colour), colour)
        rgbs = [c[:3] for c in art_kit.UI_PALETTE.values()]
        self.assertEqual(len(set(rgbs)), len(rgbs), "each role a colour of its own")


if __name__ == "__main__":
    unittest.main()
