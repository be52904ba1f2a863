#!/usr/bin/python3
"""Writes the fuzz targets' seeds into corpus/: tests/fuzz/make_seeds.py BUILD [MAKER...] (a release build, for the
sample's art; the makers by name, such as gltf, or all).

The seeds are kept in the tree; this shows how they were made, and leaves the inputs that found faults alone. It needs
flatc, openssl, sox, fontTools, and clang-19 with libjpeg's headers. The Ogg file differs from run to run."""
import base64
import gzip
import io
import json
import pathlib
import struct
import subprocess
import sys
import tempfile
import zipfile
import zlib

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parent.parent
CORPUS = HERE / "corpus"
SAMPLE = ROOT / "sample"
ART = pathlib.Path(sys.argv[1]) / "sample_art" if len(sys.argv) > 1 else None

# The fuzz target's own key and token (http_body.cpp).
CIPHER_KEY = b"0123456789abcdef"
TOKEN = b"fuzz-token"


def put(target, name, data):
    folder = CORPUS / target
    folder.mkdir(parents=True, exist_ok=True)
    (folder / name).write_bytes(data)


def frame(kind, payload):
    return struct.pack("<II", len(payload), kind) + payload


def zipped(entries, method):
    out = io.BytesIO()
    with zipfile.ZipFile(out, "w") as archive:
        for name, data in entries:
            archive.writestr(zipfile.ZipInfo(name, (2020, 1, 1, 0, 0, 0)), data, compress_type=method)
    return out.getvalue()


def zips():
    inner = zipped([("inner.txt", b"hello")], zipfile.ZIP_STORED)
    put("zip", "stored_nested.zip", zipped([("a.txt", b"stored"), ("dir/", b""), ("inner.zip", inner)], zipfile.ZIP_STORED))
    put("zip", "deflated.zip", zipped([("assets/spt/main.lua", b"print('hi')\n" * 20), ("b.bin", bytes(range(256)))],
                                      zipfile.ZIP_DEFLATED))


def tcp_frames():
    text = "h\u00e9llo".encode()
    payload = (struct.pack("<i", 7) + struct.pack("<i", len(text)) + text + struct.pack("<i", 4) +
               struct.pack(">f", 1.5) + struct.pack("<q", -2))
    put("tcp_frames", "two_frames", b"\x03" + frame(1, b'{"cmd":"login"}') + frame(10001, payload))
    put("tcp_frames", "split_header", b"\x00" + frame(10002, b"\x04\x00\x00\x00abcd"))


def encrypted(plain, sequence):
    vector = bytes((TOKEN[i] if i < len(TOKEN) else 0) ^ ((sequence >> (4 * i)) & 0xFF) for i in range(16))
    return subprocess.run(["openssl", "enc", "-aes-128-cbc", "-K", CIPHER_KEY.hex(), "-iv", vector.hex()],
                          input=plain, capture_output=True, check=True).stdout


def http_bodies():
    body = json.dumps({"code": 0, "msg": "ok", "data": [1, 2.5, "\u00e9"]}).encode()
    put("http_body", "plain", b"\x00\x00" + body)
    put("http_body", "gzip", b"\x01\x00" + gzip.compress(body, mtime=0))
    put("http_body", "encrypted", b"\x02\x05" + base64.b64encode(encrypted(body, 5)))
    put("http_body", "gzip_encrypted", b"\x03\x09" + gzip.compress(base64.b64encode(encrypted(body, 9)), mtime=0))


def jsons():
    texts = {
        "object": b'{"a": [1, -2.5e3, true, false, null], "b": {"c": "\\u00e9\\n"}, "d": 12345678901234}',
        "nested": b"[[[[{}]]], [], \"x\"]",
        "language_pack": (SAMPLE / "bundled/Game/Config/languagePack.json").read_bytes()[:2048],
    }
    for target in ("host_json", "menu_json", "match_json"):
        for name, text in texts.items():
            put(target, name, text)


