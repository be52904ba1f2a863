#!/usr/bin/python3
"""Checks the generated art folder: that every model is sound glTF 2.0, that every clip's length is a whole number of
the simulation's 0.1 s frames, that every controller state has its clip and its "_d" twin, and that the states the
presentation recognises by hash hash as it expects. Prints each fault and exits 1 when there is one."""
import json
import pathlib
import struct
import sys

if __package__ in (None, ""):
    sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
    from art import statenames, clips as clip_table
else:
    from . import statenames, clips as clip_table

COMPONENTS = {5120: 1, 5121: 1, 5122: 2, 5123: 2, 5125: 4, 5126: 4}
SIZES = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
ROOT = "Assets/QuarrixRes/"


def read_glb(data):
    magic, version, length = struct.unpack_from("<III", data, 0)
    if magic != 0x46546C67 or version != 2:
        raise ValueError("not a glTF 2.0 binary")
    if length != len(data):
        raise ValueError(f"header says {length} bytes, file has {len(data)}")
    json_length, json_type = struct.unpack_from("<II", data, 12)
    if json_type != 0x4E4F534A or json_length % 4:
        raise ValueError("first chunk is not padded JSON")
    doc = json.loads(data[20:20 + json_length])
    offset = 20 + json_length
    binary = b""
    if offset < len(data):
        bin_length, bin_type = struct.unpack_from("<II", data, offset)
        if bin_type != 0x004E4942 or bin_length % 4 or offset + 8 + bin_length != len(data):
            raise ValueError("second chunk is not a padded binary chunk that ends the file")
        binary = data[offset + 8:offset + 8 + bin_length]
    return doc, binary


def accessor_values(doc, binary, index):
    accessor = doc["accessors"][index]
    view = doc["bufferViews"][accessor["bufferView"]]
    size = SIZES[accessor["type"]] * COMPONENTS[accessor["componentType"]]
    start = view.get("byteOffset", 0) + accessor.get("byteOffset", 0)
    if start % COMPONENTS[accessor["componentType"]]:
        raise ValueError(f"accessor {index} is misaligned")
    if accessor.get("byteOffset", 0) + accessor["count"] * size > view["byteLength"]:
        raise ValueError(f"accessor {index} runs past its view")
    code = {5120: "b", 5121: "B", 5122: "h", 5123: "H", 5125: "I", 5126: "f"}[accessor["componentType"]]
    width = SIZES[accessor["type"]]
    flat = struct.unpack_from(f"<{accessor['count'] * width}{code}", binary, start)
    return [flat[i:i + width] for i in range(0, len(flat), width)]


def inward_triangles(positions, normals, indices):
    """How many triangles turn their front (counter-clockwise, as glTF has it) away from their vertices' normals."""
    count = 0
    for t in range(0, len(indices), 3):
        a, b, c = (positions[i] for i in indices[t:t + 3])
        u = [b[k] - a[k] for k in range(3)]
        v = [c[k] - a[k] for k in range(3)]
        face = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        normal = [sum(normals[i][k] for i in indices[t:t + 3]) for k in range(3)]
        if sum(f * n for f, n in zip(face, normal)) < -1e-12:
            count += 1
    return count


