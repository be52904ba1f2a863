#!/usr/bin/python3
"""Draws the sample's pictures, models, clips and sounds into the content folder that is given.

Everything lands below bundled/ of that folder, so that "bundled/Game/X" is the asset "Assets/QuarrixRes/Game/X".
The modules of art/ make each kind; docs/content.md lists what is made and where."""
import json
import math
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from art import athlete, banners, clips, deadball, gltf, images, selectors, shapes, sounds, stadium  # noqa: E402

ROOT = "Assets/QuarrixRes/"
PLAYERS = "Game/Models/Players/"
CLOTH = "Game/ClothMaker/"
GLB = b'{"as": ".glb"}'
PNG = b'{"as": ".png"}'
WAV = b'{"as": ".wav"}'
# The card ids of both clubs' squads, as data/SampleMatch.lua lists them.
SQUADS = {
    "Corvane": ("Dravimor", "Askel", "Brunmar", "Corvik", "Delvaro", "Eskian", "Falmor", "Grenvik", "Holvar", "Istrel",
                "Jorvane", "Kelmor", "Lunvik", "Morsk"),
    "Brenox": ("Nalvor", "Orsik", "Pelmar", "Quenvar", "Rusvik", "Selmor", "Tarnek", "Ulvar", "Vesmik", "Wendrel",
               "Xandor", "Yorvik", "Zelmar", "Ambrek"),
}


def pitch(x, y):
    x, y = abs(x - 319.5), abs(y - 179.5)

    def to_box(half_width, half_height, middle=0):
        return abs(max(abs(x - middle) - half_width, y - half_height))

    line = min(to_box(300, 165), to_box(40, 85, 260), abs(math.hypot(x, y) - 50), max(x, y - 165))
    grass = (30, 104, 52) if x // 40 % 2 else (35, 116, 58)
    chalk = max(0, min(1, 1.5 - line)) * 0.55
    return [round(channel + (255 - channel) * chalk) for channel in grass] + [255]


def rounded_plate(x, y):
    outside = math.hypot(max(abs(x - 23.5) - 9.5, 0), max(abs(y - 23.5) - 9.5, 0)) - 14
    return 255, 255, 255, round(255 * max(0, min(1, 0.5 - outside)))


def hand(pressed):
    """A hand pointing up with its index finger, in a dark outline: raised, or pressed with the finger shorter."""
    def pixel(x, y):
        cx, cy = x + 0.5, y + 0.5
        top = 14 if pressed else 4
        finger = (max(abs(cx - 22) - 6, cy - 44, 0) - 0.01 if cy >= top + 6 else math.hypot(cx - 22, cy - top - 6) - 6)
        palm = math.hypot(max(abs(cx - 36) - 10, 0), max(abs(cy - 54) - 6, 0)) - 10
        knuckles = min(math.hypot(cx - x0, cy - 40) - 5 for x0 in (33, 42, 50))
        thumb = math.hypot(cx - 13, cy - 50) - 6
        inside = min(finger, palm, knuckles, thumb)
        if inside > 3:
            return 0, 0, 0, 0
        if inside > 0:
            return 40, 30, 30, 255
        return 255, 224, 196, 255
    return images.png(64, 72, pixel)


def disc(x, y):
    """A white round face with a soft edge, for the joystick and the drag handles, tinted where it is shown."""
    outside = math.hypot(x + 0.5 - 64, y + 0.5 - 64) - 63
    return 255, 255, 255, round(255 * max(0, min(1, 0.5 - outside)))


def touch_ring(x, y):
    """The mark of a touch: a bright ring that fades inwards."""
    r = math.hypot(x + 0.5 - 24, y + 0.5 - 24)
    ring = max(0, 1 - abs(r - 18) / 4)
    return 255, 240, 120, round(255 * ring)


def owner_ring(x, y):
    """The ground mark under the ball owner: a solid cyan band with soft edges, so that its middle shows its colour."""
    r = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
    band = max(0.0, min(1.0, 5 - abs(r - 25)))
    return 51, 230, 255, round(255 * band)


