"""Writes binary glTF 2.0 models.

Callers give everything in the engine's space (x right, y up, z forward, left-handed), and this module mirrors x on
the way out, as glTF is right-handed: a position (x, y, z) is stored as (-x, y, z), a rotation (x, y, z, w) as
(x, -y, -z, w), and every triangle is wound the other way so that it still faces out.
"""
import json
import struct

FLOAT, UNSIGNED_BYTE, UNSIGNED_SHORT, UNSIGNED_INT = 5126, 5121, 5123, 5125
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963
SIZES = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
FORMATS = {FLOAT: "f", UNSIGNED_BYTE: "B", UNSIGNED_SHORT: "H", UNSIGNED_INT: "I"}


def mirror_point(p):
    return (-p[0], p[1], p[2])


def mirror_rotation(q):
    return (q[0], -q[1], -q[2], q[3])


class Primitive:
    """One part of a mesh, drawn with one material. Triangles are index triples that face out in engine space."""

    def __init__(self, material):
        self.material = material
        self.positions, self.normals, self.uvs, self.colours = [], [], [], []
        self.joints, self.weights = [], []
        self.triangles = []

    def vertex(self, position, normal, uv, bones=None, colour=None):
        """`bones` is a list of (joint index, weight) pairs, at most four. Gives the vertex's index."""
        self.positions.append(tuple(position))
        self.normals.append(tuple(normal))
        self.uvs.append(tuple(uv))
        if bones is not None:
            bones = sorted(bones, key=lambda pair: -pair[1])[:4]
            total = sum(weight for _, weight in bones)
            bones = [(joint, weight / total) for joint, weight in bones] + [(0, 0.0)] * (4 - len(bones))
            self.joints.append(tuple(joint for joint, _ in bones))
            self.weights.append(tuple(weight for _, weight in bones))
        if colour is not None:
            self.colours.append(tuple(colour))
        return len(self.positions) - 1

    def triangle(self, a, b, c):
        self.triangles.append((a, b, c))

    def quad(self, a, b, c, d):
        """Corners in order around the face."""
        self.triangle(a, b, c)
        self.triangle(a, c, d)


