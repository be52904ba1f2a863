"""Meshes from simple shapes: lofted rings, ellipsoids, boxes and grids, each vertex weighted to bones."""
import math

from . import rig


def loft(primitive, rings, segments, u_range, start_angle=math.pi, bones=None, caps=(False, False)):
    """A tube through horizontal elliptic rings (y, centre x, centre z, radius x, radius z, v), in order of height
    either way. The angle runs from +z toward +x, starting at `start_angle`; u runs back along `u_range` against it,
    so that a picture reads the right way round from outside. `bones` names the candidate bones for the weights; a
    ring may name its own as a seventh member."""
    u0, u1 = u_range
    upward = rings[-1][0] > rings[0][0]
    indices = []
    for y, cx, cz, rx, rz, v, *own in rings:
        ring_bones = own[0] if own else bones
        row = []
        for k in range(segments + 1):
            angle = start_angle + 2 * math.pi * k / segments
            s, c = math.sin(angle), math.cos(angle)
            point = (cx + rx * s, y, cz + rz * c)
            normal = normalise((s / max(rx, 1e-4), 0, c / max(rz, 1e-4)))
            weights = rig.weights(point, ring_bones) if ring_bones else None
            row.append(primitive.vertex(point, normal, (u1 - (u1 - u0) * k / segments, v), weights))
        indices.append(row)
    for lower, upper in zip(indices, indices[1:]):
        if not upward:
            lower, upper = upper, lower
        for k in range(segments):
            primitive.quad(lower[k], lower[k + 1], upper[k + 1], upper[k])
    for end, closed in zip((0, -1), caps):
        if not closed:
            continue
        y, cx, cz, _, _, v, *own = rings[end]
        cap_bones = own[0] if own else bones
        is_top = (end == -1) == upward
        point = (cx, y, cz)
        centre = primitive.vertex(point, (0, 1 if is_top else -1, 0), ((u0 + u1) / 2, v),
                                  rig.weights(point, cap_bones) if cap_bones else None)
        row = indices[end]
        for k in range(segments):
            if is_top:
                primitive.triangle(centre, row[k], row[k + 1])
            else:
                primitive.triangle(centre, row[k + 1], row[k])


def ellipsoid(primitive, centre, radii, rows, segments, u_range=(0, 1), v_range=(0, 1), bones=None,
              start_angle=math.pi, lowest=-math.pi / 2):
    """An ellipsoid from its lowest latitude (the south pole by default) to the north pole."""
    rings = []
    for i in range(rows + 1):
        latitude = lowest + (math.pi / 2 - lowest) * i / rows
        c = math.cos(latitude)
        rings.append((centre[1] + radii[1] * math.sin(latitude), centre[0], centre[2], radii[0] * c, radii[2] * c,
                      v_range[0] + (v_range[1] - v_range[0]) * i / rows))
    first = len(primitive.positions)
    loft(primitive, rings, segments, u_range, start_angle, bones)
    # Normals of an ellipsoid, rather than those of its rings' sides.
    for index in range(first, len(primitive.positions)):
        x, y, z = (p - c for p, c in zip(primitive.positions[index], centre))
        primitive.normals[index] = normalise((x / radii[0] ** 2, y / radii[1] ** 2, z / radii[2] ** 2))


def box(primitive, low, high, uv_rect, bones=None):
    """An axis-aligned box; every face takes the whole of `uv_rect` (u0, v0, u1, v1)."""
    (x0, y0, z0), (x1, y1, z1) = low, high
    u0, v0, u1, v1 = uv_rect
    faces = [
        ((0, 0, 1), [(x0, y0, z1), (x1, y0, z1), (x1, y1, z1), (x0, y1, z1)]),
        ((0, 0, -1), [(x1, y0, z0), (x0, y0, z0), (x0, y1, z0), (x1, y1, z0)]),
        ((1, 0, 0), [(x1, y0, z1), (x1, y0, z0), (x1, y1, z0), (x1, y1, z1)]),
        ((-1, 0, 0), [(x0, y0, z0), (x0, y0, z1), (x0, y1, z1), (x0, y1, z0)]),
        ((0, 1, 0), [(x0, y1, z1), (x1, y1, z1), (x1, y1, z0), (x0, y1, z0)]),
        ((0, -1, 0), [(x0, y0, z0), (x1, y0, z0), (x1, y0, z1), (x0, y0, z1)]),
    ]
    for normal, corners in faces:
        uvs = [(u0, v0), (u1, v0), (u1, v1), (u0, v1)]
        ids = [primitive.vertex(p, normal, uv, rig.weights(p, bones) if bones else None) for p, uv in zip(corners, uvs)]
        primitive.quad(*ids)


def quad(primitive, corners, normal, uvs=((0, 0), (1, 0), (1, 1), (0, 1)), colour=None, both_sides=False):
    """A flat quad whose corners go round so that it faces along `normal`."""
    ids = [primitive.vertex(p, normal, uv, colour=colour) for p, uv in zip(corners, uvs)]
    primitive.quad(*ids)
    if both_sides:
        back = tuple(-n for n in normal)
        ids = [primitive.vertex(p, back, uv, colour=colour) for p, uv in zip(corners, uvs)]
        primitive.quad(ids[0], ids[3], ids[2], ids[1])


def normalise(v):
    length = math.sqrt(sum(c * c for c in v)) or 1
    return tuple(c / length for c in v)
