"""The stadium, the crowd, the ball, in the match scene's space: x across the pitch (touchlines at x = +-37), y up,
z along it (goal lines at z = +-55, the north goal at z = 55). Lines are flat white strips laid over a striped lawn,
so that they stay sharp at any distance without a large texture."""
import math

from . import gltf, images, shapes

HALF_WIDTH, HALF_LENGTH = 37.0, 55.0
GOAL_HALF_WIDTH, GOAL_HEIGHT, GOAL_DEPTH = 3.66, 2.44, 2.3
POST = 0.12
LINE = 0.12
BOARD_Z, BOARD_X, BOARD_HEIGHT = 60.0, 42.0, 1.0
WALL_Z, WALL_X, WALL_HEIGHT = 65.0, 47.0, 2.8
MATERIALS = "Assets/QuarrixRes/Game/Models/Scene/Stadium/Materials/"
NET_MATERIAL = MATERIALS + "Net.mat"
BOARD_MATERIAL = "Assets/QuarrixRes/Game/Models/Scene/Ads/Kxw_Billboard_01.mat"
CROWD_MATERIALS = {
    "home": "Assets/QuarrixRes/Game/Models/Scene/Spectators/LowLevel/SpectatorsHome.mat",
    "away": "Assets/QuarrixRes/Game/Models/Scene/Spectators/LowLevel/SpectatorsAway.mat",
}
UP = (0, 1, 0)


def flat(primitive, x0, z0, x1, z1, y=0.0, uv=None):
    corners = [(x0, y, z0), (x0, y, z1), (x1, y, z1), (x1, y, z0)]
    uvs = uv or ((0, 0), (0, 1), (1, 1), (1, 0))
    shapes.quad(primitive, corners, UP, uvs)


def strip(primitive, a, b, width=LINE, y=0.006):
    """A painted line from a to b, points on the grass (x, z)."""
    dx, dz = b[0] - a[0], b[1] - a[1]
    length = math.hypot(dx, dz) or 1
    nx, nz = -dz / length * width / 2, dx / length * width / 2
    corners = [(a[0] - nx, y, a[1] - nz), (a[0] + nx, y, a[1] + nz), (b[0] + nx, y, b[1] + nz),
               (b[0] - nx, y, b[1] - nz)]
    # Either way round the strip must face up.
    cross = (corners[1][2] - corners[0][2]) * (corners[2][0] - corners[0][0]) - \
            (corners[1][0] - corners[0][0]) * (corners[2][2] - corners[0][2])
    if cross < 0:
        corners.reverse()
    shapes.quad(primitive, corners, UP)


def arc(primitive, centre, radius, start, end, steps=48):
    points = [(centre[0] + radius * math.sin(a), centre[1] + radius * math.cos(a))
              for a in (start + (end - start) * i / steps for i in range(steps + 1))]
    for a, b in zip(points, points[1:]):
        strip(primitive, a, b)


def pitch_lines(primitive):
    w, h = HALF_WIDTH, HALF_LENGTH
    for a, b in (((-w, -h), (-w, h)), ((w, -h), (w, h)), ((-w, -h), (w, -h)), ((-w, h), (w, h)), ((-w, 0), (w, 0))):
        strip(primitive, a, b)
    arc(primitive, (0, 0), 9.15, 0, 2 * math.pi, 64)
    for sign in (-1, 1):
        line = h * sign
        for depth, half in ((16.5, 20.16), (5.5, 9.16)):
            inner = line - depth * sign
            strip(primitive, (-half, line), (-half, inner))
            strip(primitive, (half, line), (half, inner))
            strip(primitive, (-half, inner), (half, inner))
        spot = (0, line - 11 * sign)
        arc(primitive, spot, 0.15, 0, 2 * math.pi, 8)
        # The arc of the penalty area: the part of the circle round the spot that lies outside the area.
        reach = math.acos(5.5 / 9.15)
        facing = 0 if sign < 0 else math.pi
        arc(primitive, spot, 9.15, facing - reach, facing + reach, 24)
        for corner in (-w, w):
            start = math.atan2(-math.copysign(1, corner), -math.copysign(1, line))  # into the pitch
            arc(primitive, (corner, line), 1.0, start - math.pi / 4, start + math.pi / 4, 8)
    arc(primitive, (0, 0), 0.15, 0, 2 * math.pi, 8)


