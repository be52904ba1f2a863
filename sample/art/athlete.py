"""The athlete: a skinned figure of simple shapes on the rig of `rig`, about 1.8 m tall.

The model's children are those that the match code looks for: "Bip001" (the bones, with "Bip001 Head" and its
"hair"), "Dummy_Original" (the model's root point), "Bone_ball" (where the ball sits at the feet), "body" (a skinned
mesh of two parts: 0 the kit, 1 skin and shoes), "head" (a skinned mesh) and "shadow" (the figure again, on the same
bones, which its material flattens onto the grass along the sun).

Kit texture layout, in texture coordinates with v upward, which the kit material's number rectangles address:
the shirt takes v 0.40 to 0.85 all the way round, its back centred on u 0.268 and its front on u 0.768, so that the
back number (centre 0.268, 0.61, height 0.22) lies between the shoulder blades; the sleeves take v 0.85 to 1; the
shorts v 0 to 0.30, the athlete's left leg on u 0.46 to 0.96 with its front at u 0.707, where the shorts number sits
above the hem (centre 0.707, 0.053); the socks v 0.30 to 0.40. The skin-and-shoes texture holds skin above v 0.5
and the shoe below.
"""
import math

from . import gltf, images, rig, shapes

SEGMENTS = 16
TORSO = ["Bip001 Pelvis", "Bip001 Spine", "Bip001 Spine1", "Bip001 Neck"]
PELVIS = ["Bip001 Pelvis"]
SHAPES = {"Strong": 1.08, "Normal": 1.0, "Thin": 0.9}
HAIR_ROTATION = (-math.sqrt(0.5), 0, 0, math.sqrt(0.5))  # Euler (-90, 0, 0), as hair is hung on the head bone


def side_bones(side, *names):
    return [f"Bip001 {side} {name}" for name in names]


def shirt_part(primitive, width=1.0):
    """The shirt's body, from its hem to the collar."""
    w = width
    back = -0.464 * math.pi  # u 0.268 at the back (angle pi), 0.768 at the front
    # The hem is tucked into the shorts and turns with the pelvis as their waistband does, a centimetre inside it,
    # so that the two never cross however the hips and legs move.
    torso = [
        (0.94, 0, 0, 0.156 * w, 0.104 * w, 0.432, PELVIS), (1.05, 0, 0, 0.158 * w, 0.106 * w, 0.52),
        (1.20, 0, 0.005, 0.172 * w, 0.118 * w, 0.64), (1.34, 0, 0.01, 0.19 * w, 0.122 * w, 0.76),
        (1.43, 0, 0, 0.17 * w, 0.11 * w, 0.83), (1.475, 0, 0, 0.075, 0.065, 0.85),
    ]
    shapes.loft(primitive, torso, SEGMENTS, (0, 1), back, TORSO + side_bones("L", "Clavicle") + side_bones("R", "Clavicle"))


def shorts_part(primitive, width=1.0):
    """The shorts from the waistband down to the seat, which the legs of the shorts hang from."""
    w = width
    # The band over the shirt's hem turns with the pelvis alone; only the seat follows the thighs.
    hips = [(1.00, 0, 0, 0.166 * w, 0.113 * w, 0.30, PELVIS), (0.93, 0, 0, 0.169 * w, 0.114 * w, 0.24, PELVIS),
            (0.86, 0, 0, 0.172 * w, 0.115 * w, 0.18)]
    shapes.loft(primitive, hips, SEGMENTS, (0, 1), math.pi, ["Bip001 Pelvis", "Bip001 Spine", "Bip001 L Thigh",
                                                            "Bip001 R Thigh"], caps=(False, True))


