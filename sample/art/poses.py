"""Poses of the athlete and the clips made from them.

A pose gives bones Euler angles in degrees, (x, y, z) applied z first, then x, then y, as the engine does, each a
turn away from the rest pose. In the rest pose the limbs hang straight, so a negative x swings a thigh or an upper
arm forward, a positive x bends a knee, a negative x bends an elbow, a positive x leans the spine forward, and a
positive z lifts the right arm out to the side (a negative z the left). "root" moves Bip001 from its rest place and
"ball" puts Bone_ball, in the model's space.
"""
import math

from . import rig

SHORT = {
    "Root": "Bip001", "Pelvis": "Bip001 Pelvis", "Spine": "Bip001 Spine", "Spine1": "Bip001 Spine1",
    "Neck": "Bip001 Neck", "Head": "Bip001 Head",
}
for _side in "LR":
    for _part, _bone in (("Clav", "Clavicle"), ("Arm", "UpperArm"), ("Fore", "Forearm"), ("Hand", "Hand"),
                         ("Thigh", "Thigh"), ("Calf", "Calf"), ("Foot", "Foot"), ("Toe", "Toe0")):
        SHORT[_side + _part] = f"Bip001 {_side} {_bone}"

FPS = 30


def quaternion(euler):
    x, y, z = (math.radians(a) / 2 for a in euler)
    qx = (math.sin(x), 0, 0, math.cos(x))
    qy = (0, math.sin(y), 0, math.cos(y))
    qz = (0, 0, math.sin(z), math.cos(z))
    return multiply(multiply(qy, qx), qz)


def multiply(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by, aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw, aw * bw - ax * bx - ay * by - az * bz)


def rotate(q, v):
    x, y, z, w = q
    p = multiply(multiply(q, (v[0], v[1], v[2], 0)), (-x, -y, -z, w))
    return p[:3]


def mirrored(pose):
    """The same pose with left and right swapped."""
    out = {}
    for key, value in pose.items():
        if key in ("root", "ball"):
            out[key] = (-value[0], value[1], value[2])
            continue
        other = key
        if key[0] in "LR" and key[1:] in ("Clav", "Arm", "Fore", "Hand", "Thigh", "Calf", "Foot", "Toe"):
            other = ("R" if key[0] == "L" else "L") + key[1:]
        out[other] = (value[0], -value[1], -value[2])
    return out


def blend(a, b, t):
    """Between two poses; a bone that one of them leaves out stands at rest there."""
    t = (1 - math.cos(math.pi * t)) / 2
    out = {}
    for key in set(a) | set(b):
        if key == "ball" and not (key in a and key in b):
            out[key] = a.get(key) or b.get(key)
            continue
        va, vb = a.get(key, (0, 0, 0)), b.get(key, (0, 0, 0))
        out[key] = tuple(x + (y - x) * t for x, y in zip(va, vb))
    return out


def keyed(keys):
    """A pose function of time from (time, pose) keys, eased between them."""
    def pose(t):
        for (t0, p0), (t1, p1) in zip(keys, keys[1:]):
            if t <= t1:
                return blend(p0, p1, (t - t0) / (t1 - t0) if t1 > t0 else 1)
        return keys[-1][1]
    return pose


def world(pose):
    """Where each bone stands and how it is turned in the model, for a pose."""
    placed = {}
    for name in rig.NAMES:
        parent = rig.PARENT[name]
        short = next((s for s, full in SHORT.items() if full == name), None)
        local = quaternion(pose.get(short, (0, 0, 0)))
        offset = rig.local_offset(name)
        if parent is None:
            root = pose.get("root", (0, 0, 0))
            placed[name] = (tuple(a + b for a, b in zip(offset, root)), local)
        else:
            position, turn = placed[parent]
            moved = rotate(turn, offset)
            placed[name] = (tuple(a + b for a, b in zip(position, moved)), multiply(turn, local))
    return placed


def hand_point(pose, side, reach=0.09):
    position, turn = world(pose)[f"Bip001 {side} Hand"]
    return tuple(a + b for a, b in zip(position, rotate(turn, (0, -reach, 0))))


def foot_point(pose, side):
    position, turn = world(pose)[f"Bip001 {side} Toe0"]
    return tuple(a + b for a, b in zip(position, rotate(turn, (0, 0.05, 0.02))))


def sample(pose_at, length, bones=None):
    """Curves of a clip sampled at 30 frames a second, from a function of time that gives poses."""
    count = round(length * FPS)
    times = [round(i / FPS, 5) for i in range(count + 1)]
    times[-1] = length
    poses = [pose_at(min(t, length)) for t in times]
    shorts = bones if bones is not None else [s for s in SHORT if s != "Root"] + ["Root"]
    curves = []
    for short in shorts:
        values = []
        last = None
        for pose in poses:
            q = quaternion(pose.get(short, (0, 0, 0)))
            if last is not None and sum(a * b for a, b in zip(q, last)) < 0:
                q = tuple(-c for c in q)  # the short way round from the key before
            last = q
            values.extend(round(c, 5) for c in q)
        curves.append({"path": rig.path(SHORT[short]), "property": "localRotation", "times": times, "values": values})
    if bones is None:
        offset = rig.local_offset("Bip001")
        values = [round(a + b, 5) for pose in poses for a, b in zip(offset, pose.get("root", (0, 0, 0)))]
        curves.append({"path": "Bip001", "property": "localPosition", "times": times, "values": values})
        if any("ball" in pose for pose in poses):
            values = [round(c, 5) for pose in poses for c in pose.get("ball", rig.BALL_REST)]
            curves.append({"path": rig.BALL_POINT, "property": "localPosition", "times": times, "values": values})
    return curves
