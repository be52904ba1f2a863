"""What the sample's generated art must hold for the match to play it, and what its check and the packer make of it."""
import json
import math
import pathlib
import re
import subprocess
import sys
import tempfile
import unittest
import struct
import wave
import zipfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
ART = pathlib.Path(sys.argv.pop(1))
sys.path.insert(0, str(ROOT / "sample"))

from art import athlete, check, clips, gltf, poses, rig, sounds, statenames, stadium  # noqa: E402


def small_model(inside_out=False, **changes):
    """A skinned triangle, as sound as the check wants, with `changes` made to its primitive's attributes."""
    m = gltf.Model()
    bone = m.node("bone", root=True)
    part = gltf.Primitive(m.material("plain"))
    for point in ((0, 0, 0), (1, 0, 0), (0, 1, 0)):
        part.vertex(point, (0, 0, -1), (0, 0), [(0, 1.0)])
    part.triangle(*((0, 1, 2) if inside_out else (0, 2, 1)))
    m.node("mesh", mesh=m.mesh("mesh", [part]), skin=m.skin([bone], [(0, 0, 0)]), root=True)
    for name, value in changes.items():
        if value is None:
            del m.doc["meshes"][0]["primitives"][0]["attributes"][name]
    return m


def skinned(primitive, placed):
    """Where each vertex of the primitive stands in the pose whose bones `placed` gives, as the engine skins it."""
    points = []
    for point, joints, weights in zip(primitive.positions, primitive.joints, primitive.weights):
        total = [0.0, 0.0, 0.0]
        for joint, weight in zip(joints, weights):
            if weight == 0:
                continue
            name = rig.NAMES[joint]
            position, turn = placed[name]
            moved = poses.rotate(turn, tuple(p - r for p, r in zip(point, rig.REST[name])))
            total = [t + weight * (m + q) for t, m, q in zip(total, moved, position)]
        points.append(tuple(total))
    return points


def ray_hit(origin, direction, a, b, c):
    """How far along the ray the triangle lies, or None."""
    def sub(u, v):
        return tuple(x - y for x, y in zip(u, v))

    def cross(u, v):
        return (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])

    def dot(u, v):
        return sum(x * y for x, y in zip(u, v))

    e1, e2 = sub(b, a), sub(c, a)
    p = cross(direction, e2)
    det = dot(e1, p)
    if abs(det) < 1e-12:
        return None
    s = sub(origin, a)
    u = dot(s, p) / det
    q = cross(s, e1)
    v = dot(direction, q) / det
    if u < -1e-9 or v < -1e-9 or u + v > 1 + 1e-9:
        return None
    distance = dot(e2, q) / det
    return distance if distance > 0 else None


