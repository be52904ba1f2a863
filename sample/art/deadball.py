"""The cut-scenes of dead-ball moments: their configuration asset, and the camera, ball, card, flag and board rigs.

Every configured scene ends when its camera plays its last camera action to the end, so each scene has two camera
actions of 3 to 6 s, different states one after another, a field of view for each, four quadrant rotations and an
item index for each item. The rigs are turned by the director by (270, yaw, 0); each animates transforms below a
"Pivot" child that turns them back upright, so that the clips are written in the scene's own frame: the characters
stand around the origin, the camera looks at them from +z. The characters play states of the dead-ball controller
(clips.DEAD_BALL)."""
import json

from . import clips

ROOT = "Assets/QuarrixRes/"
FOLDER = "Game/Models/DeadBallTime/"
CONFIG = "Game/Config/DeadBallTimeConfigure.asset"
RIGS = ("Camera", "Ball", "Card", "Flag", "Board")
FPS = 30

# Scene types by number, with the characters' roles: "Hero", list roles and fixed roles (see the director).
TYPES = {
    1: "GroupEnter", 2: "GroupEnterSide", 3: "OpeningLine", 4: "HandShake", 5: "PrematchWarmUp", 6: "WaitKickOff",
    7: "Goal", 8: "GoalPickUpBall", 9: "ShootSaved", 10: "ShootMiss", 11: "SaveSuccessCheer",
    12: "SaveSuccessComplain", 13: "SaveFail", 14: "GKCornerKickCommand", 15: "GKFreeKickCommand",
    16: "RefOffsideFarNorth", 17: "RefOffsideMidNorth", 18: "RefOffsideNearNorth", 19: "RefOffsideFarSouth",
    20: "RefOffsideMidSouth", 21: "RefOffsideNearSouth", 22: "RefWarn", 23: "RefWarnDiving", 24: "RefWarnPenalty",
    25: "RefBookYellow", 26: "RefBookYellowDiving", 27: "RefBookYellowPenalty", 28: "SubstitutionUp",
    29: "SubstitutionDown", 30: "SetBallPenalty", 31: "SetBallCornerKick", 32: "SetBallDirectFreeKick",
    33: "SetBallIndirectFreeKick", 34: "PickBallThrowIn", 35: "PickBallThrowIn_Hurry", 36: "HalfTimeExitLead",
    37: "HalfTimeExitDraw", 38: "HalfTimeExitTrailing", 39: "OverExitWin", 40: "OverExitWinStep2",
    41: "OverExitWinStep3", 42: "OverExitDraw", 43: "OverExitDrawStep2", 44: "OverExitLose", 45: "OverExitLoseStep2",
    46: "ChampionCheer", 47: "PenaltyShootOutStretch", 48: "PenaltyShootOutUp", 49: "PenaltyShootOutWait",
    50: "PSO_WinKick", 51: "PSO_LoseKick",
}
ROLE = {"Any": 0, "Hero": 1, "NonGkTeammate": 2, "Teammate": 3, "Goalkeeper": 4, "Captain": 5, "NonGkRival": 6,
        "Rival": 7, "RivalGoalkeeper": 8, "RivalCaptain": 9, "Downer": 10, "Foulee": 11, "Referee": 12,
        "AssistantReferee": 13, "FourthOfficial": 14}
BALL, CARD, FLAG, BOARD = 0, 1, 2, 3

# Who plays in each scene, and what: (role, state, x, z, interacts). The builders give explicit ids to the types of
# one or two characters; the others take roles.
HERO = [("Hero", "Celebrate", 0, 0, False)]
GROUP = [("Hero", "W01", 0, 0, False), ("NonGkTeammate", "W01", 1.5, -1, False), ("NonGkRival", "W01", -1.5, -1, False),
         ("Referee", "W01", 0, 1.5, False)]
