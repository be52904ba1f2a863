"""The stadium's banners, water and flares, in the match scene's space: the slogan boards on the north stand and on
the centre circle, flags along the tops of the side stands, the two ground badges, a channel of water between the north
boards and the wall, and a flare at the head of each floodlight mast."""
import math

from . import gltf, images, shapes

SCENE = "Assets/QuarrixRes/Game/Models/Scene/"
BANNER_MATERIAL = SCENE + "Slogan/Materials/SloganBoard.mat"
DYNAMIC_MATERIAL = SCENE + "Slogan/Materials/DynamicSlogan.mat"
FLAG_MATERIAL = SCENE + "Slogan/Materials/Flag.mat"
BADGE_MATERIALS = {"player": SCENE + "Slogan/Materials/PlayerBadge.mat",
                   "opponent": SCENE + "Slogan/Materials/OpponentBadge.mat"}
WATER_MATERIAL = SCENE + "Water/Materials/Water.mat"
FLARE_MATERIAL = SCENE + "Effect/Stadium_Light/Flare.mat"
# The north stand's top step: its edge and height.
STAND_Z, STAND_TOP = 65.0 + 9 * 2.2, 2.8 + 9 * 1.4
SIDE_STAND = 47.0 + 9.5 * 2.2


def facing_south(primitive, x0, x1, y0, y1, z):
    """A board that faces the main camera in the south, its picture the right way round from there."""
    shapes.quad(primitive, [(x1, y0, z), (x0, y0, z), (x0, y1, z), (x1, y1, z)], (0, 0, -1),
                ((1, 0), (0, 0), (0, 1), (1, 1)))


def flat(primitive, x0, z0, x1, z1, y):
    """Lying on the ground, its picture upright for the camera in the south."""
    shapes.quad(primitive, [(x0, y, z0), (x0, y, z1), (x1, y, z1), (x1, y, z0)], (0, 1, 0),
                ((0, 0), (0, 1), (1, 1), (1, 0)))


def model():
    m = gltf.Model()
    board = gltf.Primitive(m.material(BANNER_MATERIAL))
    facing_south(board, -20, 20, 4.5, 11.5, 69.5)
    m.node("staticSlogan", mesh=m.mesh("staticSlogan", [board]), root=True)

    ground = gltf.Primitive(m.material(DYNAMIC_MATERIAL))
    flat(ground, -9, -9, 9, 9, 0.012)
    m.node("dynamicSlogan", mesh=m.mesh("dynamicSlogan", [ground]), root=True)

    flags = []
    turn = math.sqrt(0.5)
    for sign in (-1, 1):
        for z in range(-30, 61, 18):
            cloth = gltf.Primitive(m.material(FLAG_MATERIAL, double_sided=True))
            facing_south(cloth, -2.5, 2.5, 0, 3.2, 0)
            pole = gltf.Primitive(m.material("FlagPole", (0.8, 0.8, 0.82, 1)))
            shapes.box(pole, (-2.6, -3, -0.06), (-2.48, 3.3, 0.06), (0, 0, 1, 1))
            # Turned to face the pitch from the stand on its side.
            flags.append(m.node(f"flag{len(flags) + 1}", translation=(sign * SIDE_STAND, STAND_TOP + 2, z),
                                rotation=(0, sign * turn, 0, turn), mesh=m.mesh(f"flag{len(flags) + 1}", [cloth, pole])))
    m.node("flags", children=flags, root=True)

    for side, x in (("player", -20), ("opponent", 20)):
        badge = gltf.Primitive(m.material(BADGE_MATERIALS[side], blend=True))
        flat(badge, x - 5, -5, x + 5, 5, 0.014)
        m.node(f"{side}Badge", mesh=m.mesh(f"{side}Badge", [badge]), root=True)

    water = gltf.Primitive(m.material(WATER_MATERIAL))
    flat(water, -44, -2.2, 44, 2.2, 0)
    m.node("water", translation=(0, 0.03, 62.6), mesh=m.mesh("water", [water]), root=True)

    flares = []
    for x in (-62, 62):
        for z in (-80, 80):
            glow = gltf.Primitive(m.material(FLARE_MATERIAL, blend=True, double_sided=True))
            shapes.quad(glow, [(3, -3, 0), (-3, -3, 0), (-3, 3, 0), (3, 3, 0)], (0, 0, -1),
                        ((1, 0), (0, 0), (0, 1), (1, 1)))
            flares.append(m.node(f"flare{len(flares) + 1}", translation=(x, 38, z), mesh=m.mesh("flare", [glow])))
    m.node("flares", children=flares, root=True)
    return m.glb()