class Model:
    def __init__(self):
        self.doc = {
            "asset": {"version": "2.0", "generator": "Quarrix sample art"},
            "scene": 0, "scenes": [{"nodes": []}], "nodes": [], "meshes": [], "materials": [],
            "accessors": [], "bufferViews": [], "buffers": [{"byteLength": 0}],
        }
        self.binary = bytearray()
        self.material_indices = {}

    def _view(self, data, target=None):
        while len(self.binary) % 4:
            self.binary.append(0)
        view = {"buffer": 0, "byteOffset": len(self.binary), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.binary.extend(data)
        self.doc["bufferViews"].append(view)
        return len(self.doc["bufferViews"]) - 1

    def _accessor(self, values, kind, component, target=None, bounds=False, normalized=False):
        size = SIZES[kind]
        flat = [x for value in values for x in (value if size > 1 else (value,))]
        data = struct.pack(f"<{len(flat)}{FORMATS[component]}", *flat)
        accessor = {
            "bufferView": self._view(data, target), "componentType": component, "count": len(values), "type": kind,
        }
        if normalized:
            accessor["normalized"] = True
        if bounds:
            accessor["min"] = [min(value[i] for value in values) for i in range(size)]
            accessor["max"] = [max(value[i] for value in values) for i in range(size)]
        self.doc["accessors"].append(accessor)
        return len(self.doc["accessors"]) - 1

    def texture(self, png_bytes, repeat=False):
        doc = self.doc
        doc.setdefault("images", []).append({"bufferView": self._view(png_bytes), "mimeType": "image/png"})
        wrap = 10497 if repeat else 33071
        doc.setdefault("samplers", []).append({"magFilter": 9729, "minFilter": 9987, "wrapS": wrap, "wrapT": wrap})
        doc.setdefault("textures", []).append({"source": len(doc["images"]) - 1, "sampler": len(doc["samplers"]) - 1})
        return len(doc["textures"]) - 1

    def material(self, name, colour=(1, 1, 1, 1), texture=None, blend=False, double_sided=False, roughness=0.8):
        """A material by name; one of the name "Assets/...mat" stands for that material asset."""
        if name in self.material_indices:
            return self.material_indices[name]
        pbr = {"baseColorFactor": list(colour), "metallicFactor": 0.0, "roughnessFactor": roughness}
        if texture is not None:
            pbr["baseColorTexture"] = {"index": texture}
        material = {"name": name, "pbrMetallicRoughness": pbr}
        if blend:
            material["alphaMode"] = "BLEND"
        if double_sided:
            material["doubleSided"] = True
        self.doc["materials"].append(material)
        self.material_indices[name] = len(self.doc["materials"]) - 1
        return self.material_indices[name]

    def mesh(self, name, primitives):
        parts = []
        for primitive in primitives:
            attributes = {
                "POSITION": self._accessor([mirror_point(p) for p in primitive.positions], "VEC3", FLOAT,
                                           ARRAY_BUFFER, bounds=True),
                "NORMAL": self._accessor([mirror_point(n) for n in primitive.normals], "VEC3", FLOAT, ARRAY_BUFFER),
                "TEXCOORD_0": self._accessor([(u, 1 - v) for u, v in primitive.uvs], "VEC2", FLOAT, ARRAY_BUFFER),
            }
            if primitive.joints:
                joint_type = UNSIGNED_BYTE if max(max(j) for j in primitive.joints) < 256 else UNSIGNED_SHORT
                attributes["JOINTS_0"] = self._accessor(primitive.joints, "VEC4", joint_type, ARRAY_BUFFER)
                attributes["WEIGHTS_0"] = self._accessor(primitive.weights, "VEC4", FLOAT, ARRAY_BUFFER)
            if primitive.colours:
                attributes["COLOR_0"] = self._accessor(primitive.colours, "VEC4", FLOAT, ARRAY_BUFFER)
            # Mirroring turns the winding round, so each triangle is written backwards.
            flat = [i for a, b, c in primitive.triangles for i in (a, c, b)]
            index_type = UNSIGNED_SHORT if len(primitive.positions) < 65536 else UNSIGNED_INT
            indices = self._accessor(flat, "SCALAR", index_type, ELEMENT_ARRAY_BUFFER)
            parts.append({"attributes": attributes, "indices": indices, "material": primitive.material, "mode": 4})
        self.doc["meshes"].append({"name": name, "primitives": parts})
        return len(self.doc["meshes"]) - 1

    def node(self, name, translation=None, rotation=None, scale=None, mesh=None, skin=None, children=(), root=False):
        node = {"name": name}
        if translation is not None and any(translation):
            node["translation"] = list(mirror_point(translation))
        if rotation is not None and tuple(rotation) != (0, 0, 0, 1):
            node["rotation"] = list(mirror_rotation(rotation))
        if scale is not None and tuple(scale) != (1, 1, 1):
            node["scale"] = list(scale)
        if mesh is not None:
            node["mesh"] = mesh
        if skin is not None:
            node["skin"] = skin
        if children:
            node["children"] = list(children)
        self.doc["nodes"].append(node)
        index = len(self.doc["nodes"]) - 1
        if root:
            self.doc["scenes"][0]["nodes"].append(index)
        return index

    def skin(self, joints, bind_positions, skeleton=None):
        """Joints whose rest poses turn nothing, standing at `bind_positions` in the model's space."""
        matrices = []
        for position in bind_positions:
            x, y, z = mirror_point(position)
            matrices.append((1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -x, -y, -z, 1))
        skin = {"joints": list(joints), "inverseBindMatrices": self._accessor(matrices, "MAT4", FLOAT)}
        if skeleton is not None:
            skin["skeleton"] = skeleton
        self.doc.setdefault("skins", []).append(skin)
        return len(self.doc["skins"]) - 1

    def glb(self):
        doc = {key: value for key, value in self.doc.items() if value != []}
        doc["buffers"] = [{"byteLength": len(self.binary)}]
        text = json.dumps(doc, separators=(",", ":")).encode()
        text += b" " * (-len(text) % 4)
        binary = bytes(self.binary) + b"\0" * (-len(self.binary) % 4)
        length = 12 + 8 + len(text) + 8 + len(binary)
        return (struct.pack("<III", 0x46546C67, 2, length) + struct.pack("<II", len(text), 0x4E4F534A) + text
                + struct.pack("<II", len(binary), 0x004E4942) + binary)