def grass_texture():
    """Two mown bands; the lawn repeats it every 11 m along the pitch."""
    def pixel(x, y):
        light = y < 32
        base = (58, 128, 62) if light else (48, 112, 54)
        shade = 0.92 + 0.16 * images.noise(x, y, 3)
        return tuple(min(255, round(c * shade)) for c in base) + (255,)
    return images.png(32, 64, pixel)


def goal_frame(primitive, sign):
    """Posts and crossbar on the goal line at z = 55 * sign, and the bars that hold the net behind."""
    z = HALF_LENGTH * sign
    back = z + GOAL_DEPTH * sign
    half, p = GOAL_HALF_WIDTH + POST / 2, POST / 2
    white = (0, 0, 1, 1)
    for x in (-half, half):
        shapes.box(primitive, (x - p, 0, z - p), (x + p, GOAL_HEIGHT + POST, z + p), white)
    shapes.box(primitive, (-half - p, GOAL_HEIGHT, z - p), (half + p, GOAL_HEIGHT + POST, z + p), white)
    thin = 0.025
    low, high = sorted((z, back))
    for x in (-half, half):
        shapes.box(primitive, (x - thin, 0, back - thin), (x + thin, 2.0, back + thin), white)
        shapes.box(primitive, (x - thin, 0, low), (x + thin, 2 * thin, high), white)
    shapes.box(primitive, (-half, 2.0 - thin, back - thin), (half, 2.0 + thin, back + thin), white)


def net_mesh(primitive, sign):
    """The net as grids over its roof, back and sides, every vertex on the one bone. Vertex colour alpha marks the
    vertices held by the frame or pegged to the grass with 0, the free ones with 1."""
    z0 = HALF_LENGTH * sign + 0.05 * sign
    z1 = HALF_LENGTH * sign + GOAL_DEPTH * sign
    half, top, back_top = GOAL_HALF_WIDTH + 0.02, GOAL_HEIGHT + 0.02, 2.0

    def roof_height(depth_share):
        return top + (back_top - top) * depth_share

    def surface(point_at, columns, rows, held, normal):
        grid = []
        for i in range(rows + 1):
            row = []
            for k in range(columns + 1):
                s, t = k / columns, i / rows
                point = point_at(s, t)
                uv = ((point[0] + point[2]) / 0.5, (point[1] + (point[2] if normal[1] else 0)) / 0.5)
                row.append(primitive.vertex(point, normal, uv, [(0, 1.0)], (1, 1, 1, 0.0 if held(s, t) else 1.0)))
            grid.append(row)
        for lower, upper in zip(grid, grid[1:]):
            for k in range(columns):
                primitive.quad(lower[k], lower[k + 1], upper[k + 1], upper[k])

    def edge(s, t):
        return s in (0, 1) or t in (0, 1)

    width = 2 * half
    # Back: from the grass up to the back bar.
    surface(lambda s, t: (-half + width * s, back_top * t, z1), 24, 10, edge, (0, 0, sign))
    # Roof: from the crossbar back to the back bar.
    surface(lambda s, t: (-half + width * s, roof_height(t), z0 + (z1 - z0) * t), 24, 8, edge, (0, 1, 0))
    for x in (-half, half):
        # Side: from the post back to the back post, from the grass up to the roof's edge.
        surface(lambda s, t, x=x: (x, roof_height(s) * t, z0 + (z1 - z0) * s), 8, 10, edge,
                (1 if x > 0 else -1, 0, 0))
    if sign > 0:
        primitive.triangles = [(a, c, b) for a, b, c in primitive.triangles]


def net_texture():
    def pixel(x, y):
        on = x % 8 < 1 or y % 8 < 1
        return (245, 245, 245, 235) if on else (255, 255, 255, 0)
    return images.png(32, 32, pixel)


def board_texture():
    c = images.Canvas(256, 32, (18, 40, 110, 255))
    c.fill(0, 0, 1, 0.12, (240, 200, 30, 255))
    c.text("QUARRIX", 0.05, 0.2, 0.6, 0.9, (255, 255, 255, 255))
    c.text("SAMPLE", 0.65, 0.25, 0.95, 0.85, (240, 200, 30, 255))
    return c.png()