def star(x, y):
    """A white five-pointed star with soft edges, tinted gold or silver where it is shown."""
    cx, cy = x + 0.5 - 24, 24 - (y + 0.5)
    angle, r = math.atan2(cx, cy), math.hypot(cx, cy)
    # The edge runs straight between the points (radius 22) and the notches (radius 9).
    sector = math.pi / 5
    a = abs((angle % (2 * sector)) - sector) / sector
    edge = 22 * 9 / (9 * a + 22 * (1 - a)) if a < 1 else 22
    return 255, 255, 255, round(255 * max(0.0, min(1.0, edge - r + 0.5)))


def pointer(x, y):
    """A white triangle that points down, with soft edges: the sign under a label that marks its athlete."""
    point = (x + 0.5, y + 0.5)
    corners = ((2, 2), (34, 2), (18, 22))
    # The distance inside the nearest of the three edges, which run clockwise on the screen, with a soft rim.
    inside = min(((b[0] - a[0]) * (point[1] - a[1]) - (b[1] - a[1]) * (point[0] - a[0])) / math.dist(a, b)
                 for a, b in zip(corners, corners[1:] + corners[:1]))
    return 255, 255, 255, round(255 * max(0.0, min(1.0, inside + 0.5)))


def shot_icon(x, y):
    """The mark of a plain shot on its button: a white ball with two dark patches and soft edges, tinted where it is
    shown."""
    cx, cy = x + 0.5 - 24, y + 0.5 - 24
    edge = max(0.0, min(1.0, 21 - math.hypot(cx, cy)))
    patch = any(math.hypot(cx - px, cy - py) < 6.5 for px, py in ((-4, -5), (8, 7)))
    shade = 70 if patch else 255
    return shade, shade, shade, round(255 * edge)


def skill_area(x, y):
    """A skill's target area on the grass: a white frame over a fainter fill, tinted by the image colour."""
    edge = min(x, y, 63 - x, 63 - y)
    return 255, 255, 255, 255 if edge < 4 else 110


def effect_circle(x, y):
    """A round receive area: a white ring around a faint disc, tinted by the image colour."""
    r = math.hypot(x + 0.5 - 32, y + 0.5 - 32)
    if r > 31:
        return 0, 0, 0, 0
    return 255, 255, 255, 255 if r > 27 else 90


def vignette(x, y):
    """The key moment's frame over the picture: a deep blue that darkens the edges and leaves the middle clear."""
    d = math.hypot((x + 0.5 - 64) / 64, (y + 0.5 - 36) / 36)
    shade = max(0.0, min(1.0, (d - 0.6) / 0.5))
    return 10, 30, 80, round(200 * shade ** 1.5)


def electricity(x, y):
    """The key moment's crackle round the screen's edge: a bright blue band at the rim, and jagged sparks inside."""
    cx, cy = x + 0.5, y + 0.5
    d = min(cx, 256 - cx, cy, 144 - cy) / 144
    along = cx if min(cy, 144 - cy) < min(cx, 256 - cx) else cy
    spark = 0.05 + 0.015 * math.sin(along * 0.9) * math.sin(along * 0.23 + 1)
    glow = max(0.0, min(1.0, (0.045 - d) / 0.025))
    bolt = max(0.0, 1 - abs(d - spark) * 144 / 1.2)
    return 110, 215, 255, round(255 * max(0.9 * glow, bolt))


def portrait(x, y, skin, hair, clothes, head=21):
    """Head and shoulders in their clothes on a pale round plate, as the condition rows and coach cards show them."""
    cx, cy = x + 0.5, y + 0.5
    if math.hypot(cx - 24, cy - 24) > 23:
        return 0, 0, 0, 0
    if math.hypot(cx - 24, (cy - 50) * 0.8) < 17:
        return clothes + (255,)
    if math.hypot(cx - 24, cy - head) < 10:
        return hair + (255,) if cy < 15 else skin + (255,)
    return 210, 220, 230, 255


def athlete_portrait(x, y, skin, hair, shirt):
    """An athlete in his club's shirt."""
    return portrait(x, y, skin, hair, shirt)