def check_glb(data):
    """The faults of one model, as texts."""
    faults = []
    doc, binary = read_glb(data)
    if doc.get("asset", {}).get("version") != "2.0":
        faults.append("asset.version is not 2.0")
    if doc["buffers"][0]["byteLength"] > len(binary):
        faults.append("the buffer is longer than the binary chunk")
    for i, view in enumerate(doc.get("bufferViews", [])):
        if view.get("byteOffset", 0) + view["byteLength"] > doc["buffers"][0]["byteLength"]:
            faults.append(f"buffer view {i} runs past the buffer")
    nodes = doc.get("nodes", [])
    parents = {}
    for i, node in enumerate(nodes):
        for child in node.get("children", []):
            if child in parents or child >= len(nodes):
                faults.append(f"node {child} has two parents or does not exist")
            parents[child] = i
    for root in doc["scenes"][doc.get("scene", 0)]["nodes"]:
        if root in parents:
            faults.append(f"scene root {nodes[root]['name']} has a parent")
    for i, mesh in enumerate(doc.get("meshes", [])):
        users = [node for node in nodes if node.get("mesh") == i]
        for p, primitive in enumerate(mesh["primitives"]):
            where = f"mesh {mesh.get('name')} part {p}"
            attributes = primitive["attributes"]
            for needed in ("POSITION", "NORMAL", "TEXCOORD_0"):
                if needed not in attributes:
                    faults.append(f"{where} has no {needed}")
            position = doc["accessors"][attributes["POSITION"]]
            if "min" not in position or "max" not in position:
                faults.append(f"{where}: POSITION has no bounds")
            count = position["count"]
            for name, index in attributes.items():
                if doc["accessors"][index]["count"] != count:
                    faults.append(f"{where}: {name} has another count")
                accessor_values(doc, binary, index)
            indices = [i for (i,) in accessor_values(doc, binary, primitive["indices"])]
            if len(indices) % 3 or (indices and max(indices) >= count):
                faults.append(f"{where}: bad triangle indices")
                continue
            if "NORMAL" in attributes:
                inward = inward_triangles(accessor_values(doc, binary, attributes["POSITION"]),
                                          accessor_values(doc, binary, attributes["NORMAL"]), indices)
                single = not doc["materials"][primitive["material"]].get("doubleSided")
                if single and inward > 0.05 * (len(indices) // 3):
                    faults.append(f"{where}: {inward} of {len(indices) // 3} triangles are wound against their normals")
            if primitive.get("material", 0) >= len(doc.get("materials", [])):
                faults.append(f"{where}: no such material")
            skinned = [node for node in users if "skin" in node]
            if skinned:
                if "JOINTS_0" not in attributes or "WEIGHTS_0" not in attributes:
                    faults.append(f"{where} is skinned without joints and weights")
                    continue
                joints = len(doc["skins"][skinned[0]["skin"]]["joints"])
                for js, ws in zip(accessor_values(doc, binary, attributes["JOINTS_0"]),
                                  accessor_values(doc, binary, attributes["WEIGHTS_0"])):
                    if max(js) >= joints or abs(sum(ws) - 1) > 1e-3:
                        faults.append(f"{where}: a vertex has joints {js} and weights {ws}")
                        break
    for i, skin in enumerate(doc.get("skins", [])):
        if "inverseBindMatrices" not in skin:
            faults.append(f"skin {i} has no inverse bind matrices")
        elif doc["accessors"][skin["inverseBindMatrices"]]["count"] != len(skin["joints"]):
            faults.append(f"skin {i}: one inverse bind matrix a joint is needed")
    for i, image in enumerate(doc.get("images", [])):
        view = doc["bufferViews"][image["bufferView"]]
        start = view.get("byteOffset", 0)
        if binary[start:start + 8] != b"\x89PNG\r\n\x1a\n":
            faults.append(f"image {i} is no PNG")
    for texture in doc.get("textures", []):
        if texture["source"] >= len(doc.get("images", [])):
            faults.append("a texture has no image")
    return faults


def frames_fit(seconds):
    return abs(seconds * 10 - round(seconds * 10)) < 1e-6 and seconds > 0


def check_clip(clip):
    faults = []
    if not frames_fit(clip["length"]):
        faults.append(f"length {clip['length']} is no whole number of 0.1 s frames")
    for curve in clip["curves"]:
        width = {"localRotation": 4, "localPosition": 3, "localScale": 3}[curve["property"]]
        if len(curve["values"]) != width * len(curve["times"]):
            faults.append(f"curve {curve['path']} has {len(curve['values'])} values for {len(curve['times'])} keys")
        if curve["times"][0] != 0 or abs(curve["times"][-1] - clip["length"]) > 1e-6:
            faults.append(f"curve {curve['path']} does not span the clip")
    for event in clip.get("events", []):
        if not 0 <= event["time"] <= clip["length"]:
            faults.append(f"event {event['functionName']} lies outside the clip")
    return faults


def check_controller(controller, folder, name):
    faults = []
    for layer in controller["layers"]:
        states = {state["name"]: state for state in layer["states"]}
        if layer.get("defaultState") not in states:
            faults.append(f"{name}: layer {layer['name']} has no default state {layer.get('defaultState')}")
        for state_name, state in states.items():
            if not state_name.endswith("_d") and state_name + "_d" not in states:
                faults.append(f"{name}: {layer['name']}.{state_name} has no twin {state_name}_d")
            motions = [state.get("motion")] + [child.get("motion") for child in state.get("children", [])]
            for motion in filter(None, motions):
                if not (folder / "bundled" / motion.removeprefix(ROOT)).is_file():
                    faults.append(f"{name}: {state_name} plays {motion}, which is not there")
            if "motion" not in state and "clipName" not in state and "children" not in state and state_name not in (
                    "Empty", "Empty_d"):
                faults.append(f"{name}: {state_name} plays nothing")
        bools = {parameter["name"] for parameter in controller.get("parameters", [])
                 if parameter.get("$type") == "Bool"}
        for transition in layer.get("transitions", []):
            for end in ("from", "to"):
                if transition[end] and transition[end] not in states:
                    faults.append(f"{name}: a transition names {transition[end]}")
            # From any state, a bool that stays set would start the target again whenever it is not blending.
            held = [condition["parameter"] for condition in transition.get("conditions", [])
                    if condition["parameter"] in bools and condition.get("mode", "If") in ("If", "IfNot")]
            if not transition["from"] and held and transition.get("canTransitionToSelf", True):
                faults.append(f"{name}: the transition from any state to {transition['to']} on {held[0]} would "
                              "restart it while the bool holds")
    return faults


def check_clip_table(table, folder):
    """Each base-layer record must name a clip of its length, with its touches on whole 0.1 s frames within it."""
    faults = []
    for record in table["baseLayerClips"]:
        name = record["name"]
        clip_file = folder / "bundled" / clip_table.clip_path(clip_table.MATCH_CLIPS, name)
        if not clip_file.is_file():
            faults.append(f"the clip table names {name}, which has no clip")
            continue
        clip = json.loads(clip_file.read_text())
        if record["totalFrame"] != round(clip["length"] * 30):
            faults.append(f"{name}: {record['totalFrame']} frames in the table, {clip['length']} s in the clip")
        if record["nameHash"] != statenames.state_hash(statenames.LAYER + name):
            faults.append(f"{name}: the table's hash is not that of its state")
        for touch in (record["firstTouchBallFrame"], record["lastTouchBallFrame"]):
            if touch % 3 or not 0 <= touch <= record["totalFrame"]:
                faults.append(f"{name}: a touch at frame {touch} is not on a 0.1 s frame of the clip")
    return faults


def check_folder(folder):
    faults = []
    bundled = folder / "bundled"
    for file in sorted(bundled.rglob("*")):
        relative = file.relative_to(bundled).as_posix()
        meta = file.with_name(file.name + ".meta")
        kind = json.loads(meta.read_text()).get("as") if meta.is_file() else file.suffix
        try:
            if kind == ".glb":
                faults += [f"{relative}: {fault}" for fault in check_glb(file.read_bytes())]
            elif file.suffix == ".anim":
                faults += [f"{relative}: {fault}" for fault in check_clip(json.loads(file.read_text()))]
            elif file.suffix == ".controller":
                faults += check_controller(json.loads(file.read_text()), folder, relative)
            elif relative == clip_table.CLIP_TABLE:
                faults += check_clip_table(json.loads(file.read_text()), folder)
        except (ValueError, KeyError, IndexError, struct.error) as error:
            faults.append(f"{relative}: {error!r}")
    for stem, wanted in clip_table.HASHED_STEMS:
        name = clip_table.HASHED_NAMES[stem]
        if statenames.state_hash(statenames.LAYER + name) != wanted:
            faults.append(f"{name} does not hash to {wanted}")
    return faults


if __name__ == "__main__":
    found = check_folder(pathlib.Path(sys.argv[1]))
    for line in found:
        print(line)
    sys.exit(1 if found else 0)