def boards(primitive):
    """Boards facing the pitch: behind each goal line and along each touchline, in 8 m panels."""
    y0, y1 = 0.0, BOARD_HEIGHT
    for sign in (-1, 1):
        z = BOARD_Z * sign
        for x in range(-32, 32, 8):
            xa, xb = (x + 8, x) if sign > 0 else (x, x + 8)
            shapes.quad(primitive, [(xa, y0, z), (xb, y0, z), (xb, y1, z), (xa, y1, z)], (0, 0, -sign))
        x = BOARD_X * sign
        for z0 in range(-56, 56, 8):
            za, zb = (z0, z0 + 8) if sign > 0 else (z0 + 8, z0)
            shapes.quad(primitive, [(x, y0, za), (x, y0, zb), (x, y1, zb), (x, y1, za)], (-sign, 0, 0))


def facing(primitive, corners, normal):
    """A quad of the stands, its corners put in the order that turns its front along `normal`."""
    a, b, c = corners[:3]
    u = [b[k] - a[k] for k in range(3)]
    v = [c[k] - a[k] for k in range(3)]
    face = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
    if sum(f * n for f, n in zip(face, normal)) < 0:
        corners = corners[::-1]
    shapes.quad(primitive, corners, normal)


def stands(primitive, crowd):
    """Four stands of ten steps rising from the walls, with a card on every seat. `crowd` gives, by side, the
    primitive that takes that side's cards. Each stand is a riser and a tread a step, facing the pitch, and a wall at
    the back. Each step runs on past the crowd's ends to meet its neighbour's on the diagonal of the corner, so that
    the four stands are one bowl with no gap at a corner for the sky to show through."""
    steps, tread, rise = 10, 2.2, 1.4
    seat = 0
    for axis, sign, side in (("x", 1, "home"), ("z", 1, "home"), ("x", -1, "away"), ("z", -1, "away")):
        near, beside = (WALL_X, WALL_Z) if axis == "x" else (WALL_Z, WALL_X)
        span = 62.0 if axis == "x" else 48.0
        ends = (-span, span) if axis == "x" else (-span + 2, span - 2)

        def point(depth, height, along, axis=axis, sign=sign):
            """A point of this stand, `depth` out from the pitch and `along` it; of a normal, its direction."""
            return (depth * sign, height, along) if axis == "x" else (along, height, depth * sign)

        def reach(depth, near=near, beside=beside):
            """How far along the stand it runs at that depth: to the corner's diagonal, where the next stand, as
            deep beyond its own wall, takes over."""
            return depth - near + beside

        for step in range(steps):
            inner = near + step * tread
            outer = inner + tread
            bottom = WALL_HEIGHT + (step - 1) * rise if step else 0.0
            top = WALL_HEIGHT + step * rise
            # The riser faces the pitch, the tread the sky.
            facing(primitive, [point(inner, bottom, -reach(inner)), point(inner, bottom, reach(inner)),
                               point(inner, top, reach(inner)), point(inner, top, -reach(inner))], point(-1, 0, 0))
            facing(primitive, [point(inner, top, -reach(inner)), point(inner, top, reach(inner)),
                               point(outer, top, reach(outer)), point(outer, top, -reach(outer))], UP)
            # Cards stand on the back half of each step, facing the pitch, in a row that keeps within its ends.
            depth = (inner + tread * 0.6) * sign
            width = 0.7
            count = int((ends[1] - ends[0]) / width)
            margin = (ends[1] - ends[0] - count * width) / 2
            for k in range(count):
                along = ends[0] + margin + (k + 0.5) * width
                jitter = images.noise(k, step, seat) - 0.5
                variant = int(images.noise(k, step + 31, seat + 7) * 8) % 8
                if images.noise(k, step + 77, seat) < 0.12:
                    continue  # an empty seat
                card(crowd[side], axis, sign, depth, along + jitter * 0.15, top, width * 0.9, variant)
        back, height = near + steps * tread, WALL_HEIGHT + (steps - 1) * rise
        facing(primitive, [point(back, 0.0, -reach(back)), point(back, 0.0, reach(back)),
                           point(back, height, reach(back)), point(back, height, -reach(back))], point(1, 0, 0))
        seat += 1