def badge(colour, letter, size=128):
    """A round club badge: a ring of white around the club's colour and its initial."""
    c = images.Canvas(size, size, (0, 0, 0, 0))
    for y in range(size):
        for x in range(size):
            r = math.hypot(x - size / 2 + 0.5, y - size / 2 + 0.5) / (size / 2)
            if r < 0.84:
                c.pixels[y * size + x] = list(colour) + [255]
            elif r < 1:
                c.pixels[y * size + x] = [245, 245, 240, 255]
    c.text(letter, 0.3, 0.25, 0.7, 0.75, (255, 255, 255, 255), 1.6)
    return c.png()


def flare(size=64):
    return images.png(size, size, lambda x, y: (255, 244, 210, round(255 * max(0.0, 1 - math.hypot(
        x - size / 2 + 0.5, y - size / 2 + 0.5) / (size / 2)) ** 2)))


def rain_streak(size=64, width=2.5):
    """A falling drop as the eye sees it, on a square card: a thin bright line down the middle, fading toward both
    ends."""
    def pixel(x, y):
        across = max(0.0, 1 - abs(x - size / 2 + 0.5) / width)
        along = max(0.0, 1 - abs(y - size / 2 + 0.5) / (size / 2))
        return (215, 225, 240, round(230 * across * along))
    return images.png(size, size, pixel)


def snow_flake(size=32):
    """A soft white flake."""
    def pixel(x, y):
        r = math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2) / (size / 2)
        return 250, 252, 255, round(255 * max(0.0, 1 - r) ** 1.2)
    return images.png(size, size, pixel)


def weather_effect(name, material, emitters, pitch=0):
    """A template of particle sheets. Each emitter is (name, local position, settings); a sheet's z points down, so
    that its box lies level and its particles fall. A template hung under a node that looks down by `pitch` degrees
    turns its sheets back by as much, so that they lie level in the world."""
    import json
    children = []
    for child, position, settings in emitters:
        system = {"type": "Engine.ParticleSystem", "loop": True, "playOnAwake": True, "spreadAngle": 4}
        system.update(settings)
        children.append({"name": child, "components": [
            {"type": "Engine.Transform", "localPosition": list(position), "localRotation": [90 - pitch, 0, 0]},
            system,
            {"type": "Engine.ParticleSystemRenderer", "sharedMaterials": ["Assets/QuarrixRes/" + material]}]})
    return json.dumps({"name": name, "children": children}, indent=1).encode()


# The snow hangs under the match camera's container, which looks down by this much as a match starts. Its sheet lies
# 6 m up and 18 m ahead along the container's own axes, and most flakes fall through the view.
CAMERA_PITCH = 26
SNOW_ABOUT_CAMERA = (0, 6, 18)


def weather_effects():
    """Rain over the whole stadium and before the camera's eye, and snow about the camera, as the weather asks."""
    effect = "Game/Models/Scene/Effect/"
    rain, flake = effect + "Rain/Materials/RainDrop.mat", effect + "Snow/Materials/SnowFlake.mat"
    # Over the pitch from 24 m: a drop falls for 1.4 s.
    sheet = {"boxSize": [130, 90, 0], "startSpeed": 18, "startLifetime": 1.4, "emissionRate": 2600,
             "maxParticles": 4000, "startSize": 0.9, "startColor": [1, 1, 1, 0.8]}
    # Near the lens: a few large drops crossing the view, in the camera's own space.
    lens = {"boxSize": [14, 6, 0], "startSpeed": 9, "startLifetime": 1, "emissionRate": 90, "maxParticles": 200,
            "startSize": 0.6, "startColor": [1, 1, 1, 0.6]}
    # Slow flakes all around the view, drifting as they fall.
    snow = {"boxSize": [40, 36, 0], "startSpeed": 1.6, "startLifetime": 9, "spreadAngle": 25, "emissionRate": 220,
            "maxParticles": 2200, "startSize": 0.18}
    return {
        effect + "Rain/RainScene.prefab": weather_effect("RainScene", rain, [("Rain", (0, 24, 0), sheet)]),
        effect + "Rain/RainScreen.prefab": weather_effect("RainScreen", rain, [("Drops", (0, 4, 6), lens)]),
        effect + "Snow/SnowPrefab.prefab": weather_effect("SnowPrefab", flake, [("Snow", SNOW_ABOUT_CAMERA, snow)],
                                                          pitch=CAMERA_PITCH),
        effect + "Rain/Textures/RainDrop.png": rain_streak(),
        effect + "Snow/Textures/SnowFlake.png": snow_flake(),
        rain: material("Particles/Alpha Blended", {"_MainTex": effect + "Rain/Textures/RainDrop.png"}),
        flake: material("Particles/Alpha Blended", {"_MainTex": effect + "Snow/Textures/SnowFlake.png"}),
    }