def coach_portrait(x, y, hair, jacket):
    """A coach in his jacket, his head a little higher."""
    return portrait(x, y, (236, 196, 160), hair, jacket, head=20)


def coach_skill_icon(x, y, colour, kind):
    """A coach skill's mark on a dark disc: two chevrons for a press, a star for a rally, a ring for the rest."""
    cx, cy = x + 0.5 - 24, y + 0.5 - 24
    r = math.hypot(cx, cy)
    if r > 23:
        return 0, 0, 0, 0
    if kind == "Pressing":
        mark = any(abs(abs(cx) * 0.8 - (cy - top)) < 3 and abs(cx) < 12 for top in (-12, 0))
    elif kind == "Rally":
        angle = math.atan2(cy, cx)
        mark = r < 8 + 8 * abs(math.cos(2.5 * angle))
    else:
        mark = abs(r - 12) < 3
    return colour + (255,) if mark else (35, 40, 55, 255)


def tone(pitches, seconds_each):
    rate = sounds.RATE
    times = [i / rate for i in range(round(seconds_each * rate))]
    return sounds.wav([math.sin(2 * math.pi * hertz * t) * min(1, t * 200) * (1 - t / seconds_each) ** 2
                       for hertz in pitches for t in times])


def material(shader, textures=None, floats=None, vectors=None, shader_path=None):
    value = {"type": "Engine.Material"}
    if shader_path:
        value["shader"] = shader_path
    else:
        value["shaderName"] = shader
    if textures:
        value["textures"] = {name: ROOT + path for name, path in textures.items()}
    if floats:
        value["floats"] = floats
    if vectors:
        value["vectors"] = vectors
    return json.dumps(value, indent=1).encode()


def mesh_asset(primitive):
    """A mesh as an asset of its own, in engine space."""
    return json.dumps({"type": "Engine.Mesh", "vertices": [list(p) for p in primitive.positions],
                       "normals": [list(n) for n in primitive.normals], "uv": [list(uv) for uv in primitive.uvs],
                       "triangles": [index for triangle in primitive.triangles for index in triangle]}).encode()


def crowd_template(component, fields, meshes, materials):
    """A crowd's template: its component on the root, over the sections "home" and "away"."""
    children = [{"name": side, "components": [
        {"type": "Engine.MeshFilter", "sharedMesh": f"{ROOT}{meshes}Crowd_{side}.asset"},
        {"type": "Engine.MeshRenderer", "sharedMaterials": [materials[side]]}]} for side in ("home", "away")]
    return json.dumps({"name": "Spectators_Root", "components": [{"type": component, **fields}],
                       "children": children}, indent=1).encode()


def as_png(files, path, content):
    """A picture that a path names with another extension (".tga", ".jpg"): PNG bytes, read as PNG."""
    files[path] = content
    files[path + ".meta"] = PNG