PAIR = [("Hero", "A01", 0, 0, False), ("NonGkTeammate", "Celebrate", 1.2, 0.4, True)]
REFEREE = [("Hero", "A01", 0, 0, False), ("Referee", "P01", 0, 1.6, False)]
KEEPER = [("Hero", "GK_Catch", 0, 0, False), ("NonGkTeammate", "A01", 2, -1, False)]
CAST = {
    "GroupEnter": GROUP, "GroupEnterSide": GROUP, "OpeningLine": GROUP,
    "HandShake": [("Hero", "A01", 0, 0, False), ("RivalCaptain", "A01", 1, 0, True), ("Referee", "A01", 0.5, 1, False)],
    "PrematchWarmUp": [("Hero", "RunJog_jmnaaedje", 0, 0, False), ("NonGkTeammate", "W01", 2, 1, False)],
    "WaitKickOff": [("Hero", "A01", 0, 0, False), ("NonGkTeammate", "A01", 1.5, 0, False)],
    "Goal": PAIR, "GoalPickUpBall": [("Hero", "W01", 0, 0, False)],
    "ShootSaved": [("Any", "A01", 0, 0, False)], "ShootMiss": [("Any", "A01", 0, 0, False)],
    "SaveSuccessCheer": KEEPER, "SaveSuccessComplain": KEEPER, "SaveFail": [("Hero", "A01", 0, 0, False)],
    "GKCornerKickCommand": KEEPER, "GKFreeKickCommand": KEEPER,
    "RefWarn": REFEREE, "RefWarnDiving": REFEREE, "RefWarnPenalty": REFEREE, "RefBookYellow": REFEREE,
    "RefBookYellowDiving": REFEREE, "RefBookYellowPenalty": REFEREE,
    "SubstitutionUp": [("Any", "W01", 0, 0, False), ("Any", "W01", 1.5, 0, False)],
    "SubstitutionDown": [("Any", "W01", 0, 0, False)],
    "SetBallPenalty": [("Hero", "A01", 0, 0, False), ("RivalGoalkeeper", "A01", 0, 11, False)],
    "SetBallCornerKick": [("Any", "C01", 0, 0, False)], "SetBallDirectFreeKick": [("Any", "A01", 0, 0, False)],
    "SetBallIndirectFreeKick": [("Hero", "A01", 0, 0, False)],
    "PickBallThrowIn": [("Any", "ThrowIn", 0, 0, False)], "PickBallThrowIn_Hurry": [("Any", "ThrowIn", 0, 0, False)],
    "HalfTimeExitLead": GROUP, "HalfTimeExitDraw": GROUP, "HalfTimeExitTrailing": GROUP,
    "OverExitWin": PAIR, "OverExitWinStep2": GROUP, "OverExitWinStep3": HERO,
    "OverExitDraw": GROUP, "OverExitDrawStep2": HERO, "OverExitLose": GROUP, "OverExitLoseStep2": HERO,
    "ChampionCheer": PAIR, "PenaltyShootOutStretch": GROUP,
    "PenaltyShootOutUp": [("Hero", "W01", 0, 0, False), ("Referee", "A01", 2, 2, False)],
    "PenaltyShootOutWait": [("Hero", "A01", 0, 0, False), ("RivalGoalkeeper", "A01", 0, 11, False)],
    "PSO_WinKick": PAIR, "PSO_LoseKick": HERO,
}
for offside in range(16, 22):
    CAST[TYPES[offside]] = [("Any", "A01", 0, 0, False)]
ITEMS = {
    "SetBallPenalty": [BALL], "SetBallCornerKick": [BALL], "SetBallDirectFreeKick": [BALL],
    "PickBallThrowIn": [BALL], "PickBallThrowIn_Hurry": [BALL], "GoalPickUpBall": [BALL],
    "RefBookYellow": [CARD], "RefBookYellowDiving": [CARD], "RefBookYellowPenalty": [CARD],
    "SubstitutionUp": [BOARD], "SubstitutionDown": [BOARD],
}
for offside in range(16, 22):
    ITEMS[TYPES[offside]] = [FLAG]
EXITS = {"exitActions": ["W01", "RunJog_jmnaaedje", "Run"], "exitWinActions": ["Celebrate", "W01"],
         "exitDrawActions": ["W01", "A01"], "exitLoseActions": ["W01", "A01"]}


def scene_name(type_name):
    """The name that the first camera action gives: no underscore of its own."""
    return type_name.replace("_", "")


def camera_actions(type_name):
    return [f"{scene_name(type_name)}_Wide", f"{scene_name(type_name)}_Close"]


def scene(number):
    name = TYPES[number]
    cast = CAST[name]
    items = ITEMS.get(name, [])
    cameras = camera_actions(name)
    return {
        "$type": number, "objectAnchorPosition": {"x": 0, "y": 0}, "rotations": [200, 160, 20, 340],
        "characterActions": [{"action": state, "position": {"x": x, "y": z}, "characterType": ROLE[role],
                              "interact": interacts} for role, state, x, z, interacts in cast],
        "cameraActions": cameras, "fovs": [38, 30], "items": items, "itemIdx": [0] * len(items),
        "dofEnabled": number >= 7,
    }


def config():
    return {"type": "DeadBallTimeConfigHolder", "scenes": [scene(number) for number in TYPES],
            "starGoalScenes": [], "ballConfigs": ["Self", "Origin"], "shirtConfigs": [], **EXITS}