def update_lists():
    put("update_lists", "index", b"\x00Assets/QuarrixRes/ui/a.prefab|a|ui.ab,base.ab|120|GameObject\n"
        b"Assets/QuarrixRes/distribute/lang_en/t.png|?|tex.ab|5|Texture2D,Sprite\r\nbad\n")
    put("update_lists", "versions", b"\x01" + (SAMPLE / "builtin/res/version.txt").read_bytes() + b"\nspt|12\nx|y\n")
    put("update_lists", "ondemand", b"\x02g|forced|in.ab|1|1\nvideo|video|intro.mp4|3|2048\ng|select|../up.ab|1|1\n")
    put("update_lists", "message", b"\x03a|b|c\nd,e;f")


def content():
    put("scene", "boot", b"\x07" + (SAMPLE / "assets/boot.vantel").read_bytes())
    put("scene", "tab", b"\x00" + (SAMPLE / "bundled/Game/UI/Squad/Tab.prefab").read_bytes())
    put("scene", "material", b"\x02" + (SAMPLE / "bundled/Game/ClothMaker/Materials/Cloth_NormalTime.mat").read_bytes())
    if ART:
        models = ART / "bundled/Game/Models"
        put("scene", "clip", b"\x04" + (models / "DeadBallTime/Flag/Clips/flag@Idle.anim").read_bytes())
        put("scene", "controller", b"\x05" + (models / "DeadBallTime/Board/DeadBallTimeBoard.controller").read_bytes())
        put("gltf", "blob.glb", b"\x00" + (models / "Players/Shadow/NightBlob.glb").read_bytes())
        put("picture", "raindrop.png", (models / "Scene/Effect/Rain/Textures/RainDrop.png").read_bytes())
        # The sample's ball texture is a PNG under that name; the JPEG seeds come from jpegs().
        put("picture", "ball.jpg", (models / "Ball/Textures/soccer_on.jpg").read_bytes())
        put("sound", "click.wav", b"\x00" + (ART / "bundled/Game/Audio/UI/Click.wav").read_bytes())
        rain = models / "Scene/Effect/Rain"
        inside = "Assets/QuarrixRes/Game/Models/Scene/Effect/Rain/"
        put("bundle", "rain.zip", zipped([(inside + "RainScreen.prefab", (rain / "RainScreen.prefab").read_bytes()),
                                         (inside + "Materials/RainDrop.mat", (rain / "Materials/RainDrop.mat").read_bytes()),
                                         (inside + "Textures/RainDrop.png", (rain / "Textures/RainDrop.png").read_bytes()),
                                         (inside + "Textures/RainDrop.png.meta", b'{"repeats": true}')],
                                        zipfile.ZIP_DEFLATED))


def triangle():
    points = struct.pack("<9f", 0, 0, 0, 1, 0, 0, 0, 1, 0)
    indices = struct.pack("<3H", 0, 1, 2) + b"\0\0"
    data = points + indices
    return {
        "asset": {"version": "2.0"},
        "scenes": [{"nodes": [0]}],
        "nodes": [{"name": "Triangle", "mesh": 0, "translation": [0, 1, 0]}],
        "meshes": [{"primitives": [{"attributes": {"POSITION": 0}, "indices": 1, "material": 0}]}],
        "materials": [{"name": "Flat", "pbrMetallicRoughness": {"baseColorFactor": [1, 0.5, 0, 1]}}],
        "buffers": [{"byteLength": len(data),
                     "uri": "data:application/octet-stream;base64," + base64.b64encode(data).decode()}],
        "bufferViews": [{"buffer": 0, "byteOffset": 0, "byteLength": 36}, {"buffer": 0, "byteOffset": 36, "byteLength": 6}],
        "accessors": [{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3", "min": [0, 0, 0],
                       "max": [1, 1, 0]},
                      {"bufferView": 1, "componentType": 5123, "count": 3, "type": "SCALAR"}],
    }