def card(primitive, axis, sign, depth, along, base, width, variant):
    height = width * 1.4
    u0, u1 = variant / 8, (variant + 1) / 8
    uvs = ((u0, 0.75), (u1, 0.75), (u1, 1.0), (u0, 1.0))
    h0, h1 = along - width / 2, along + width / 2
    if axis == "x":
        normal = (-sign, 0, 0)
        ends = (h0, h1) if sign > 0 else (h1, h0)
        corners = [(depth, base, ends[0]), (depth, base, ends[1]), (depth, base + height, ends[1]),
                   (depth, base + height, ends[0])]
    else:
        normal = (0, 0, -sign)
        ends = (h1, h0) if sign > 0 else (h0, h1)
        corners = [(ends[0], base, depth), (ends[1], base, depth), (ends[1], base + height, depth),
                   (ends[0], base + height, depth)]
    shapes.quad(primitive, corners, normal, uvs)


SHIRTS = [(200, 30, 30), (240, 240, 240), (30, 60, 170), (20, 20, 24), (240, 200, 30), (200, 30, 30),
          (30, 60, 170), (120, 120, 130)]


def crowd_sheet(size=256):
    """Eight figures across, four poses down (seated, standing, arms up, arms wide); the cards show the top row,
    and a crowd that animates moves down the rows."""
    c = images.Canvas(size, size, (0, 0, 0, 0))
    skins = [(236, 196, 164), (196, 142, 100), (120, 80, 52), (230, 180, 150)]
    for column in range(8):
        shirt, skin = SHIRTS[column] + (255,), skins[column % 4] + (255,)
        for row in range(4):
            u, v = column / 8, 1 - (row + 1) / 4
            w, h = 1 / 8, 1 / 4
            lift = 0.0 if row == 0 else 0.04
            c.fill(u + w * 0.25, v + h * (0.05 + lift), u + w * 0.75, v + h * (0.6 + lift), shirt)
            c.fill(u + w * 0.33, v + h * (0.62 + lift), u + w * 0.67, v + h * (0.88 + lift), skin)
            if row == 2:
                c.fill(u + w * 0.12, v + h * 0.5, u + w * 0.25, v + h * 0.98, shirt)
                c.fill(u + w * 0.75, v + h * 0.5, u + w * 0.88, v + h * 0.98, shirt)
            elif row == 3:
                c.fill(u + w * 0.02, v + h * 0.5, u + w * 0.98, v + h * 0.58, shirt)
    return c.png()


def floodlights(primitive):
    for x in (-62, 62):
        for z in (-80, 80):
            shapes.box(primitive, (x - 0.4, 0, z - 0.4), (x + 0.4, 34, z + 0.4), (0, 0, 1, 1))
            shapes.box(primitive, (x - 3, 34, z - 0.6), (x + 3, 37, z + 0.6), (0, 0, 1, 1))


def stadium():
    """The stadium as one model: the pitch ("pitch", which the weather textures), the goals, the nets
    ("goalNet1" north, "goalNet2" south, each skinned on a bone of its own), the boards, the stands and the masts."""
    m = gltf.Model()
    lawn = gltf.Primitive(m.material("Grass", texture=m.texture(grass_texture(), repeat=True)))
    flat(lawn, -52, -72, 52, 72, 0.0, ((0, 0), (0, 144 / 11), (104 / 11, 144 / 11), (104 / 11, 0)))
    chalk = gltf.Primitive(m.material("Lines", (0.95, 0.95, 0.95, 1)))
    pitch_lines(chalk)
    m.node("pitch", mesh=m.mesh("pitch", [lawn, chalk]), root=True)
    for index, sign in ((1, 1), (2, -1)):
        frame = gltf.Primitive(m.material("GoalFrame", (0.97, 0.97, 0.97, 1), roughness=0.4))
        goal_frame(frame, sign)
        m.node(f"goal{index}", mesh=m.mesh(f"goal{index}", [frame]), root=True)
        bone = m.node(f"goalNet{index}_bone", root=True)
        skin = m.skin([bone], [(0, 0, 0)])
        net = gltf.Primitive(m.material(NET_MATERIAL, blend=True, double_sided=True))
        net_mesh(net, sign)
        m.node(f"goalNet{index}", mesh=m.mesh(f"goalNet{index}", [net]), skin=skin, root=True)
    ads = gltf.Primitive(m.material(BOARD_MATERIAL))
    boards(ads)
    m.node("adBoards", mesh=m.mesh("adBoards", [ads]), root=True)
    concrete = gltf.Primitive(m.material("Concrete", (0.55, 0.56, 0.6, 1)))
    for sign in (-1, 1):
        shapes.box(concrete, (-WALL_X, 0, WALL_Z * sign - 0.3 if sign > 0 else -WALL_Z - 0.3),
                   (WALL_X, WALL_HEIGHT, WALL_Z * sign + 0.3 if sign > 0 else -WALL_Z + 0.3), (0, 0, 1, 1))
    crowd = {"home": gltf.Primitive(0), "away": gltf.Primitive(0)}
    stands(concrete, crowd)
    m.node("stands", mesh=m.mesh("stands", [concrete]), root=True)
    steel = gltf.Primitive(m.material("Steel", (0.7, 0.72, 0.75, 1), roughness=0.5))
    floodlights(steel)
    m.node("floodlights", mesh=m.mesh("floodlights", [steel]), root=True)
    return m.glb(), crowd