def kit_part(primitive, width=1.0, long_sleeves=False):
    w = width
    shirt_part(primitive, width)
    shorts_part(primitive, width)
    for side, sign, u_range in (("L", -1, (0.457, 0.957)), ("R", 1, (0.0, 0.45))):
        x = 0.09 * sign
        legs = [(0.90, x, 0, 0.088 * w, 0.09 * w, 0.18), (0.66, x, 0, 0.078 * w, 0.08 * w, 0.0)]
        # The leg's front (angle 0) lies in the middle of its u range.
        shapes.loft(primitive, legs, SEGMENTS, u_range, -math.pi,
                    ["Bip001 Pelvis"] + side_bones(side, "Thigh", "Calf"))
        socks = [(0.46, x, 0, 0.056 * w, 0.058 * w, 0.40), (0.34, x, -0.005, 0.058 * w, 0.062 * w, 0.36),
                 (0.10, x, -0.005, 0.036, 0.04, 0.30)]
        u0 = 0.0 if side == "L" else 0.5
        shapes.loft(primitive, socks, SEGMENTS, (u0, u0 + 0.5), math.pi, side_bones(side, "Thigh", "Calf", "Foot"))
        arm_x = 0.235 * sign
        bottom = 0.92 if long_sleeves else 1.30
        sleeve = [(1.47, 0.2 * sign, 0, 0.07, 0.07, 1.0), (1.38, arm_x, 0, 0.063, 0.062, 0.95),
                  (bottom, arm_x, 0, 0.058 if not long_sleeves else 0.04, 0.056 if not long_sleeves else 0.04, 0.85)]
        shapes.loft(primitive, sleeve, SEGMENTS, (u0, u0 + 0.5), math.pi,
                    side_bones(side, "Clavicle", "UpperArm", "Forearm") + ["Bip001 Spine1"])


def skin_part(primitive, width=1.0, long_sleeves=False):
    w = width
    shapes.loft(primitive, [(1.43, 0, 0.0, 0.06, 0.055, 0.6), (1.62, 0, 0.01, 0.05, 0.05, 0.9)], 10, (0, 1),
                math.pi, ["Bip001 Spine1", "Bip001 Neck", "Bip001 Head"])
    for side, sign in (("L", -1), ("R", 1)):
        x, arm_x = 0.09 * sign, 0.235 * sign
        if not long_sleeves:
            arm = [(1.33, arm_x, 0, 0.052, 0.05, 0.9), (1.16, arm_x, 0, 0.045, 0.045, 0.8),
                   (0.92, arm_x, 0, 0.033, 0.033, 0.6)]
            shapes.loft(primitive, arm, 10, (0, 1), math.pi, side_bones(side, "UpperArm", "Forearm", "Hand"))
        shapes.ellipsoid(primitive, (arm_x, 0.84, 0.005), (0.028, 0.07, 0.045), 5, 8, (0, 1), (0.6, 0.9),
                         side_bones(side, "Forearm", "Hand"))
        knee = [(0.68, x, 0, 0.072 * w, 0.074 * w, 0.6), (0.50, x, 0.005, 0.056 * w, 0.058 * w, 0.8),
                (0.44, x, 0, 0.056 * w, 0.058 * w, 0.9)]
        shapes.loft(primitive, knee, 10, (0, 1), math.pi, side_bones(side, "Thigh", "Calf"))
        shapes.box(primitive, (x - 0.045, 0.0, -0.07), (x + 0.045, 0.11, 0.09), (0, 0.0, 1, 0.45),
                   side_bones(side, "Calf", "Foot", "Toe0"))
        shapes.box(primitive, (x - 0.042, 0.0, 0.09), (x + 0.042, 0.07, 0.19), (0, 0.0, 1, 0.45),
                   side_bones(side, "Foot", "Toe0"))


def head_part(primitive):
    shapes.ellipsoid(primitive, (0, 1.665, 0.012), (0.093, 0.12, 0.105), 10, 16, bones=["Bip001 Neck", "Bip001 Head"])
    # Ears, so that the head does not read as an egg from behind.
    for sign in (-1, 1):
        shapes.ellipsoid(primitive, (0.092 * sign, 1.655, 0.0), (0.014, 0.028, 0.02), 3, 6, (0.5, 0.5), (0.5, 0.5),
                         bones=["Bip001 Head"])