def interface():
    return {
        "Game/UI/Art/Pitch.png": images.png(640, 360, pitch),
        "Game/UI/Art/Plate.png": images.png(48, 48, rounded_plate),
        "Game/UI/Art/Plate.png.meta": json.dumps({"sprites": [{"border": [16, 16, 16, 16]}]}).encode(),
        "Game/UI/Art/Hand.png": hand(False),
        "Game/UI/Art/HandDown.png": hand(True),
        "Game/UI/Art/Disc.png": images.png(128, 128, disc),
        "Game/UI/Art/TouchRing.png": images.png(48, 48, touch_ring),
        "Game/UI/Art/OwnerRing.png": images.png(64, 64, owner_ring),
        "Game/UI/Art/Star.png": images.png(48, 48, star),
        "Game/UI/Art/Pointer.png": images.png(36, 24, pointer),
        "Game/UI/Art/ShotIcon.png": images.png(48, 48, shot_icon),
        "Game/UI/Art/RecordView.png": images.png(48, 48, record_view),
        "Game/UI/Art/RecordReplayKit.png": images.png(48, 48, record_replay_kit),
        "Game/UI/Art/RecordDisabled.png": images.png(48, 48, record_disabled),
        "Game/UI/Art/SkillArea.png": images.png(64, 64, skill_area),
        "Game/UI/Art/Vignette.png": images.png(128, 72, vignette),
        "Game/UI/Art/Electricity.png": images.png(256, 144, electricity),
        "Game/UI/Common/Images/Effect/EffectCircle007.png": images.png(64, 64, effect_circle),
        "Game/Audio/UI/Click.wav": tone([880], 0.08),
        "Game/Audio/Music/Anthem.wav": tone([262, 330, 392, 523, 392, 330, 349, 294], 0.4),
        # The settlement's end sounds are read as ".mp3": a rising fanfare for a win, a falling one otherwise.
        "Game/Audio/UI/Match/MatchWin.mp3": tone([523, 659, 784, 1047], 0.2),
        "Game/Audio/UI/Match/MatchWin.mp3.meta": b'{"as": ".wav"}',
        "Game/Audio/UI/Match/MatchFail.mp3": tone([392, 349, 311, 262], 0.3),
        "Game/Audio/UI/Match/MatchFail.mp3.meta": b'{"as": ".wav"}',
        "Game/Audio/UI/Match/Skip.mp3": tone([660, 990], 0.07),
        "Game/Audio/UI/Match/Skip.mp3.meta": b'{"as": ".wav"}',
    }


def weather_sun(x, y):
    """The state panel's mark of sunny weather: a yellow sun with a soft edge."""
    r = math.hypot(x + 0.5 - 24, y + 0.5 - 24)
    return 255, 206, 64, round(255 * max(0, min(1, 16 - r)))


def record_view(x, y):
    """A highlight's record button while its replay can be watched: a white triangle that points right."""
    point = (x + 0.5 - 24, y + 0.5 - 24)
    corners = ((-10, -14), (16, 0), (-10, 14))
    # The distance inside the nearest of the three edges, which run clockwise on the screen, with a soft rim.
    inside = min(((b[0] - a[0]) * (point[1] - a[1]) - (b[1] - a[1]) * (point[0] - a[0])) / math.dist(a, b)
                 for a, b in zip(corners, corners[1:] + corners[:1]))
    return 255, 255, 255, round(255 * max(0.0, min(1.0, inside + 0.5)))


def record_replay_kit(x, y):
    """The record button while the screen can be recorded: a red dot in a white ring."""
    r = math.hypot(x + 0.5 - 24, y + 0.5 - 24)
    if r < 11:
        return 230, 40, 40, round(255 * max(0.0, min(1.0, 11 - r)))
    return 255, 255, 255, round(255 * max(0.0, min(1.0, min(r - 15, 20 - r) + 0.5)))


def record_disabled(x, y):
    """The record button while recording is not available: the triangle in grey, struck through."""
    cx, cy = x + 0.5 - 24, y + 0.5 - 24
    stroke = abs(cx + cy) / math.sqrt(2)
    if stroke < 2.5 and math.hypot(cx, cy) < 19:
        return 200, 200, 200, 255
    r, g, b, a = record_view(x, y)
    return 130, 130, 130, a


def weather_snow(x, y):
    """The mark of snowy weather: a pale blue flake of six arms with a soft edge."""
    dx, dy = x + 0.5 - 24, y + 0.5 - 24
    r = math.hypot(dx, dy)
    # The distance from the nearest of the six arms, each a line through the middle.
    arm = min(abs(dx * math.sin(a) - dy * math.cos(a)) for a in (0, math.pi / 3, 2 * math.pi / 3))
    return 200, 228, 255, round(255 * max(0, min(1, 2.5 - arm)) * max(0, min(1, 19 - r)))