HIGH_CROWD_MATERIAL = "Assets/QuarrixRes/Game/Models/Scene/Spectators/HighLevel/Model/MaskCloth.mat"


def crowd_model(crowd, materials=None):
    """A crowd: the cards of the home and the away sections, each drawn with its side's material (by default those
    of the low-detail crowd)."""
    m = gltf.Model()
    for side, primitive in crowd.items():
        primitive.material = m.material((materials or CROWD_MATERIALS)[side], blend=True)
        m.node(side, mesh=m.mesh(side, [primitive]), root=True)
    return m.glb()


def ball_texture(size=128):
    """White with dark patches spread over the sphere, so that it is seen to spin."""
    centres = []
    golden = math.pi * (3 - math.sqrt(5))
    for i in range(12):
        y = 1 - 2 * (i + 0.5) / 12
        r = math.sqrt(1 - y * y)
        centres.append((r * math.cos(golden * i), y, r * math.sin(golden * i)))

    def pixel(x, y):
        lon = 2 * math.pi * (x + 0.5) / size
        lat = math.pi / 2 - math.pi * (y + 0.5) / size
        p = (math.cos(lat) * math.sin(lon), math.sin(lat), math.cos(lat) * math.cos(lon))
        near = max(sum(a * b for a, b in zip(p, c)) for c in centres)
        return (25, 25, 30, 255) if near > 0.93 else (245, 245, 245, 255)
    return images.png(size, size, pixel)


def ball(texture):
    """The ball, 0.11 m in radius about its origin, with a blob shadow 0.1 m below it. The blob is a round disc, so
    that, flattened along the sun, it also throws the ball's projected shadow."""
    m = gltf.Model()
    skin = gltf.Primitive(m.material("Ball", texture=m.texture(texture), roughness=0.5))
    shapes.ellipsoid(skin, (0, 0, 0), (0.11, 0.11, 0.11), 12, 20, start_angle=0)
    m.node("ball", mesh=m.mesh("ball", [skin]), root=True)
    blob = gltf.Primitive(m.material("Assets/QuarrixRes/Game/Models/Ball/Materials/BallShadow.mat", blend=True))
    radius, y, segments = 0.2, -0.095, 20
    centre = blob.vertex((0, y, 0), UP, (0.5, 0.5))
    ring = []
    for k in range(segments):
        angle = -2 * math.pi * k / segments
        x, z = radius * math.cos(angle), radius * math.sin(angle)
        ring.append(blob.vertex((x, y, z), UP, (0.5 + x / (2 * radius), 0.5 + z / (2 * radius))))
    for k in range(segments):
        blob.triangle(centre, ring[k], ring[(k + 1) % segments])
    m.node("shadow", mesh=m.mesh("shadow", [blob]), root=True)
    return m.glb()


def ball_texture_tinted(colour, size=64):
    """The snowy ball: the same patches on orange, to be seen on white ground."""
    def pixel(x, y):
        return colour + (255,) if (x // 8 + y // 8) % 3 else (25, 25, 30, 255)
    return images.png(size, size, pixel)