def hair_mesh(primitive, style):
    """A cap over the head, in the hair's own space below the head bone: up along +z and forward along -y."""
    centre, radii = (0, 1.668 - 1.58, 0.008), (0.1, 0.128, 0.113)
    thick = 0.018 if style == "Curly" else 0.008
    rows, segments = 6, 16
    grid = []
    for i in range(rows + 1):
        row = []
        for k in range(segments + 1):
            angle = math.pi + 2 * math.pi * k / segments
            front = (1 + math.cos(angle)) / 2  # 1 at the face, 0 at the back
            lowest = math.radians(-5 - 40 * (1 - front) + 30 * front)
            latitude = math.pi / 2 - (math.pi / 2 - lowest) * i / rows
            c = math.cos(latitude)
            x, y, z = (radii[0] + thick) * c * math.sin(angle), (radii[1] + thick) * math.sin(latitude), \
                      (radii[2] + thick) * c * math.cos(angle)
            normal = shapes.normalise((x / radii[0] ** 2, y / radii[1] ** 2, z / radii[2] ** 2))
            point = (x + centre[0], y + centre[1], z + centre[2])
            local = (point[0], -point[2], point[1])
            row.append(primitive.vertex(local, (normal[0], -normal[2], normal[1]), (k / segments, 1 - i / rows)))
        grid.append(row)
    for upper, lower in zip(grid, grid[1:]):
        for k in range(segments):
            primitive.quad(lower[k], lower[k + 1], upper[k + 1], upper[k])


class Looks:
    """The textures of one figure: kit, skin and shoes, face and hair, each as PNG bytes, and the hair style."""

    def __init__(self, kit, skin, face, hair=None, style="Short"):
        self.kit, self.skin, self.face, self.hair, self.style = kit, skin, face, hair, style


def model(looks, shape="Normal", long_sleeves=False, head_name="head", parts=("body", "head", "hair", "shadow")):
    """The whole figure as a glb. `parts` chooses what besides the bones is in it; a head template names its head
    "Head"."""
    width = SHAPES[shape]
    m = gltf.Model()
    nodes = {}
    for name in reversed(rig.NAMES):
        children = [nodes[child] for child in rig.NAMES if rig.PARENT[child] == name]
        if name == "Bip001 Head" and "hair" in parts and looks.hair is not None:
            children.append(hair_node(m, looks))
        nodes[name] = m.node(name, translation=rig.local_offset(name), children=children, root=name == "Bip001")
    joints = [nodes[name] for name in rig.NAMES]
    skin = m.skin(joints, [rig.REST[name] for name in rig.NAMES], nodes["Bip001"])
    m.node(rig.MODEL_ROOT, root=True)
    m.node(rig.BALL_POINT, translation=rig.BALL_REST, root=True)
    if "body" in parts:
        kit = gltf.Primitive(m.material("Kit", texture=m.texture(looks.kit)))
        kit_part(kit, width, long_sleeves)
        body = gltf.Primitive(m.material("SkinAndShoes", texture=m.texture(looks.skin)))
        skin_part(body, width, long_sleeves)
        m.node("body", mesh=m.mesh("body", [kit, body]), skin=skin, root=True)
    if "head" in parts:
        head = gltf.Primitive(m.material("Head", texture=m.texture(looks.face)))
        head_part(head)
        m.node(head_name, mesh=m.mesh(head_name, [head]), skin=skin, root=True)
    if "shadow" in parts:
        # The figure once more on the same bones, which its material flattens onto the grass along the sun.
        proxy = gltf.Primitive(m.material("Assets/QuarrixRes/Game/Models/Players/Materials/PlanarShadow.mat",
                                          blend=True))
        kit_part(proxy, width, long_sleeves)
        skin_part(proxy, width, long_sleeves)
        head_part(proxy)
        m.node("shadow", mesh=m.mesh("shadow", [proxy]), skin=skin, root=True)
    if "blob" in parts:
        blob = gltf.Primitive(m.material("Assets/QuarrixRes/Game/Models/Players/Materials/Shadow.mat", blend=True))
        shapes.quad(blob, [(-0.6, 0.02, -0.6), (-0.6, 0.02, 0.6), (0.6, 0.02, 0.6), (0.6, 0.02, -0.6)], (0, 1, 0))
        m.node("shadow", mesh=m.mesh("shadow", [blob]), root=True)
    return m.glb()


def hair_node(m, looks):
    primitive = gltf.Primitive(m.material("Hair", texture=m.texture(looks.hair)))
    hair_mesh(primitive, looks.style)
    return m.node("hair", rotation=HAIR_ROTATION, mesh=m.mesh("hair", [primitive]))