# Clips ------------------------------------------------------------------------------------------------------------

def keyed(path, prop, keys, length):
    """A curve through (time, value) keys, sampled at 30 a second."""
    count = round(length * FPS)
    times = [round(min(i / FPS, length), 5) for i in range(count + 1)]
    values = []
    for t in times:
        for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
            if t0 <= t <= t1:
                share = 0 if t1 == t0 else (t - t0) / (t1 - t0)
                share = share * share * (3 - 2 * share)
                values.extend(round(a + (b - a) * share, 5) for a, b in zip(v0, v1))
                break
    return {"path": path, "property": prop, "times": times, "values": values}


def clip(name, length, curves):
    return {"type": "Engine.AnimationClip", "name": name, "length": length, "frameRate": FPS, "isLooping": False,
            "events": [], "curves": curves, "floatCurves": []}


def camera_clip(state, index, length):
    """The wide shot circles in from one side; the close one moves slowly past the hero, at head height."""
    side = 1 if index == 0 else -1
    if index == 0:
        path = [(0, (7 * side, 3.2, 9)), (length, (3 * side, 2.4, 7))]
        aim = [(0, (0, 1.0, 0)), (length, (0, 1.1, 0))]
    else:
        path = [(0, (-2.5, 1.8, 4.5)), (length, (2.5, 1.7, 4.0))]
        aim = [(0, (0, 1.3, 0)), (length, (0, 1.4, 0))]
    return clip(state, length, [keyed("Pivot/dummy_camera", "localPosition", path, length),
                                keyed("Pivot/dummy_target", "localPosition", aim, length)])


def prop_clip(rig, state, length):
    """The ball rolls to the taker's feet; a card, flag or board goes up and comes down."""
    if rig == "Ball":
        keys = [(0, (0, 0.11, 1.5)), (length * 0.4, (0, 0.11, 0.4)), (length, (0, 0.11, 0.4))]
        return clip(state, length, [keyed("Pivot/bone_ball", "localPosition", keys, length)])
    keys = [(0, (0.3, 1.0, 0)), (length * 0.3, (0.3, 2.1, 0)), (length * 0.8, (0.3, 2.1, 0)), (length, (0.3, 1.0, 0))]
    return clip(state, length, [keyed("Pivot/prop", "localPosition", keys, length)])


def clip_path(rig, state):
    return f"{FOLDER}{rig}/Clips/{rig.lower()}@{state}.anim"


def controller(rig, states, parameters=()):
    return {"type": "Engine.AnimatorController",
            "parameters": [{"name": p, "$type": "Float", "defaultFloat": 0} for p in parameters],
            "layers": [{"name": "Base Layer", "defaultWeight": 1, "blendingMode": "Override", "avatarMask": [],
                        "iKPass": False, "defaultState": "Idle",
                        "states": [{"name": name, "motion": ROOT + clip_path(rig, state), "speed": 1}
                                   for state in ["Idle"] + list(states) for name in (state, state + "_d")],
                        "transitions": []}]}


def controller_path(rig):
    return f"{FOLDER}{rig}/DeadBallTime{rig}.controller"


def files():
    """The configuration and the rigs, by path below bundled/, as JSON text."""
    out = {CONFIG: config()}
    camera_states = []
    for number, name in TYPES.items():
        for index, state in enumerate(camera_actions(name)):
            # Lengths from 3 to 6 s, so that no two scenes take quite the same time.
            length = 3 + (number * 7 + index * 3) % 31 / 10
            out[clip_path("Camera", state)] = camera_clip(state, index, length)
            camera_states.append(state)
    out[clip_path("Camera", "Idle")] = clip("Idle", 1, [])
    out[controller_path("Camera")] = controller("Camera", camera_states, ["fov"])
    by_item = {BALL: "Ball", CARD: "Card", FLAG: "Flag", BOARD: "Board"}
    for rig in ("Ball", "Card", "Flag", "Board"):
        states = [scene_name(name) for name, items in ITEMS.items() if by_item[items[0]] == rig]
        for state in states:
            out[clip_path(rig, state)] = prop_clip(rig, state, 2.5)
        out[clip_path(rig, "Idle")] = clip("Idle", 1, [])
        out[controller_path(rig)] = controller(rig, states)
    # The character states that the configuration names must be states of the dead-ball controller.
    named = {state for cast in CAST.values() for _, state, *_ in cast} | {s for v in EXITS.values() for s in v}
    missing = named - set(clips.DEAD_BALL)
    assert not missing, missing
    return {path: json.dumps(value, separators=(",", ":")).encode() for path, value in out.items()}