def png(width, height, pixel):
    """A truecolour PNG with alpha, whose pixel(x, y) gives four bytes."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b""))


class Model:
    """A glTF document under construction, with one buffer that its views share."""

    def __init__(self):
        self.data = bytearray()
        self.json = {"asset": {"version": "2.0"}, "scene": 0, "scenes": [{"nodes": []}], "nodes": [],
                     "buffers": [], "bufferViews": [], "accessors": []}

    def view(self, data, stride=None):
        while len(self.data) % 4:
            self.data.append(0)
        view = {"buffer": 0, "byteOffset": len(self.data), "byteLength": len(data)}
        if stride:
            view["byteStride"] = stride
        self.data += data
        self.json["bufferViews"].append(view)
        return len(self.json["bufferViews"]) - 1

    def accessor(self, form, kind, values, width, **more):
        data = struct.pack(f"<{len(values)}{form}", *values)
        component = {"f": 5126, "H": 5123, "B": 5121, "I": 5125, "h": 5122, "b": 5120}[form]
        accessor = {"bufferView": self.view(data), "componentType": component, "count": len(values) // width,
                    "type": kind, **more}
        if form == "f" and kind in ("VEC3", "SCALAR"):
            accessor["min"] = [min(values[i::width]) for i in range(width)]
            accessor["max"] = [max(values[i::width]) for i in range(width)]
        self.json["accessors"].append(accessor)
        return len(self.json["accessors"]) - 1

    def node(self, node, root=True):
        self.json["nodes"].append(node)
        if root:
            self.json["scenes"][0]["nodes"].append(len(self.json["nodes"]) - 1)
        return len(self.json["nodes"]) - 1

    def square(self, **attributes):
        positions = self.accessor("f", "VEC3", [0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0], 3)
        uvs = self.accessor("f", "VEC2", [0, 1, 1, 1, 1, 0, 0, 0], 2)
        corners = self.accessor("H", "SCALAR", [0, 1, 2, 0, 2, 3], 1)
        return {"attributes": {"POSITION": positions, "TEXCOORD_0": uvs, **attributes}, "indices": corners}

    def text(self):
        """The document with its buffer inside as base64."""
        document = dict(self.json, buffers=[{"byteLength": len(self.data), "uri": "data:application/octet-stream;"
                                             "base64," + base64.b64encode(self.data).decode()}])
        return json.dumps(document).encode()

    def binary(self):
        """The document and its buffer as a binary model."""
        document = json.dumps(dict(self.json, buffers=[{"byteLength": len(self.data)}])).encode()
        document += b" " * (-len(document) % 4)
        data = bytes(self.data) + bytes(-len(self.data) % 4)
        chunks = (struct.pack("<II", len(document), 0x4E4F534A) + document +
                  struct.pack("<II", len(data), 0x004E4942) + data)
        return b"glTF" + struct.pack("<II", 2, 12 + len(chunks)) + chunks


def pictured(embedded_in_buffer):
    """A square with a picture: in a buffer view, or as a data address of its own."""
    model = Model()
    model.json["meshes"] = [{"name": "Square", "primitives": [dict(model.square(), material=0)]}]
    # The picture ends the buffer, so that a view of it one byte longer reaches past.
    picture = png(4, 4, lambda x, y: (x * 60, y * 60, 128, 255))
    image = ({"bufferView": model.view(picture), "mimeType": "image/png"} if embedded_in_buffer else
             {"uri": "data:image/png;base64," + base64.b64encode(picture).decode()})
    model.json.update(images=[image], samplers=[{"magFilter": 9729, "wrapS": 33071}],
                      textures=[{"source": 0, "sampler": 0}],
                      materials=[{"name": "Kit", "pbrMetallicRoughness": {"baseColorTexture": {"index": 0},
                                                                          "baseColorFactor": [1, 1, 1, 1]}}])
    model.node({"name": "Board", "mesh": 0, "rotation": [0, 0.7071068, 0, 0.7071068]})
    return model


def skinned():
    """Two squares up a hip and a knee, with an animation of both kinds of keys and a matrix node."""
    model = Model()
    hip = model.node({"name": "Hip", "translation": [0, 1, 0], "children": [1]})
    model.node({"name": "Knee", "translation": [0, 1, 0]}, root=False)
    primitive = model.square(JOINTS_0=model.accessor("B", "VEC4", [0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0], 4),
                             WEIGHTS_0=model.accessor("f", "VEC4", [1, 0, 0, 0] * 2 + [0.5, 0.5, 0, 0] * 2, 4),
                             COLOR_0=model.accessor("B", "VEC4", [255, 0, 0, 255] * 4, 4, normalized=True))
    model.json["meshes"] = [{"primitives": [primitive]}]
    binds = model.accessor("f", "MAT4", [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1,
                                         1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -2, 0, 1], 16)
    model.json["skins"] = [{"joints": [0, 1], "inverseBindMatrices": binds, "skeleton": hip}]
    model.node({"name": "Body", "mesh": 0, "skin": 0, "matrix": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1]})
    times = model.accessor("f", "SCALAR", [0, 0.5, 1], 1)
    turns = model.accessor("f", "VEC4", [0, 0, 0, 1, 0.3826834, 0, 0, 0.9238795, 0.7071068, 0, 0, 0.7071068], 4)
    # A cubic spline gives an in-tangent, a value and an out-tangent for each key.
    steps = model.accessor("f", "VEC3", [0, 0, 0, 0, 1, 0, 0, 0, 0] * 3, 3)
    model.json["animations"] = [{"name": "Kick", "samplers": [{"input": times, "output": turns},
                                                              {"input": times, "output": steps,
                                                               "interpolation": "CUBICSPLINE"}],
                                 "channels": [{"sampler": 0, "target": {"node": 1, "path": "rotation"}},
                                              {"sampler": 1, "target": {"node": 0, "path": "translation"}}]}]
    return model


def morphed_and_sparse():
    """A square with a morph target, and positions that a sparse accessor changes."""
    model = Model()
    primitive = model.square()
    base = primitive["attributes"]["POSITION"]
    sparse = dict(model.json["accessors"][base], sparse={
        "count": 1, "indices": {"bufferView": model.view(struct.pack("<H", 2) + b"\0\0"), "componentType": 5123},
        "values": {"bufferView": model.view(struct.pack("<3f", 1, 2, 0))}})
    model.json["accessors"].append(sparse)
    primitive["attributes"]["POSITION"] = len(model.json["accessors"]) - 1
    primitive["targets"] = [{"POSITION": model.accessor("f", "VEC3", [0, 0, 0.5] * 4, 3)}]
    model.json["meshes"] = [{"primitives": [primitive], "weights": [0.5], "extras": {"note": [1, {"a": None}]}}]
    model.node({"mesh": 0, "scale": [2, 2, 2], "extensions": {"EXT_unknown": {"level": {"deeper": [True]}}}})
    model.json["extensionsUsed"] = ["EXT_unknown"]
    return model


def gltf():
    put("gltf", "triangle.gltf", b"\x01" + json.dumps(triangle()).encode())
    for name, make in (("pictured_view", lambda: pictured(True)), ("pictured_address", lambda: pictured(False)),
                       ("skinned", skinned), ("morphed_sparse", morphed_and_sparse)):
        put("gltf", f"{name}.glb", b"\x00" + make().binary())
        put("gltf", f"{name}.gltf", b"\x01" + make().text())
    outside = pictured(False)
    outside.json["images"] = [{"uri": "Textures/kit.png"}]
    put("gltf", "outside_picture.gltf", b"\x01" + outside.text())
    damaged_models()


def damaged_models():
    """Models damaged as outside ones were found to be, which the reader must refuse: a picture's view past the end of
    its buffer, JSON nested five thousand levels deep, an empty buffer, and a clip's key at an endless time."""
    past = pictured(True)
    past.json["bufferViews"][-1]["byteLength"] += 200000
    put("gltf", "damaged_picture_view.glb", b"\x00" + past.binary())
    put("gltf", "damaged_deep.gltf", b'\x01{"asset": {"version": "2.0"}, "extras": ' + b"[" * 5000 + b"]" * 5000 + b"}")
    empty = Model()
    empty.view(bytes(4))
    document = json.dumps(dict(empty.json, buffers=[{"byteLength": 0}])).encode()
    document += b" " * (-len(document) % 4)
    chunks = struct.pack("<II", len(document), 0x4E4F534A) + document + struct.pack("<II", 4, 0x004E4942) + bytes(4)
    put("gltf", "damaged_empty_buffer.glb", b"\x00glTF" + struct.pack("<II", 2, 12 + len(chunks)) + chunks)
    # A clip whose one curve ends at an endless time, which the clip refuses and once took its length from.
    keys = struct.pack("<8f", 0, float("inf"), 0, 0, 0, 1, 0, 0)
    endless = {"asset": {"version": "2.0"}, "scenes": [{"nodes": [0]}], "nodes": [{"name": "Knee"}],
               "animations": [{"name": "Run", "samplers": [{"input": 0, "output": 1}],
                               "channels": [{"sampler": 0, "target": {"node": 0, "path": "translation"}}]}],
               "accessors": [{"bufferView": 0, "componentType": 5126, "count": 2, "type": "SCALAR"},
                             {"bufferView": 0, "byteOffset": 8, "componentType": 5126, "count": 2, "type": "VEC3"}],
               "bufferViews": [{"buffer": 0, "byteLength": len(keys)}], "buffers": [{"byteLength": len(keys)}]}
    document = json.dumps(endless).encode()
    document += b" " * (-len(document) % 4)
    chunks = struct.pack("<II", len(document), 0x4E4F534A) + document + struct.pack("<II", len(keys), 0x004E4942) + keys
    put("gltf", "damaged_endless_key.glb", b"\x00glTF" + struct.pack("<II", 2, 12 + len(chunks)) + chunks)


