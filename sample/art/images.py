"""Pictures made by code, written as PNG."""
import math
import struct
import zlib


def png(width, height, pixel):
    """`pixel(x, y)` gives (r, g, b, a) for each pixel, row 0 at the top."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    return png_rows(width, height, rows)


def png_rows(width, height, rows):
    """`rows` holds each row behind its filter byte, four bytes a pixel."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 6)) + chunk(b"IEND", b"")


class Canvas:
    """A picture to paint on in texture coordinates: u to the right, v upward, as the kit layout gives them."""

    def __init__(self, width, height, colour=(255, 255, 255, 255)):
        self.width, self.height = width, height
        self.pixels = [list(colour) for _ in range(width * height)]

    def fill(self, u0, v0, u1, v1, colour):
        for x, y in self.cells(u0, v0, u1, v1):
            self.pixels[y * self.width + x] = list(colour)

    def cells(self, u0, v0, u1, v1):
        x0, x1 = round(u0 * self.width), round(u1 * self.width)
        y0, y1 = round((1 - v1) * self.height), round((1 - v0) * self.height)
        for y in range(max(0, y0), min(self.height, y1)):
            for x in range(max(0, x0), min(self.width, x1)):
                yield x, y

    def text(self, text, u0, v0, u1, v1, colour, weight=1.0):
        """Block letters of GLYPHS, fitted into the rectangle and centred in it; a `weight` above 1 thickens the
        strokes, so that they still read from afar."""
        columns = len(text) * 6 - 1
        scale = min((u1 - u0) / columns, (v1 - v0) / 7)
        left = (u0 + u1) / 2 - columns * scale / 2
        top = (v0 + v1) / 2 + 7 * scale / 2
        for index, letter in enumerate(text):
            for row, bits in enumerate(GLYPHS[letter]):
                for column in range(5):
                    if bits >> (4 - column) & 1:
                        u = left + (index * 6 + column) * scale
                        v = top - (row + 1) * scale
                        grow = scale * (weight - 1) / 2
                        self.fill(u - grow, v - grow, u + scale + grow, v + scale + grow, colour)

    def png(self):
        rows = bytearray()
        for y in range(self.height):
            rows.append(0)
            for pixel in self.pixels[y * self.width:(y + 1) * self.width]:
                rows.extend(pixel)
        return png_rows(self.width, self.height, bytes(rows))


# Five columns by seven rows, the top row first.
GLYPHS = {
    "0": (14, 17, 19, 21, 25, 17, 14), "1": (4, 12, 4, 4, 4, 4, 14), "2": (14, 17, 1, 2, 4, 8, 31),
    "3": (30, 1, 1, 14, 1, 1, 30), "4": (2, 6, 10, 18, 31, 2, 2), "5": (31, 16, 30, 1, 1, 17, 14),
    "6": (6, 8, 16, 30, 17, 17, 14), "7": (31, 1, 2, 4, 8, 8, 8), "8": (14, 17, 17, 14, 17, 17, 14),
    "9": (14, 17, 17, 15, 1, 2, 12), "Q": (14, 17, 17, 17, 21, 18, 13), "U": (17, 17, 17, 17, 17, 17, 14),
    "A": (14, 17, 17, 31, 17, 17, 17), "R": (30, 17, 17, 30, 20, 18, 17), "I": (14, 4, 4, 4, 4, 4, 14),
    "X": (17, 17, 10, 4, 10, 17, 17), "C": (14, 17, 16, 16, 16, 17, 14), "O": (14, 17, 17, 17, 17, 17, 14),
    "V": (17, 17, 17, 17, 17, 10, 4), "N": (17, 25, 21, 19, 17, 17, 17), "E": (31, 16, 16, 30, 16, 16, 31),
    "B": (30, 17, 17, 30, 17, 17, 30), "P": (30, 17, 17, 30, 16, 16, 16), "K": (17, 18, 20, 24, 20, 18, 17),
    "T": (31, 4, 4, 4, 4, 4, 4), "L": (16, 16, 16, 16, 16, 16, 31), "S": (15, 16, 16, 14, 1, 1, 30),
    "M": (17, 27, 21, 21, 17, 17, 17), "D": (28, 18, 17, 17, 17, 18, 28), " ": (0, 0, 0, 0, 0, 0, 0),
}


def soft_disc(size, darkness=200):
    """A dark round spot that fades out to the edge: the blob under a figure or the ball."""
    def pixel(x, y):
        r = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        alpha = max(0.0, 1 - r) ** 1.5
        return 0, 0, 0, round(darkness * alpha)

    return png(size, size, pixel)


def noise(x, y, seed=0):
    """A repeatable value in [0, 1) for a pixel."""
    n = (x * 374761393 + y * 668265263 + seed * 2147483647) & 0xFFFFFFFF
    n = (n ^ (n >> 13)) * 1274126177 & 0xFFFFFFFF
    return ((n ^ (n >> 16)) & 0xFFFF) / 65536
