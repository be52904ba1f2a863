#!/usr/bin/python3
"""Draws the sample's pictures and sounds into the content folder that is given."""
import io
import json
import math
import pathlib
import struct
import sys
import wave
import zlib


def png(width, height, pixel):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")


def pitch(x, y):
    x, y = abs(x - 319.5), abs(y - 179.5)

    def to_box(half_width, half_height, middle=0):
        return abs(max(abs(x - middle) - half_width, y - half_height))

    line = min(to_box(300, 165), to_box(40, 85, 260), abs(math.hypot(x, y) - 50), max(x, y - 165))
    grass = (30, 104, 52) if x // 40 % 2 else (35, 116, 58)
    chalk = max(0, min(1, 1.5 - line)) * 0.55
    return [round(channel + (255 - channel) * chalk) for channel in grass] + [255]


def rounded_plate(x, y):
    outside = math.hypot(max(abs(x - 23.5) - 9.5, 0), max(abs(y - 23.5) - 9.5, 0)) - 14
    return 255, 255, 255, round(255 * max(0, min(1, 0.5 - outside)))


def wav(pitches, seconds_each):
    rate = 22050
    times = [i / rate for i in range(round(seconds_each * rate))]
    samples = [
        round(12000 * math.sin(2 * math.pi * hertz * t) * min(1, t * 200) * (1 - t / seconds_each) ** 2)
        for hertz in pitches
        for t in times
    ]
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as file:
        file.setparams((1, 2, rate, 0, "NONE", ""))
        file.writeframes(struct.pack(f"<{len(samples)}h", *samples))
    return buffer.getvalue()


FILES = {
    "bundled/Game/UI/Art/Pitch.png": png(640, 360, pitch),
    "bundled/Game/UI/Art/Plate.png": png(48, 48, rounded_plate),
    "bundled/Game/UI/Art/Plate.png.meta": json.dumps({"sprites": [{"border": [16, 16, 16, 16]}]}).encode(),
    "bundled/Game/Audio/UI/Click.wav": wav([880], 0.08),
    "bundled/Game/Audio/Music/Anthem.wav": wav([262, 330, 392, 523, 392, 330, 349, 294], 0.4),
}

for name, content in FILES.items():
    path = pathlib.Path(sys.argv[1], name)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(content)