def sounds():
    with tempfile.TemporaryDirectory() as folder:
        for extension, selector in (("ogg", b"\x02"), ("wav", b"\x00"), ("flac", b"\x00")):
            path = pathlib.Path(folder) / f"tone.{extension}"
            subprocess.run(["sox", "-n", "-r", "8000", "-c", "1", str(path), "synth", "0.05", "sine", "440"], check=True)
            put("sound", f"tone.{extension}", selector + path.read_bytes())
    # MPEG-1 layer III frames of silence, at 128 kbit/s and 44.1 kHz: a header, and side information and data all
    # zero. sox writes no MP3, and the decoder has no coverage of its own to find the format from nothing.
    put("sound", "silence.mp3", b"\x01" + (b"\xff\xfb\x90\x00" + bytes(413)) * 6)


# Writes a small JPEG of a gradient to its output with the system's libjpeg, which the client reads pictures with:
# baseline colour, or progressive grey. The library has no coverage of its own in the fuzz build, so without real
# JPEG seeds the fuzzer would never get past its header.
JPEG_WRITER = r"""
#include <stdio.h>
#include <string.h>
#include <jpeglib.h>
int main(int argc, char** argv) {
    const int grey = argc > 1 && strcmp(argv[1], "grey") == 0, width = 16, height = 8;
    struct jpeg_compress_struct writer;
    struct jpeg_error_mgr errors;
    writer.err = jpeg_std_error(&errors);
    jpeg_create_compress(&writer);
    jpeg_stdio_dest(&writer, stdout);
    writer.image_width = width;
    writer.image_height = height;
    writer.input_components = grey ? 1 : 3;
    writer.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&writer);
    jpeg_set_quality(&writer, 50, TRUE);
    if (grey)
        jpeg_simple_progression(&writer);
    jpeg_start_compress(&writer, TRUE);
    unsigned char row[16 * 3];
    while (writer.next_scanline < writer.image_height) {
        for (int x = 0; x < width * writer.input_components; ++x)
            row[x] = (unsigned char)(x * 5 + writer.next_scanline * 30);
        JSAMPROW rows[] = {row};
        jpeg_write_scanlines(&writer, rows, 1);
    }
    jpeg_finish_compress(&writer);
    jpeg_destroy_compress(&writer);
    return 0;
}
"""


