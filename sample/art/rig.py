"""The athlete's skeleton: bone names, parents and rest positions, in the engine's space of the model (metres, y up,
z forward, the athlete's right toward +x). Rest poses turn nothing, so a clip's rotation of a bone is its turn away
from standing straight with the arms hanging."""

# name, parent, rest position in the model
BONES = [
    ("Bip001", None, (0, 0.95, 0)),
    ("Bip001 Pelvis", "Bip001", (0, 0.95, 0)),
    ("Bip001 Spine", "Bip001 Pelvis", (0, 1.05, 0)),
    ("Bip001 Spine1", "Bip001 Spine", (0, 1.22, 0)),
    ("Bip001 Neck", "Bip001 Spine1", (0, 1.46, 0)),
    ("Bip001 Head", "Bip001 Neck", (0, 1.58, 0)),
    ("Bip001 L Clavicle", "Bip001 Neck", (-0.03, 1.44, 0)),
    ("Bip001 L UpperArm", "Bip001 L Clavicle", (-0.215, 1.43, 0)),
    ("Bip001 L Forearm", "Bip001 L UpperArm", (-0.235, 1.16, 0)),
    ("Bip001 L Hand", "Bip001 L Forearm", (-0.235, 0.90, 0)),
    ("Bip001 R Clavicle", "Bip001 Neck", (0.03, 1.44, 0)),
    ("Bip001 R UpperArm", "Bip001 R Clavicle", (0.215, 1.43, 0)),
    ("Bip001 R Forearm", "Bip001 R UpperArm", (0.235, 1.16, 0)),
    ("Bip001 R Hand", "Bip001 R Forearm", (0.235, 0.90, 0)),
    ("Bip001 L Thigh", "Bip001 Pelvis", (-0.09, 0.90, 0)),
    ("Bip001 L Calf", "Bip001 L Thigh", (-0.09, 0.50, 0)),
    ("Bip001 L Foot", "Bip001 L Calf", (-0.09, 0.09, -0.01)),
    ("Bip001 L Toe0", "Bip001 L Foot", (-0.09, 0.03, 0.11)),
    ("Bip001 R Thigh", "Bip001 Pelvis", (0.09, 0.90, 0)),
    ("Bip001 R Calf", "Bip001 R Thigh", (0.09, 0.50, 0)),
    ("Bip001 R Foot", "Bip001 R Calf", (0.09, 0.09, -0.01)),
    ("Bip001 R Toe0", "Bip001 R Foot", (0.09, 0.03, 0.11)),
]
NAMES = [name for name, _, _ in BONES]
INDEX = {name: index for index, name in enumerate(NAMES)}
PARENT = {name: parent for name, parent, _ in BONES}
REST = {name: position for name, _, position in BONES}

# Where the ball sits while it is dribbled or held, and its place at rest: at the feet, in front.
BALL_POINT = "Bone_ball"
BALL_REST = (0, 0.11, 0.42)
MODEL_ROOT = "Dummy_Original"


def path(name):
    """The bone's transform path below the object that carries the animator."""
    parts = []
    while name is not None:
        parts.append(name)
        name = PARENT[name]
    return "/".join(reversed(parts))


def local_offset(name):
    parent = PARENT[name]
    position = REST[name]
    if parent is None:
        return position
    return tuple(a - b for a, b in zip(position, REST[parent]))


# The end of each bone, for weighting the skin: its first child, or a point past it.
ENDS = {
    "Bip001 Pelvis": (0, 0.86, 0),
    "Bip001 Spine": REST["Bip001 Spine1"],
    "Bip001 Spine1": REST["Bip001 Neck"],
    "Bip001 Neck": REST["Bip001 Head"],
    "Bip001 Head": (0, 1.78, 0.01),
}
for side, sign in (("L", -1), ("R", 1)):
    ENDS[f"Bip001 {side} Clavicle"] = REST[f"Bip001 {side} UpperArm"]
    ENDS[f"Bip001 {side} UpperArm"] = REST[f"Bip001 {side} Forearm"]
    ENDS[f"Bip001 {side} Forearm"] = REST[f"Bip001 {side} Hand"]
    ENDS[f"Bip001 {side} Hand"] = (0.235 * sign, 0.78, 0)
    ENDS[f"Bip001 {side} Thigh"] = REST[f"Bip001 {side} Calf"]
    ENDS[f"Bip001 {side} Calf"] = REST[f"Bip001 {side} Foot"]
    ENDS[f"Bip001 {side} Foot"] = REST[f"Bip001 {side} Toe0"]
    ENDS[f"Bip001 {side} Toe0"] = (0.09 * sign, 0.03, 0.19)


def distance_to_bone(point, name):
    a, b = REST[name], ENDS[name]
    ab = [y - x for x, y in zip(a, b)]
    ap = [y - x for x, y in zip(a, point)]
    length = sum(c * c for c in ab) or 1e-9
    t = max(0.0, min(1.0, sum(x * y for x, y in zip(ab, ap)) / length))
    closest = [x + t * c for x, c in zip(a, ab)]
    return sum((x - y) ** 2 for x, y in zip(point, closest)) ** 0.5


def weights(point, candidates, sharpness=6):
    """Smooth weights of the nearest of the candidate bones: near a joint the two bones share the skin."""
    distances = [(distance_to_bone(point, name), name) for name in candidates]
    nearest = min(d for d, _ in distances)
    scored = [(INDEX[name], 1 / (0.02 + d - nearest) ** sharpness) for d, name in distances]
    scored.sort(key=lambda pair: -pair[1])
    top = [pair for pair in scored[:3] if pair[1] > scored[0][1] * 0.02]
    return top