def grass_natural(x, y):
    """The state panel's mark of the ground's grass: blades of two greens on a dark round."""
    r = math.hypot(x + 0.5 - 24, y + 0.5 - 24)
    blade = (x // 4) % 2 == 0 and y > 12 + abs(x - 24) // 2
    colour = (96, 196, 88) if blade else (30, 92, 44)
    return colour + (round(255 * max(0, min(1, 20 - r))),)


def shot_ring_mesh(half_size=1.0):
    """A square lying on the pitch, 2 m across, for a ring's picture."""
    square = gltf.Primitive(None)
    h = half_size
    shapes.quad(square, [(-h, 0, -h), (-h, 0, h), (h, 0, h), (h, 0, -h)], (0, 1, 0),
                ((0, 0), (0, 1), (1, 1), (1, 0)), both_sides=True)
    return square


def match_interface_art():
    """The match interface's own pictures: the client's logo that the replay corner shows, the marks of the weather
    (sunny and snowy) and of the grass on the state panel, and the drawn shot's rings round the ball, the flash
    orange, the area white, the choice cyan."""
    folder = "Game/UI/Match/Overlay/Art/"
    files = {
        "Game/UI/Scene/Login/PlusImages/logo.png": banners.badge((40, 120, 200), "Q", 64),
        "Game/UI/Match/Loading/Images/Icon_SummerSunny.png": images.png(48, 48, weather_sun),
        "Game/UI/Match/Loading/Images/Icon_Snow.png": images.png(48, 48, weather_snow),
        "Game/UI/Scene/Court/Images/TechnologyHall/Details/Natural.png": images.png(48, 48, grass_natural),
        folder + "ShotRing.asset": mesh_asset(shot_ring_mesh()),
    }
    for name, tint in (("ShotFlash", [1, 0.55, 0.1, 1]), ("ShotArea", [1, 1, 1, 0.7]), ("ShotSelect", [0.3, 0.9, 1, 1])):
        files[folder + name + ".mat"] = material(None, {"_MainTex": "Game/UI/Art/TouchRing.png"}, vectors={"_TintColor": tint},
                                                 shader_path=selectors.SHADER)
    return files


def figures():
    """The athlete and referee templates, and the bodies, heads, hairs, skins and kits that the builders swap in."""
    files = {}
    home_kit = athlete.kit_texture((204, 26, 26), (26, 26, 26), (26, 26, 26), (204, 26, 26), (255, 255, 255))
    skin = athlete.skin_texture("1", "Shoes01")
    looks = athlete.Looks(home_kit, skin, athlete.face_texture("1"), athlete.hair_texture("Brown"))
    files[PLAYERS + "Athlete/Athlete.glb"] = athlete.model(looks)
    referee_kit = athlete.kit_texture((18, 18, 20), (60, 60, 64), (18, 18, 20), (18, 18, 20), (255, 255, 255),
                                      number="")
    referee = athlete.Looks(referee_kit, athlete.skin_texture("2", "Shoes01"), athlete.face_texture("2"),
                            athlete.hair_texture("Black"))
    files[PLAYERS + "Referee/Referee.glb"] = athlete.model(referee)

    bodies = [("Players/Body/SomatoType/{0}/Body_{0}_NormalTime{1}.prefab", shape, sleeves)
              for shape in ("Normal", "Thin") for sleeves in (False, True)]
    bodies += [("Players/Body/SomatoType/{0}/Body_{0}_DeadBallTime{1}.prefab", shape, False)
               for shape in ("Strong", "Normal", "Thin")]
    bodies += [("Players/Body/SomatoType/{0}/Body_{0}_DeadBallTime{1}.prefab", "Normal", True)]
    bodies += [("CardDetail/Body/Body_{0}_CardModel{1}.prefab", shape, sleeves)
               for shape in ("Strong", "Normal", "Thin") for sleeves in (False, True)]
    for pattern, shape, sleeves in bodies:
        path = "Game/Models/" + pattern.format(shape, "_LongSleeve" if sleeves else "")
        files[path] = athlete.model(looks, shape, sleeves, parts=("body",))
        files[path + ".meta"] = GLB

    # "Tovik" is the skin of the sample's first card figure, and the one skin with a third pair of shoes.
    for tone in athlete.SKIN_TONES:
        for shoes in athlete.SHOES:
            as_png(files, f"{PLAYERS}Body/SkinType/{tone}/{shoes}.tga", athlete.skin_texture(tone, shoes))
    # The low-detail hairs of the sample's figures ("Short_1_Brown", "Curly_2_Black", "Blad_3"), with the skins that
    # go with them.
    for style in ("Short", "Curly", "Blad"):
        for tone in athlete.SKIN_TONES:
            as_png(files, f"{PLAYERS}Hair/NormalTimeHair/{style}/Skin_{tone}.tga",
                   athlete.skin_texture(tone, "Shoes01"))
        if style == "Blad":
            continue
        files[f"{PLAYERS}Hair/NormalTimeHair/{style}/Hair.prefab"] = athlete.hair_template(
            athlete.Looks(None, None, None, athlete.hair_texture("Brown"), style))
        files[f"{PLAYERS}Hair/NormalTimeHair/{style}/Hair.prefab.meta"] = GLB
        for colour in athlete.HAIR_COLOURS:
            files[f"{PLAYERS}Hair/NormalTimeHair/{style}/Hair_{colour}.png"] = athlete.hair_texture(colour)

    # Heads and hairs of the dead-ball figures, and the head shown while one is missing.
    for head, tone, hair in (("Common_Dravimor_2", "1", "Brown"), ("1002", "1", "Brown"), ("1003", "2", "Black"),
                             ("1004", "3", "Black")):
        face = f"{PLAYERS}Head/{head}/Face.png"
        files[face] = athlete.face_texture(tone, athlete.HAIR_COLOURS[hair] if head == "1004" else None)
        files[f"{PLAYERS}Head/{head}/Head.mat"] = material("Standard", {"_MainTex": face})
        files[f"{PLAYERS}Head/{head}/Head.prefab"] = athlete.model(
            athlete.Looks(None, None, files[face]), head_name="Head", parts=("head",))
        files[f"{PLAYERS}Head/{head}/Head.prefab.meta"] = GLB
    for hair, style, colour in (("1002", "Short", "Brown"), ("1005", "Curly", "Black"), ("1000", "Short", "Black")):
        files[f"{PLAYERS}Hair/{hair}/Hair.prefab"] = athlete.hair_template(
            athlete.Looks(None, None, None, athlete.hair_texture(colour), style))
        files[f"{PLAYERS}Hair/{hair}/Hair.prefab.meta"] = GLB

    skin_path = f"{PLAYERS}Body/SkinType/1/Shoes01.tga"
    for name in ("Body_NormalTime", "Body_DeadBallTime"):
        files[f"{PLAYERS}Materials/{name}.mat"] = material("Standard", {"_MainTex": skin_path})
    files[f"{PLAYERS}Textures/Shadow.png"] = images.soft_disc(64)
    files[f"{PLAYERS}Materials/Shadow.mat"] = material("Unlit/Transparent", {"_MainTex": f"{PLAYERS}Textures/Shadow.png"})
    # A figure's own shadow, which its shadow controller points along the sun.
    files[f"{PLAYERS}Materials/PlanarShadow.mat"] = material(
        None, shader_path=ROOT + "Common/Shaders/Shadow/PlanarShadow.shader")
    # The blob that stands under an athlete's feet on a summer night, and the ball's shadow then.
    files[f"{PLAYERS}Shadow/NightBlob.glb"] = athlete.model(looks, parts=("blob",))
    files[f"{PLAYERS}Materials/NightShadow.mat"] = material(
        "Unlit/Transparent", {"_MainTex": f"{PLAYERS}Textures/Shadow.png"}, vectors={"_Color": [0.2, 0.2, 0.35, 0.8]})

    kit_path = CLOTH + "Textures/Template/Kit_Template.png"
    files[kit_path] = home_kit
    for name in ("Cloth_NormalTime", "Cloth_NormalTime_LongSleeve", "Cloth_DeadBallTime",
                 "Cloth_DeadBallTime_LongSleeve"):
        files[f"{CLOTH}Materials/{name}.mat"] = material(
            None, {"_MainTex": kit_path}, shader_path=ROOT + "Common/Shaders/Models/Role/KitCloth.shader",
            vectors={"_backNumColor": [1, 1, 1, 1], "_trouNumColor": [1, 1, 1, 1], "_uvwh1": [0, 0.75, 0.2, 0.25],
                     "_uvwh2": [0, 0.75, 0.2, 0.1825], "_backNumPos": [0.18, 0.5, 0.176, 0.22],
                     "_trouNumPos": [0.6796, 0.028, 0.0548, 0.05]})
    for mask in ("Mask_01", "Stripes", "Hoops"):
        as_png(files, f"{CLOTH}Textures/Mask/{mask}/{mask}.jpg", athlete.mask_texture(mask))
    # Painted kits, in short and long sleeves: a keeper's long-sleeved form is the same cloth.
    for paint, colours in (("Ember", ((235, 110, 20), (30, 30, 30))), ("Ember_LongSleeve", ((235, 110, 20), (30, 30, 30)))):
        as_png(files, f"{CLOTH}Textures/Paint/{paint}/{paint}.tga",
               athlete.kit_texture(colours[0], colours[1], colours[1], colours[0], (255, 255, 255), number=""))
    # The coaches' portraits and the icons of their skills, which the coach-skill items and shouts show.
    for coach, (hair, jacket) in (("Halden", ((70, 45, 25), (30, 40, 90))), ("Brask", ((20, 20, 20), (90, 30, 30)))):
        files[f"Game/UI/Common/Images/CoachIcon/{coach}.png"] = images.png(
            48, 48, lambda x, y, h=hair, j=jacket: coach_portrait(x, y, h, j))
    for skill, colour in (("Pressing", (255, 140, 30)), ("Rally", (255, 215, 40)), ("CoachSkillPic1", (200, 200, 200))):
        files[f"Game/UI/Common/Images/CoachSkillIcon/{skill}.png"] = images.png(
            48, 48, lambda x, y, c=colour, k=skill: coach_skill_icon(x, y, c, k))
    # The match skills' icons, which the skill labels and the skill buttons show, and the one that stands in for any
    # other.
    for skill, colour, kind in (("C01", (120, 230, 90), "Rally"), ("D01", (255, 140, 30), "Pressing"),
                                ("A01", (200, 200, 200), "")):
        files[f"Game/UI/Common/Images/MatchSkill/{skill}.png"] = images.png(
            48, 48, lambda x, y, c=colour, k=kind: coach_skill_icon(x, y, c, k))
    # The athletes' portraits by card id, in their clubs' home shirts, and the one that stands in for any other.
    tones, hairs = list(athlete.SKIN_TONES.values())[:3], list(athlete.HAIR_COLOURS.values())
    for shirt, cids in (((204, 26, 26), SQUADS["Corvane"]), ((51, 128, 242), SQUADS["Brenox"])):
        for index, cid in enumerate(cids):
            looks = tones[index % 3], hairs[index * 2 % 3], shirt
            files[f"Game/UI/Common/Images/PlayerIcon/{cid}.png"] = images.png(
                48, 48, lambda x, y, k=looks: athlete_portrait(x, y, *k))
    files["Game/UI/Common/Images/PlayerIcon/Default.png"] = images.png(
        48, 48, lambda x, y: athlete_portrait(x, y, (170, 170, 170), (120, 120, 120), (140, 140, 140)))
    # The clubs' badges, as the kits carry them.
    for club, colour in (("DefaultTeam", (200, 200, 200)), ("Corvane", (240, 210, 60)), ("Brenox", (250, 250, 250))):
        files[f"Game/UI/Common/Images/TeamIcon/{club}.png"] = images.png(
            32, 32, lambda x, y, c=colour: c + (255 if (x - 15.5) ** 2 + (y - 15.5) ** 2 < 225 else 0,))
    return files


def ground():
    """The stadium, its crowd and the ball."""
    files = {}
    model, crowd = stadium.stadium()
    files["Game/Models/Scene/Stadium/Stadium.glb"] = model
    scene = "Game/Models/Scene/"
    files[scene + "Stadium/Textures/Net.png"] = stadium.net_texture()
    files[scene + "Stadium/Textures/Net.png.meta"] = b'{"repeats": true}'
    files[scene + "Stadium/Materials/Net.mat"] = material("Transparent/Lit", {"_MainTex": scene + "Stadium/Textures/Net.png"},
                                                          floats={"_AlphaCoefficient": 1})
    files[scene + "Ads/Billboard_01.png"] = stadium.board_texture()
    files[scene + "Ads/Billboard_01.png.meta"] = b'{"repeats": true}'
    files[scene + "Ads/Kxw_Billboard_01.mat"] = material("Standard", {"_MainTex": scene + "Ads/Billboard_01.png"})
    low = scene + "Spectators/LowLevel/"
    high = scene + "Spectators/HighLevel/Model/"
    # Each crowd is a template of its component over the two sections, whose meshes are assets of their own.
    for side, primitive in crowd.items():
        files[f"{low}Crowd_{side}.asset"] = mesh_asset(primitive)
    files[low + "Spectators_Root.prefab"] = crowd_template(
        "LowLevelSpectators", {"homeRenderers": ["#home"], "awayRenderers": ["#away"]}, low,
        {"home": ROOT + low + "SpectatorsHome.mat", "away": ROOT + low + "SpectatorsAway.mat"})
    files[high + "Spectators_Root.prefab"] = crowd_template(
        "HighLevelSpectators", {"playerSpectatorRenderers": ["#home"], "opponentSpectatorRenderers": ["#away"]}, low,
        {"home": ROOT + high + "MaskCloth.mat", "away": ROOT + high + "MaskCloth.mat"})
    files[low + "CrowdSheet.png"] = stadium.crowd_sheet()
    files[low + "Crowd_01.png"] = stadium.crowd_sheet()
    for side, first, second in (("Home", [0.8, 0.1, 0.1, 1], [0.1, 0.1, 0.1, 1]),
                                ("Away", [0.2, 0.5, 0.95, 1], [0.2, 0.5, 0.95, 1])):
        files[f"{low}Spectators{side}.mat"] = material(
            None, {"_MainTex": low + "CrowdSheet.png", "_MaskTex": low + "Crowd_01.png"},
            shader_path=ROOT + "Common/Shaders/Models/Scene/CrowdSheet.shader",
            floats={"_Speed": 6, "_StartFrame": 1, "_EndFrame": 4},
            vectors={"_FirstColor": first, "_SecondColor": second})
    # The near crowd of the highest quality is the same cards, their shirts tinted through the kits' mask material.
    for name in ("MaskCloth", "Spectators"):
        files[f"{high}{name}.mat"] = material(None, {"_MainTex": low + "CrowdSheet.png",
                                                     "_Mask": CLOTH + "Textures/Mask/Mask_01/Mask_01.jpg"},
                                              shader_path=ROOT + "Common/Shaders/Models/Scene/CrowdMaskCloth.shader")
    ball_texture = stadium.ball_texture()
    files["Game/Models/Ball/Ball.glb"] = stadium.ball(ball_texture)
    files["Game/Models/Ball/Textures/soccer_white.png"] = ball_texture
    as_png(files, "Game/Models/Ball/Textures/soccer_orange.jpg", stadium.ball_texture_tinted((250, 120, 20)))
    as_png(files, "Game/Models/Ball/Textures/soccer_on.jpg", images.png(4, 4, lambda x, y: (128, 128, 255, 255)))
    files["Game/Models/Ball/Materials/Ball.mat"] = material("Standard", {"_MainTex": "Game/Models/Ball/Textures/"
                                                                                    "soccer_white.png"})
    files["Game/Models/Ball/Materials/BallShadow.mat"] = material("Unlit/Transparent",
                                                                 {"_MainTex": f"{PLAYERS}Textures/Shadow.png"})
    return files


def main():
    folder = pathlib.Path(sys.argv[1], "bundled")
    files = {
        **interface(),
        **match_interface_art(),
        **figures(),
        **clips.files(),
        **deadball.files(),
        **ground(),
        **sounds.files(),
        **banners.files(),
        **selectors.files(),
    }
    for name, content in files.items():
        path = folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(content)


main()