def png_alpha(content):
    """The alpha of each pixel of an 8-bit RGBA PNG as the sample's art writes it, rows from the top."""
    width, height = struct.unpack(">II", content[16:24])
    data, at = b"", 8
    while at < len(content):
        length, kind = struct.unpack(">I4s", content[at:at + 8])
        if kind == b"IDAT":
            data += content[at + 8:at + 8 + length]
        at += 12 + length
    raw, stride, rows = zlib.decompress(data), width * 4, []
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        above = rows[-1] if rows else bytearray(stride)
        for i in range(stride):
            left, up, corner = (line[i - 4] if i >= 4 else 0), above[i], (above[i - 4] if i >= 4 else 0)
            guess = left + up - corner
            nearest = min((abs(guess - left), 0, left), (abs(guess - up), 1, up), (abs(guess - corner), 2, corner))[2]
            line[i] = (line[i] + (0, left, up, (left + up) // 2, nearest)[kind]) & 255
        rows.append(line)
    return [[row[x * 4 + 3] for x in range(width)] for row in rows]


class GeneratedArtTest(unittest.TestCase):
    def test_the_built_art_passes_its_check(self):
        self.assertEqual(check.check_folder(ART), [])

    def test_the_controllers_have_the_states_that_the_match_plays(self):
        controller = json.loads((ART / "bundled" / clips.MATCH_CONTROLLER).read_text())
        base, upper = ({state["name"] for state in layer["states"]} for layer in controller["layers"])
        # The idle states, those that the sample's simulation names, and the gestures of the upper body.
        for name in ("A01", "A01_d", "Idle", "Idle_d", "Run", "Run_d", "BF01", "BF01_d"):
            self.assertIn(name, base)
        for name in ("Empty", "Empty_d", "G_A01_1", "G_K10", "G_Z13", "G_B02_d"):
            self.assertIn(name, upper)
        self.assertEqual(controller["layers"][1]["avatarMask"], ["Bip001/Bip001 Pelvis/Bip001 Spine"])
        # Every state that the sample's simulation plays, with its twin.
        simulation = (ROOT / "sample/assets/spt/vesper/coregame/Clips.lua").read_text()
        played = re.findall(r"(\w+) = \{\d", simulation)
        self.assertIn("B_D006", played)
        for name in played:
            self.assertIn(name, base)
            self.assertIn(name + "_d", base)

    def test_the_clip_bundles_are_found_by_name(self):
        # The animator's manager maps the clips of the bundles whose names hold "_animations_".
        package = ART.parent / "sample" / "assets" / "res"
        names = sorted(path.name for path in package.glob("*_animations_*.ab"))
        self.assertEqual(names, ["res_game_models_deadballtime_player_animations_clips.ab",
                                 "res_game_models_players_animations_base.ab",
                                 "res_game_models_players_animations_upperbody.ab"])
        with zipfile.ZipFile(package / names[1]) as bundle:
            self.assertIn("Assets/QuarrixRes/Game/Models/Players/Animations/Base/player@A01.anim", bundle.namelist())

    def test_every_crowd_scene_has_its_sounds(self):
        table = (ROOT / "sample/assets/spt/vesper/coregame/AudienceScene.lua").read_text()
        scenes = dict(re.findall(r'(\w+) = scene\(\d, \{([^}]*)\}', table))
        for name in ("Base", "Song", "NormalPlayOn", "HomeGoal", "AwayGoal", "HomeNonGoal", "KickOffWhistle",
                     "HalfTimeWhistle", "GameOverWhistle", "FoulWhistle", "KickLight"):
            self.assertIn(name, scenes)
        folder = ART / "bundled" / sounds.AUDIENCE
        for scene, clips_named in scenes.items():
            for clip in re.findall(r'"(\w+)"', clips_named):
                with self.subTest(scene):
                    with wave.open(str(folder / f"{clip}.mp3")) as sound:
                        self.assertGreater(sound.getnframes(), sounds.RATE // 10)
        for line in sounds.LINES:
            with wave.open(str(ART / "bundled" / sounds.COMMENTARY / f"{line}.mp3")) as sound:
                self.assertGreater(sound.getnframes() / sound.getframerate(), 0.5)

    def test_every_athlete_of_the_sample_match_has_a_portrait(self):
        match = (ROOT / "sample/assets/spt/vesper/data/SampleMatch.lua").read_text()
        squads = re.findall(r'team\("\w+", "[^"]+", "\w+", \{([^}]*)\}', match)
        cids = [cid for squad in squads for cid in re.findall(r'"(\w+)"', squad)]
        self.assertEqual(len(cids), 28)
        folder = ART / "bundled/Game/UI/Common/Images/PlayerIcon"
        for cid in cids + ["Default"]:
            with self.subTest(cid):
                self.assertTrue((folder / f"{cid}.png").read_bytes().startswith(b"\x89PNG"))

    def test_the_joystick_and_the_drag_handles_are_round(self):
        disc = "Assets/QuarrixRes/Game/UI/Art/Disc.png"
        alpha = png_alpha((ART / "bundled/Game/UI/Art/Disc.png").read_bytes())
        size = len(alpha)
        # Clear at its corners, solid at its middle and just inside the middle of each edge.
        for x, y in ((0, 0), (size - 1, 0), (0, size - 1), (size - 1, size - 1), (size // 16, size // 16)):
            self.assertEqual(alpha[y][x], 0, (x, y))
        for x, y in ((size // 2, size // 2), (2, size // 2), (size // 2, 2), (size - 3, size // 2)):
            self.assertEqual(alpha[y][x], 255, (x, y))
        folder = ROOT / "sample/bundled/Game/UI/Match/Overlay/ManualOperate"
        for name, images in (("DribbleJoystick", 3), ("PassSelector2D", 1), ("PassTargetSelector2D", 2)):
            sprites = re.findall(r'"sprite": "([^"]+)"', (folder / f"{name}.prefab").read_text())
            with self.subTest(name):
                self.assertEqual(sprites, [disc] * images)

    def test_the_shorts_cover_the_shirt_in_every_pose(self):
        # Below the waistband the shirt lies inside the shorts. Each point of it, skinned in every clip's poses and
        # seen from the pelvis, must stay within the outermost of the shorts along its line out from the body's
        # middle, by more than the depth buffer can tell apart at a close-up's distance.
        shirt, shorts = gltf.Primitive(None), gltf.Primitive(None)
        athlete.shirt_part(shirt)
        athlete.shorts_part(shorts)
        waist = max(y for _, y, _ in shorts.positions)
        tucked = []  # (triangle, barycentric weights) of the points of the shirt under the waistband
        for triangle in shirt.triangles:
            for i in range(3):
                for j in range(3 - i):
                    weights = (i / 2, j / 2, 1 - i / 2 - j / 2)
                    height = sum(w * shirt.positions[k][1] for w, k in zip(weights, triangle))
                    if height < waist - 0.005:
                        tucked.append((triangle, weights))
        self.assertTrue(tucked)
        moves = [(name, entry[0], entry[1]) for name, entry in list(clips.BASE.items()) + list(clips.GESTURES.items())]
        worst = (1.0, None)
        for name, function, length in moves:
            for step in range(9):
                placed = poses.world(function(length * step / 8))
                centre, turn = placed["Bip001 Pelvis"]
                back = (-turn[0], -turn[1], -turn[2], turn[3])

                def seen(point):
                    local = poses.rotate(back, tuple(p - c for p, c in zip(point, centre)))
                    return tuple(a + b for a, b in zip(local, rig.REST["Bip001 Pelvis"]))

                shirt_points = [seen(p) for p in skinned(shirt, placed)]
                shorts_points = [seen(p) for p in skinned(shorts, placed)]
                for triangle, weights in tucked:
                    point = tuple(sum(w * shirt_points[k][axis] for w, k in zip(weights, triangle)) for axis in range(3))
                    out = math.hypot(point[0], point[2])
                    direction = (point[0] / out, 0, point[2] / out)
                    hits = [ray_hit((0, point[1], 0), direction, *(shorts_points[k] for k in t))
                            for t in shorts.triangles]
                    hits = [h for h in hits if h is not None]
                    room = max(hits) - out if hits else -1.0
                    if room < worst[0]:
                        worst = (room, f"{name} at {step}/8, a point of the shirt at {point}")
        self.assertGreater(worst[0], 0.002, worst[1])

    def test_the_kicking_foot_meets_the_ball_at_its_touch(self):
        for name, side in (("P01", "R"), ("S01", "R"), ("T01", "L"), (clips.HASHED_NAMES["DribbleJog"], "L"),
                           (clips.HASHED_NAMES["DribbleRun"], "L")):
            function, _, _, _, (first, _) = clips.BASE[name]
            pose = function(first / poses.FPS)
            foot = poses.foot_point(pose, side)
            with self.subTest(name):
                self.assertLess(math.dist(foot, pose["ball"]), 0.15)
                self.assertGreater(math.dist(foot, function(first / poses.FPS + 0.3)["ball"]), 0.2)

    def test_running_swings_each_leg_against_its_arm(self):
        function, length, *_ = clips.BASE[clips.HASHED_NAMES["RunSprint"]]
        pose = function(length / 4)
        self.assertLess(pose["LThigh"][0], -20)  # the left leg forward...
        self.assertGreater(pose["LArm"][0], 20)  # ...and the left arm back
        self.assertGreater(pose["RThigh"][0], 20)
        self.assertLess(pose["RArm"][0], -20)

    def test_the_keeper_dives_off_the_ground_to_his_side(self):
        for name, side in (("GK_DiveL", -1), ("GK_DiveR", 1)):
            clip = json.loads((ART / "bundled" / clips.clip_path(clips.MATCH_CLIPS, name)).read_text())
            function, _, _, _, (touch, _) = clips.BASE[name]
            placed = poses.world(function(touch / poses.FPS))
            lowest = min(position[1] for position, _ in placed.values())
            with self.subTest(name):
                self.assertGreater(lowest, 0.2)
                self.assertAlmostEqual(clip["rootMotion"]["values"][-3], 1.5 * side)


class CheckTest(unittest.TestCase):
    def test_a_sound_model_passes_and_broken_ones_are_named(self):
        self.assertEqual(check.check_glb(small_model().glb()), [])
        self.assertIn("mesh mesh part 0 has no NORMAL", check.check_glb(small_model(NORMAL=None).glb()))
        unweighted = small_model()
        unweighted.doc["meshes"][0]["primitives"][0]["attributes"].pop("WEIGHTS_0")
        self.assertIn("mesh mesh part 0 is skinned without joints and weights", check.check_glb(unweighted.glb()))
        self.assertIn("mesh mesh part 0: 1 of 1 triangles are wound against their normals",
                      check.check_glb(small_model(inside_out=True).glb()))
        truncated = small_model().glb()[:-4]
        with self.assertRaisesRegex(ValueError, "header says"):
            check.check_glb(truncated)

    def test_clips_off_the_frames_and_states_without_twins_are_named(self):
        curve = {"path": "Bip001", "property": "localPosition", "times": [0, 0.95], "values": [0, 0, 0, 0, 0, 0]}
        clip = {"length": 0.95, "curves": [curve]}
        self.assertEqual(check.check_clip(clip), ["length 0.95 is no whole number of 0.1 s frames"])
        self.assertEqual(check.check_clip(dict(clip, length=0.9, curves=[dict(curve, times=[0, 0.9])])), [])
        controller = {"layers": [{"name": "Base Layer", "defaultState": "A01", "states": [
            {"name": "A01", "clipName": "A01"}, {"name": "A01_d", "clipName": "A01"},
            {"name": "S01", "motion": "Assets/QuarrixRes/Game/None/player@S01.anim"}]}]}
        self.assertEqual(check.check_controller(controller, ART, "c"), [
            "c: Base Layer.S01 has no twin S01_d", "c: S01 plays Assets/QuarrixRes/Game/None/player@S01.anim, which is not there"])


class StateNameTest(unittest.TestCase):
    def test_a_name_is_found_for_any_hash(self):
        for stem, wanted in (("RunJog", -2126081963), ("X", 0), ("Walk", 2147483647), ("Dribble", -2147483648)):
            name = statenames.find_name(stem, wanted)
            with self.subTest(stem):
                self.assertTrue(name.startswith(stem + "_"))
                self.assertEqual(statenames.state_hash("Base Layer." + name), wanted)
                self.assertTrue(set(name[len(stem) + 1:]) <= set("abcdefghijklmno"))


class PackerTest(unittest.TestCase):
    def pack(self, files):
        with tempfile.TemporaryDirectory() as folder:
            source = pathlib.Path(folder, "source")
            for name, content in files.items():
                (source / "bundled" / name).parent.mkdir(parents=True, exist_ok=True)
                (source / "bundled" / name).write_bytes(content)
            (source / "assets").mkdir()
            (source / "assets/boot.vantel").write_text('{"objects": []}')
            result = subprocess.run([sys.executable, ROOT / "tools/pack.py", source, "-o", pathlib.Path(folder, "out")],
                                    capture_output=True, text=True)
            self.assertEqual(result.returncode, 0, result.stderr)
            with zipfile.ZipFile(pathlib.Path(folder, "out/assets/res/res")) as index:
                return json.loads(index.read("manifest.asset"))["dependencies"]

    def test_a_model_read_as_another_kind_names_the_materials_that_it_needs(self):
        m = gltf.Model()
        part = gltf.Primitive(m.material("Assets/QuarrixRes/Game/Looks/Shadow.mat"))
        part.vertex((0, 0, 0), (0, 1, 0), (0, 0))
        part.triangle(0, 0, 0)
        m.node("shadow", mesh=m.mesh("shadow", [part]), root=True)
        dependencies = self.pack({
            "Game/Figures/Body.prefab": m.glb(), "Game/Figures/Body.prefab.meta": b'{"as": ".glb"}',
            "Game/Looks/Shadow.mat": b'{"type": "Engine.Material", "shaderName": "Transparent"}',
            "Game/Moves/player@A01.anim": b'{"type": "Engine.AnimationClip", "name": "A01"}',
            "Game/Figures/match.controller": json.dumps({"layers": [{"states": [
                {"name": "A01", "motion": "Assets/QuarrixRes/Game/Moves/player@A01.anim"}]}]}).encode(),
        })
        self.assertEqual(dependencies["res_game_figures.ab"], ["res_game_looks.ab", "res_game_moves.ab"])



class StadiumTest(unittest.TestCase):
    def setUp(self):
        self.doc, self.binary = check.read_glb((ART / "bundled/Game/Models/Scene/Stadium/Stadium.glb").read_bytes())

    def part(self, node_name, index=0):
        node = next(node for node in self.doc["nodes"] if node["name"] == node_name)
        attributes = self.doc["meshes"][node["mesh"]]["primitives"][index]["attributes"]
        # Back from the file's right-handed x to the scene's.
        points = [(-x, y, z) for x, y, z in check.accessor_values(self.doc, self.binary, attributes["POSITION"])]
        return points, attributes

    def test_the_lines_mark_out_110_by_74(self):
        points, _ = self.part("pitch", 1)
        self.assertAlmostEqual(max(abs(x) for x, _, _ in points), 37 + stadium.LINE / 2, places=4)
        self.assertAlmostEqual(max(abs(z) for _, _, z in points), 55 + stadium.LINE / 2, places=4)

    def test_the_goal_mouth_is_7_32_by_2_44(self):
        points, _ = self.part("goal1")
        on_line = [(x, y) for x, y, z in points if abs(z - 55) < 0.1]
        self.assertAlmostEqual(min(abs(x) for x, y in on_line), 3.66, places=4)  # the posts' inner faces
        self.assertAlmostEqual(min(y for x, y in on_line if y > 2.2), 2.44, places=4)  # the crossbar's underside

    def test_the_nets_are_held_by_the_frame_and_free_between(self):
        for name, sign in (("goalNet1", 1), ("goalNet2", -1)):
            points, attributes = self.part(name)
            alphas = [a for *_, a in check.accessor_values(self.doc, self.binary, attributes["COLOR_0"])]
            self.assertTrue(200 <= len(points) <= 1000)
            for (x, y, z), alpha in zip(points, alphas):
                depth = (abs(z) - 55.05) / 2.25  # 0 at the posts, 1 at the back bar
                roof = 2.46 - 0.46 * depth
                at_post_or_bar = abs(abs(x) - 3.68) < 1e-4 or abs(y - roof) < 1e-4
                on_frame = y < 1e-4 or at_post_or_bar and (abs(depth) < 1e-4 or abs(depth - 1) < 1e-4) or \
                    abs(abs(x) - 3.68) < 1e-4 and abs(y - roof) < 1e-4
                self.assertEqual(alpha, 0.0 if on_frame else 1.0, (name, x, y, z))
                self.assertTrue(55 < z * sign <= 57.3 + 1e-4 and abs(x) <= 3.68 + 1e-4 and y <= roof + 1e-4)

    def triangles(self, node_name):
        """The triangles of a node's first part in the scene's space, each with its vertices' summed normal."""
        node = next(node for node in self.doc["nodes"] if node["name"] == node_name)
        primitive = self.doc["meshes"][node["mesh"]]["primitives"][0]
        points, attributes = self.part(node_name)
        normals = [(-x, y, z) for x, y, z in check.accessor_values(self.doc, self.binary, attributes["NORMAL"])]
        indices = [i for (i,) in check.accessor_values(self.doc, self.binary, primitive["indices"])]
        return [([points[i] for i in indices[t:t + 3]],
                 [sum(normals[i][k] for i in indices[t:t + 3]) for k in range(3)]) for t in range(0, len(indices), 3)]

    def test_the_stands_are_solid_from_the_pitch_and_face_it(self):
        """From anywhere over the pitch, a point inside a stand, under a tread or behind a riser, is hidden by a face of
        the stands that is turned towards the eye; nor does any other part of them lie where the stands are solid."""
        triangles = self.triangles("stands")
        self.assertLessEqual(len(triangles), 400)

        def first_hit(origin, target):
            """How far along the segment the nearest triangle lies, and whether it is turned towards the origin."""
            d = [t - o for t, o in zip(target, origin)]
            nearest = None
            for (a, b, c), normal in triangles:
                e1, e2 = [p - q for p, q in zip(b, a)], [p - q for p, q in zip(c, a)]
                h = (d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2], d[0] * e2[1] - d[1] * e2[0])
                det = sum(x * y for x, y in zip(e1, h))
                if abs(det) < 1e-12:
                    continue
                s = [o - p for o, p in zip(origin, a)]
                u = sum(x * y for x, y in zip(s, h)) / det
                q = (s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2], s[0] * e1[1] - s[1] * e1[0])
                v = sum(x * y for x, y in zip(d, q)) / det
                t = sum(x * y for x, y in zip(e2, q)) / det
                if u < -1e-9 or v < -1e-9 or u + v > 1 + 1e-9 or not 0 < t < 1:
                    continue
                if nearest is None or t < nearest[0]:
                    nearest = (t, sum(x * y for x, y in zip(d, normal)) < 0)
            return nearest

        steps, tread, rise = 10, 2.2, 1.4
        origins = [(0, 1.5, 0), (-30, 3, -50), (30, 20, 50), (0, 30, -54), (36, 0.5, 0)]
        for axis, sign, near in (("x", 1, 47.0), ("x", -1, 47.0), ("z", 1, 65.0), ("z", -1, 65.0)):
            for step in range(steps):
                inner, top = near + step * tread, 2.8 + step * rise
                bottom = top - rise if step else 0.0
                for along in (-40, -5, 30):
                    for depth, height in ((inner + tread / 2, top - 0.1), (inner + 0.1, (top + bottom) / 2)):
                        target = (depth * sign, height, along) if axis == "x" else (along, height, depth * sign)
                        for origin in origins:
                            hit = first_hit(origin, target)
                            self.assertIsNotNone(hit, f"the sky shows from {origin} through {target}")
                            self.assertTrue(hit[1], f"from {origin} to {target}, the first face is turned away")
        # The corners are as solid: a step there is as deep beyond either wall, `a` beyond the side's and `b` beyond
        # the end's, as it would be in that stand, on the diagonal and on either side of it, beyond where the crowd
        # of either stand ends.
        for sx in (-1, 1):
            for sz in (-1, 1):
                for step in range(steps):
                    top = 2.8 + step * rise
                    middle = step * tread + tread / 2
                    for a, b in ((middle, middle), (middle, middle - 1.5), (middle - 1.5, middle)):
                        target = (sx * (47.0 + a), top - 0.1, sz * (65.0 + b))
                        for origin in origins:
                            hit = first_hit(origin, target)
                            self.assertIsNotNone(hit, f"the sky shows from {origin} through the corner at {target}")
                            self.assertTrue(hit[1], f"from {origin} to {target}, the first face is turned away")

    def test_the_crowd_stands_on_the_treads(self):
        treads = {}
        for corners, normal in self.triangles("stands"):
            if normal[1] > 0 and abs(normal[0]) < 1e-6 and abs(normal[2]) < 1e-6:
                treads.setdefault(round(corners[0][1], 3), []).append([(x, z) for x, _, z in corners])
        self.assertEqual(len(treads), 10)

        def inside(point, triangle):
            sides = [(b[0] - a[0]) * (point[1] - a[1]) - (b[1] - a[1]) * (point[0] - a[0])
                     for a, b in zip(triangle, triangle[1:] + triangle[:1])]
            return all(s >= -1e-6 for s in sides) or all(s <= 1e-6 for s in sides)

        for side in ("home", "away"):
            asset = json.loads((ART / f"bundled/Game/Models/Scene/Spectators/LowLevel/Crowd_{side}.asset").read_text())
            vertices = asset["vertices"]
            self.assertGreater(len(vertices), 4000)
            for card in range(0, len(vertices), 4):
                for x, y, z in sorted(vertices[card:card + 4], key=lambda p: p[1])[:2]:
                    on = any(inside((x, z), triangle) for triangle in treads.get(round(y, 3), []))
                    self.assertTrue(on, f"a card of the {side} crowd stands at {(x, y, z)}, on no tread")

if __name__ == "__main__":
    unittest.main()