def sky_tints():
    """The sky of each preset: above, at the horizon and below."""
    return {
        "Sky_Day": ([0.28, 0.48, 0.8, 1], [0.75, 0.82, 0.9, 1], [0.35, 0.33, 0.3, 1]),
        "Sky_Night": ([0.02, 0.03, 0.09, 1], [0.12, 0.14, 0.25, 1], [0.05, 0.05, 0.06, 1]),
        "Sky_Snow": ([0.62, 0.65, 0.7, 1], [0.85, 0.86, 0.88, 1], [0.5, 0.5, 0.52, 1]),
        "Sky_Rain": ([0.3, 0.33, 0.38, 1], [0.55, 0.57, 0.6, 1], [0.3, 0.3, 0.32, 1]),
    }


def snow_texture(size=256):
    """Grass under snow: white with a few green tufts."""
    def pixel(x, y):
        n = images.noise(x, y, 5)
        if n < 0.08:
            return (120, 150, 120, 255)
        shade = 225 + round(25 * images.noise(x // 3, y // 3, 9))
        return (shade, shade, min(255, shade + 6), 255)
    return images.png(size, size, pixel)


def wet_texture(size=256):
    """Dark, glossy grass in stripes."""
    def pixel(x, y):
        base = (22, 78, 40) if (x // 32) % 2 else (26, 88, 46)
        n = round(10 * images.noise(x, y, 3))
        return (base[0] + n, base[1] + n, base[2] + n, 255)
    return images.png(size, size, pixel)


def pattern_texture(size=64):
    """The mowing pattern: soft stripes along the pitch."""
    return images.png(size, size, lambda x, y: (255, 255, 255, 40 if (y // 8) % 2 else 0))


SHADERS = {
    # A board or flag of the stadium: its picture, lit, times the weather's tint.
    "Common/Shaders/Scene/Banner.shader": """// A slogan board or flag: its picture, lit by the sun, times the weather's `_TintColor`.
#pragma name Custom/Scene/Banner
#pragma blend off
#pragma depth write

uniform vec4 _TintColor = 1, 1, 1, 1;

vec4 Shade() {
    return Lit(vec4(MainTexel(uv0).rgb * color.rgb * _TintColor.rgb, 1));
}
""",
    "Common/Shaders/Scene/SloganBase.shader": """// The background of the slogan: broad diagonal stripes of the kit's two colours.
#pragma name Custom/Scene/SloganBase
#pragma blend off

uniform vec4 _FirstColor = 1, 1, 1, 1;
uniform vec4 _SecondColor = 0, 0, 0, 1;

vec4 Shade() {
    float band = fract((uv0.x + uv0.y) * 3.0);
    return vec4(band < 0.5 ? _FirstColor.rgb : _SecondColor.rgb, 1);
}
""",
    "Common/Shaders/Scene/Water.shader": """// Water: the reflection that the water component draws, over a deep blue, fogged.
#pragma name Custom/Scene/Water
#pragma blend off
#pragma depth write

uniform sampler2D _ReflectionTex;

vec4 Shade() {
    vec3 mirrored = texture(_ReflectionTex, ScreenUV()).rgb;
    return Fogged(vec4(mix(vec3(0.03, 0.12, 0.22), mirrored, 0.75), 1));
}
""",
}


def material(shader, textures=None, vectors=None, floats=None, by_path=False):
    import json
    value = {"type": "Engine.Material"}
    value["shader" if by_path else "shaderName"] = ("Assets/QuarrixRes/" + shader) if by_path else shader
    if textures:
        value["textures"] = {name: "Assets/QuarrixRes/" + path for name, path in textures.items()}
    if vectors:
        value["vectors"] = vectors
    if floats:
        value["floats"] = floats
    return json.dumps(value, indent=1).encode()


def text(name, x, y, width, height, size, colour=(1, 1, 1, 1), bold=False):
    style = ', "fontStyle": "Bold"' if bold else ""
    return f"""{{"name": "{name}", "components": [
      {{"type": "Engine.RectTransform", "anchoredPosition": [{x}, {y}], "sizeDelta": [{width}, {height}]}},
      {{"type": "Engine.UI.Text", "fontSize": {size}, "alignment": "MiddleCenter", "color": {list(colour)}{style}}}]}}"""


def slogan_template():
    """The scene that the slogan is photographed from: a camera over a world canvas of 512 by 512 units, scaled to
    5.12 m, with the kit's colours behind the badges and the names."""
    badge = """{{"name": "{0}", "components": [
      {{"type": "Engine.RectTransform", "anchoredPosition": [{1}, 150], "sizeDelta": [130, 130]}},
      {{"type": "Engine.UI.Image", "preserveAspect": true}}]}}"""
    shadow = (0.05, 0.05, 0.05, 1)
    children = ",\n".join([
        """{"name": "Base", "components": [
      {"type": "Engine.RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
      {"type": "Engine.UI.Image", "material": "Assets/QuarrixRes/Game/Models/Scene/Slogan/Materials/SloganBase.mat"}]}""",
        badge.format("Badge1", -175), badge.format("Badge2", 175),
        text("Captain", 0, 180, 220, 60, 34, bold=True),
        text("Forward", 0, 75, 480, 90, 64, shadow, True),
        text("ForwardNum", 0, -35, 200, 120, 100, bold=True),
        text("Strongest", 0, -130, 480, 60, 40, bold=True),
        text("Keeper", -130, -205, 240, 50, 30),
        text("Guard", 130, -205, 240, 50, 30),
        text("Middle", -180, 40, 150, 40, 22),
        text("MiddleNum", 180, 40, 150, 40, 30, bold=True),
    ])
    return f"""{{
  "name": "SloganGenerator",
  "components": [{{"type": "SloganGenerator", "rendererCamera": "#Camera", "baseTex": "#Base",
                  "badgeList": ["#Badge1", "#Badge2"], "captainName": "#Captain", "forwardName": "#Forward",
                  "forwardNum": "#ForwardNum", "milimaryMostName": "#Strongest", "gkName": "#Keeper",
                  "guardName": "#Guard", "middleName": "#Middle", "middleNum": "#MiddleNum",
                  "width": 512, "height": 512}}],
  "children": [
    {{"name": "Camera", "components": [
      {{"type": "Engine.Transform", "localPosition": [0, 0, -5]}},
      {{"type": "Engine.Camera", "enabled": false, "orthographic": true, "orthographicSize": 2.56,
       "farClipPlane": 20, "clearFlags": "SolidColor", "backgroundColor": [0, 0, 0, 1], "cullingMask": 32}}]}},
    {{"name": "Board", "layer": "UI", "components": [
      {{"type": "Engine.RectTransform", "sizeDelta": [512, 512], "localScale": [0.01, 0.01, 1]}},
      {{"type": "Engine.Canvas", "renderMode": "WorldSpace"}}],
     "children": [{children}]}}]
}}""".encode()


def files():
    """Everything of the stadium's banners, water, sky and weather, below bundled/."""
    scene, out = "Game/Models/Scene/", {}
    repeat_png = b'{"as": ".png", "repeats": true}'
    for path, source in SHADERS.items():
        out[path] = source.encode()
    out[scene + "Stadium/Banners.glb"] = model()
    shader = "Common/Shaders/Scene/"
    for name in ("SloganBoard", "DynamicSlogan", "Flag"):
        out[f"{scene}Slogan/Materials/{name}.mat"] = material(shader + "Banner.shader", by_path=True)
    out[scene + "Slogan/Materials/SloganBase.mat"] = material(shader + "SloganBase.shader", by_path=True)
    out[scene + "Slogan/SloganGenerator.prefab"] = slogan_template()
    for side in ("PlayerBadge", "OpponentBadge"):
        out[f"{scene}Slogan/Materials/{side}.mat"] = material("Transparent/Lit")
    out[scene + "Water/Materials/Water.mat"] = material(shader + "Water.shader", by_path=True)
    out[scene + "Effect/Stadium_Light/Flare.png"] = flare()
    out[scene + "Effect/Stadium_Light/Flare.mat"] = material("Particles/Additive",
                                                             {"_MainTex": scene + "Effect/Stadium_Light/Flare.png"})
    for name, (sky, horizon, ground) in sky_tints().items():
        out[f"{scene}Sky/{name}.mat"] = material("Skybox/Gradient", vectors={
            "_SkyColor": sky, "_HorizonColor": horizon, "_GroundColor": ground})
    for name in ("LM_Day", "LM_Night", "LM_Snow"):
        out[f"{scene}Kxw_Stadium/Prefab/{name}.prefab"] = ('{"name": "%s"}' % name).encode()
    out[f"{scene}Effect/Stadium_Light/Stadium_Light.prefab"] = b'{"name": "Stadium_Light"}'
    out.update(weather_effects())
    textures = scene + "Public/Textures/"
    from . import stadium
    for name, picture in (("Grass_Summer", stadium.grass_texture()), ("Grass_Snow", snow_texture()),
                          ("Grass_Wet", wet_texture()), ("Pattern_Stripe", pattern_texture())):
        out[f"{textures}{name}.tga"] = picture
        out[f"{textures}{name}.tga.meta"] = repeat_png
    for name, grass in (("Pitch_Snow", "Grass_Snow"), ("Pitch_Wet", "Grass_Wet")):
        out[f"{scene}Effect/{name}.mat"] = material("Standard", {"_MainTex": textures + grass + ".tga"})
    icons = "Game/UI/Common/Images/TeamIcon/"
    for club, colour, letter in (("Corvane", (200, 30, 30), "C"), ("Brenox", (30, 70, 200), "B"),
                                 ("DefaultTeam", (110, 110, 110), "Q")):
        out[f"{icons}{club}.png"] = badge(colour, letter)
    return out
