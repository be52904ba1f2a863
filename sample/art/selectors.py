"""The attack choice's marks on the pitch, drawn under the athlete on the ball and at the receiver: the ground and high
pass trails, the flying ball that goes with them, and the receiver's footprints. Each is a small mesh of its own with
a picture and a material of the selector mark shader, which the choice tints by how risky the pass is.

A trail lies along its own x axis from 0 to its full length (10 m on the ground, 30 m in the air), which the choice
scales down to the pass, and across its y axis; the template turns it onto the pitch, ahead of the indicator."""
import json
import math

from . import gltf, images, shapes

ROOT = "Assets/QuarrixRes/"
FOLDER = "Game/UI/Match/Overlay/ManualOperate/Art/"
SHADER = ROOT + "Common/Shaders/Match/SelectorMark.shader"


def mesh_asset(primitive):
    return json.dumps({"type": "Engine.Mesh", "vertices": [list(p) for p in primitive.positions],
                       "normals": [list(n) for n in primitive.normals], "uv": [list(uv) for uv in primitive.uvs],
                       "triangles": [index for triangle in primitive.triangles for index in triangle]}).encode()


def material(texture, tint):
    return json.dumps({"type": "Engine.Material", "shader": SHADER, "textures": {"_MainTex": ROOT + FOLDER + texture},
                       "vectors": {"_TintColor": tint}}, indent=1).encode()


def trail_mesh(length, half_width):
    strip = gltf.Primitive(None)
    shapes.quad(strip, [(0, -half_width, 0), (length, -half_width, 0), (length, half_width, 0), (0, half_width, 0)],
                (0, 0, -1), ((0, 0), (1, 0), (1, 1), (0, 1)), both_sides=True)
    return strip


def footprint_mesh():
    sole = gltf.Primitive(None)
    shapes.quad(sole, [(-0.09, 0, -0.15), (-0.09, 0, 0.15), (0.09, 0, 0.15), (0.09, 0, -0.15)], (0, 1, 0),
                ((0, 0), (0, 1), (1, 1), (1, 0)), both_sides=True)
    return sole


def ball_mesh():
    ball = gltf.Primitive(None)
    shapes.ellipsoid(ball, (0, 0, 0), (0.16, 0.16, 0.16), 8, 12)
    return ball


def trail_texture(dashes, width=128, height=32):
    """White along its length, brighter at the middle of its width; a high trail comes in dashes. Its head (u = 1)
    ends in a point."""
    def pixel(x, y):
        u, v = (x + 0.5) / width, (y + 0.5) / height
        across = 1 - abs(2 * v - 1)
        head = min(1.0, (1 - u) * 8)
        if across > head:
            return 255, 255, 255, 0
        gap = dashes and math.fmod(u * dashes, 1) > 0.6
        alpha = 0 if gap else round(230 * min(1.0, 0.35 + across) * min(1.0, u * 6 + 0.3))
        return 255, 255, 255, alpha

    return images.png(width, height, pixel)


def footprint_texture(size=32):
    """A sole and a heel, white, long way up the picture."""
    def pixel(x, y):
        u, v = (x + 0.5) / size, (y + 0.5) / size
        sole = ((u - 0.5) / 0.42) ** 2 + ((v - 0.32) / 0.3) ** 2 <= 1
        heel = ((u - 0.5) / 0.34) ** 2 + ((v - 0.8) / 0.18) ** 2 <= 1
        return (255, 255, 255, 220) if sole or heel else (255, 255, 255, 0)

    return images.png(size, size, pixel)


def files():
    files = {
        FOLDER + "GroundTrail.asset": mesh_asset(trail_mesh(10, 0.4)),
        FOLDER + "HighTrail.asset": mesh_asset(trail_mesh(30, 0.5)),
        FOLDER + "Footprint.asset": mesh_asset(footprint_mesh()),
        FOLDER + "FlyBall.asset": mesh_asset(ball_mesh()),
        FOLDER + "GroundTrail.png": trail_texture(0),
        FOLDER + "HighTrail.png": trail_texture(12),
        FOLDER + "Footprint.png": footprint_texture(),
        FOLDER + "FlyBall.png": images.png(4, 4, lambda x, y: (255, 236, 120, 255)),
    }
    files[FOLDER + "GroundTrail.mat"] = material("GroundTrail.png", [1, 1, 1, 1])
    files[FOLDER + "HighTrail.mat"] = material("HighTrail.png", [1, 1, 1, 1])
    files[FOLDER + "Footprint.mat"] = material("Footprint.png", [1, 1, 1, 0.9])
    files[FOLDER + "FlyBall.mat"] = material("FlyBall.png", [1, 1, 1, 1])
    return files