def jpegs():
    with tempfile.TemporaryDirectory() as folder:
        source, program = pathlib.Path(folder) / "write_jpeg.c", pathlib.Path(folder) / "write_jpeg"
        source.write_text(JPEG_WRITER)
        subprocess.run(["clang-19", str(source), "-o", str(program), "-ljpeg"], check=True)
        for name, kind in (("gradient.jpg", "colour"), ("progressive_grey.jpg", "grey")):
            put("picture", name, subprocess.run([str(program), kind], check=True, capture_output=True).stdout)


def with_cff_outlines(font):
    """The same glyphs, metrics and character map as an OpenType font whose outlines are CFF charstrings."""
    from fontTools.fontBuilder import FontBuilder
    from fontTools.pens.t2CharStringPen import T2CharStringPen
    order = font.getGlyphOrder()
    glyphs = font.getGlyphSet()
    outlines = {}
    for name in order:
        pen = T2CharStringPen(glyphs[name].width, glyphs)
        glyphs[name].draw(pen)
        outlines[name] = pen.getCharString()
    builder = FontBuilder(font["head"].unitsPerEm, isTTF=False)
    builder.setupGlyphOrder(order)
    builder.setupCharacterMap(font.getBestCmap())
    builder.setupCFF("SmallCff", {"FullName": "Small CFF"}, outlines, {})
    builder.setupHorizontalMetrics({name: font["hmtx"][name] for name in order})
    builder.setupHorizontalHeader(ascent=font["hhea"].ascent, descent=font["hhea"].descent)
    builder.setupNameTable({"familyName": "Small CFF", "styleName": "Regular"})
    builder.setupOS2(sTypoAscender=font["OS/2"].sTypoAscender, sTypoDescender=font["OS/2"].sTypoDescender,
                     usWinAscent=font["OS/2"].usWinAscent, usWinDescent=font["OS/2"].usWinDescent)
    builder.setupPost()
    out = io.BytesIO()
    builder.save(out)
    return out.getvalue()