def hair_template(looks):
    """A hair on its own, as the builders hang it under the head bone."""
    m = gltf.Model()
    primitive = gltf.Primitive(m.material("Hair", texture=m.texture(looks.hair)))
    hair_mesh(primitive, looks.style)
    m.node("hair", mesh=m.mesh("hair", [primitive]), root=True)
    return m.glb()


# Textures --------------------------------------------------------------------------------------------------------

SKIN_TONES = {"1": (236, 196, 164), "2": (196, 142, 100), "3": (120, 80, 52), "Tovik": (228, 186, 150)}
SHOES = {"Shoes01": (20, 20, 24), "Shoes02": (235, 235, 235), "Shoes03": (240, 120, 20)}
HAIR_COLOURS = {"Brown": (92, 58, 30), "Black": (22, 18, 16), "Blond": (200, 160, 80)}


def kit_texture(shirt, second, shorts, socks, number_colour, number="10", size=256, stripes=False):
    """A finished kit, as the template shows it before the match's kits are made."""
    c = images.Canvas(size, size, shirt + (255,))
    if stripes:
        for i in range(0, 20, 2):
            c.fill(i / 20, 0.40, (i + 1) / 20, 0.85, second + (255,))
    c.fill(0, 0.85, 1, 1, second + (255,) if not stripes else shirt + (255,))
    c.fill(0, 0.0, 1, 0.30, shorts + (255,))
    c.fill(0, 0.30, 1, 0.40, socks + (255,))
    c.fill(0, 0.83, 1, 0.85, second + (255,))
    if number:
        c.text(number, 0.18, 0.5, 0.356, 0.72, number_colour + (255,), weight=1.5)
        c.text(number, 0.735, 0.66, 0.80, 0.74, number_colour + (255,))
        c.text(number, 0.68, 0.028, 0.735, 0.078, number_colour + (255,))
    return c.png()


def mask_texture(kind, size=128):
    """A kit mask: red where the main colour goes, green the second, blue the trim."""
    red, green, blue = (255, 0, 0, 255), (0, 255, 0, 255), (0, 0, 255, 255)
    c = images.Canvas(size, size, red)
    if kind == "Stripes":
        for i in range(1, 20, 2):
            c.fill(i / 20, 0.40, (i + 1) / 20, 0.85, green)
    elif kind == "Hoops":
        for i in range(0, 9, 2):
            c.fill(0, 0.40 + i * 0.05, 1, 0.45 + i * 0.05, green)
    c.fill(0, 0.85, 1, 1, green if kind == "Mask_01" else red)
    c.fill(0, 0.0, 1, 0.30, green)
    c.fill(0, 0.83, 1, 0.85, blue)
    return c.png()


def skin_texture(tone, shoes, size=32):
    c = images.Canvas(size, size, SKIN_TONES[tone] + (255,))
    c.fill(0, 0, 1, 0.5, SHOES[shoes] + (255,))
    c.fill(0, 0.42, 1, 0.45, (250, 250, 250, 255))
    return c.png()


def face_texture(tone, stubble=None, size=128):
    skin = SKIN_TONES[tone]
    c = images.Canvas(size, size, skin + (255,))
    dark = tuple(round(x * 0.8) for x in skin) + (255,)
    if stubble:
        c.fill(0, 0.86, 1, 1, stubble + (255,))
    c.fill(0.46, 0.42, 0.54, 0.50, dark)  # nose
    for centre in (0.445, 0.555):
        c.fill(centre - 0.03, 0.525, centre + 0.03, 0.565, (250, 250, 250, 255))
        c.fill(centre - 0.012, 0.527, centre + 0.012, 0.563, (40, 30, 25, 255))
        c.fill(centre - 0.035, 0.6, centre + 0.035, 0.62, (50, 35, 25, 255))
    c.fill(0.465, 0.34, 0.535, 0.36, (150, 60, 60, 255))
    return c.png()


def hair_texture(colour, size=32):
    base = HAIR_COLOURS[colour]

    def pixel(x, y):
        shade = 0.75 + 0.4 * images.noise(x, y, 7)
        return tuple(min(255, round(v * shade)) for v in base) + (255,)

    return images.png(size, size, pixel)