def font():
    from fontTools import subset
    from fontTools.ttLib import TTFont
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder) / "small.ttf"
        subset.main(["/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "--text=Ag\u00e9", f"--output-file={path}",
                     "--no-hinting", "--drop-tables+=GSUB,GPOS,kern"])
        put("font", "small.ttf", b"\x20\x00" + path.read_bytes())
        put("font", "small.otf", b"\x20\x00" + with_cff_outlines(TTFont(path)))


def records():
    schema = ROOT / "src/match/host/records/match_frames.fbs"
    tables = {
        "Action": {"NameHash": 77, "ActionStartFrame": {"Time": 1.5, "Position": {"X": 1, "Y": 2}},
                   "AthleteAction": {"AthleteActionType": "Move", "MoveAction": {}}, "Offset": {"X": 0.5, "Y": 0}},
        "MatchKeyFrame": {"Time": 3, "MatchEvent": "ThrowIn", "MatchStatsJson": "{}",
                          "MatchInfo": {"PlayerScore": 1, "ToAthleteId": [4, 5, 6], "PenaltyShootOutScore": ["Goal"]}},
        "BallFrame": {"Time": 2, "Type": "PassHigh", "Position": {"X": 1, "Y": 2, "Z": 3}},
    }
    with tempfile.TemporaryDirectory() as folder:
        for root, table in tables.items():
            source = pathlib.Path(folder) / f"{root}.json"
            source.write_text(json.dumps(table))
            subprocess.run(["flatc", "-b", "--no-warnings", "--root-type", f"CoreGame.Entity.{root}", "-o", folder, str(schema),
                            str(source)], check=True)
            put("records", root, (pathlib.Path(folder) / f"{root}.bin").read_bytes())


def main():
    makers = (zips, tcp_frames, http_bodies, jsons, update_lists, content, gltf, jpegs, sounds, font, records)
    # Any names after the build choose some of the makers, which need fewer tools.
    chosen = sys.argv[2:]
    for make in makers:
        if not chosen or make.__name__ in chosen:
            make()


main()
