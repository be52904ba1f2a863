"""The athlete's clips and the animator controllers that play them.

Every clip is a whole number of the simulation's 0.1 s animation frames long, and its ball touches lie on such
frames; `BASE` lists the base-layer clips with the touches that the clip table asset carries (at 30 frames a second).
The running and dribbling states that the presentation recognises by the hash of "Base Layer.<name>" take the names
of `HASHED_NAMES` (see statenames.py)."""
import json
import math

from . import poses, rig
from .statenames import LAYER, state_hash

ROOT = "Assets/QuarrixRes/"
MATCH_CLIPS = "Game/Models/Players/Animations/Base/"
GESTURE_CLIPS = "Game/Models/Players/Animations/UpperBody/"
DEAD_BALL_CLIPS = "Game/Models/DeadBallTime/Player/Animations/Clips/"
MATCH_CONTROLLER = "Game/Models/Players/predict_and_run_d_ac.controller"
NULL_MATCH_CONTROLLER = "Game/Models/Players/null_predict_and_run_d_ac.controller"
DEAD_BALL_CONTROLLER = "Game/Models/DeadBallTime/Player/DeadBallTimePlayerAC.controller"
NULL_DEAD_BALL_CONTROLLER = "Game/Models/DeadBallTime/Player/null_DeadBallTimePlayerAC.controller"
CLIP_TABLE = "Game/Config/AnimationClipListHolder.asset"
BLEND_TREE_TABLE = "Game/Config/BaseLayerBlendTreeConfig.asset"
TRANSITION_FRAMES = 6

# Stems of the states that must hash into the presentation's sets, with the hash each takes.
# The plain names B_R001 (forward), B_R007 (leftward), B_R006 (rightward) and B_D006 (dribbling) hash into the sets
# as they are; the two others take letters found by statenames.py.
HASHED_STEMS = [
    ("RunJog", -2126081963), ("RunSprint", -2116687635),  # running forward
    ("RunLeft", 1756777944),  # running leftward
    ("RunRight", 531725646),  # running rightward
    ("DribbleJog", 1791194381), ("DribbleRun", -1977142939),  # dribbling forward
]
HASHED_NAMES = {
    "RunJog": "RunJog_jmnaaedje", "RunSprint": "B_R001", "RunLeft": "B_R007",
    "RunRight": "B_R006", "DribbleJog": "B_D006", "DribbleRun": "DribbleRun_nkfhmiojf",
}


# Locomotion --------------------------------------------------------------------------------------------------------

def stride(phase, thigh, calf, arm, lean, bob, drop=0.0, elbow=-60, twist=6):
    """One moment of a running or walking cycle: the left leg swings forward in the first half."""
    a = 2 * math.pi * phase
    s = math.sin(a)
    left_knee = calf * (0.5 + 0.5 * math.sin(a - math.pi / 2 - 0.6)) + 5
    right_knee = calf * (0.5 + 0.5 * math.sin(a + math.pi / 2 - 0.6)) + 5
    return {
        "root": (0, -drop + bob * math.cos(2 * a), 0),
        "Pelvis": (0, -twist * s, 0), "Spine": (lean, 0, 0), "Spine1": (lean * 0.3, twist * 1.6 * s, 0),
        "Neck": (-lean * 0.8, 0, 0), "Head": (-lean * 0.3, -twist * 0.5 * s, 0),
        "LThigh": (-thigh * s - lean * 0.3, 0, 0), "RThigh": (thigh * s - lean * 0.3, 0, 0),
        "LCalf": (left_knee, 0, 0), "RCalf": (right_knee, 0, 0),
        "LFoot": (-8 * s, 0, 0), "RFoot": (8 * s, 0, 0),
        "LArm": (arm * s, 0, -8), "RArm": (-arm * s, 0, 8),
        "LFore": (elbow - 15 * max(0, -s), 0, 0), "RFore": (elbow - 15 * max(0, s), 0, 0),
    }


def cycle(length, speed, thigh, calf, arm, lean, bob, drop=0.0, elbow=-60, sideways=0, ball=None):
    def pose(t):
        p = stride(t / length, thigh, calf, arm, lean, bob, drop, elbow)
        if sideways:
            # A side step: the body turns a little toward the way it goes, the legs cross less.
            p["Pelvis"] = (0, -25 * sideways, 0)
            p["Spine1"] = (lean * 0.3, 20 * sideways, 0)
            p["Head"] = (0, 15 * sideways, 0)
        if ball:
            p["ball"] = ball(t)
        return p
    travel = (-speed * sideways, 0, 0) if sideways else (0, 0, speed)
    return pose, travel


def dribble_ball(length, touch, reach, contact):
    """The ball rolls out from the left foot at the touch, and the athlete catches it up for the next."""
    def ball(t):
        share = ((t - touch) / length) % 1
        return (contact[0], 0.11, contact[2] + reach * math.sin(math.pi * share))
    return ball


def idle(t):
    a = 2 * math.pi * t / 2.0
    return {
        "root": (0.01 * math.sin(a), -0.01 + 0.004 * math.sin(2 * a), 0), "Spine": (2 + 1.5 * math.sin(2 * a), 0, 0),
        "Spine1": (1, 0, 0), "Head": (0, 6 * math.sin(a), 0),
        "LArm": (0, 0, -7), "RArm": (0, 0, 7), "LFore": (-12, 0, 0), "RFore": (-12, 0, 0),
        "LThigh": (-2, 0, -3), "RThigh": (2, 0, 3), "LCalf": (4, 0, 0), "RCalf": (4, 0, 0),
    }


# Single actions ----------------------------------------------------------------------------------------------------

STAND = {"LArm": (0, 0, -6), "RArm": (0, 0, 6), "LFore": (-15, 0, 0), "RFore": (-15, 0, 0),
         "LCalf": (5, 0, 0), "RCalf": (5, 0, 0), "LThigh": (-3, 0, 0), "RThigh": (-3, 0, 0)}


def pose(**bones):
    return dict(STAND, **bones)


def kick(length, touch, power):
    """The right foot swings through the ball at `touch`: back, through, and follow-through higher for a shot. The
    ball waits where the foot meets it and leaves along the kick."""
    wind = {"RThigh": (35 * power, 0, 0), "RCalf": (85, 0, 0), "LCalf": (25, 0, 0), "LThigh": (-15, 0, 0),
            "LArm": (-25, 0, -45), "RArm": (20, 0, 30), "Spine": (-6, -15, 0), "Spine1": (0, -10, 0),
            "root": (0, -0.06, 0)}
    strike = {"RThigh": (-30 * power, 0, 0), "RCalf": (10, 0, 0), "LCalf": (25, 0, 0), "LThigh": (-10, 0, 0),
              "LArm": (-10, 0, -55), "RArm": (-10, 0, 35), "Spine": (10, 10, 0), "Spine1": (5, 10, 0),
              "RFoot": (20, 0, 0), "root": (0, -0.05, 0.05)}
    follow = {"RThigh": (-55 * power - 10, 0, 0), "RCalf": (15, 0, 0), "LCalf": (15, 0, 0), "LThigh": (0, 0, 0),
              "LArm": (0, 0, -40), "RArm": (-30, 0, 25), "Spine": (12, 15, 0), "Spine1": (5, 10, 0),
              "root": (0, -0.02, 0.12)}
    contact = on_grass(poses.foot_point(strike, "R"))
    base = poses.keyed([(0, pose()), (touch - 0.3, pose()), (touch - 0.15, wind), (touch, strike),
                        (touch + 0.2, follow), (length, pose(root=(0, 0, 0.1)))])
    return with_ball(base, lambda t: contact if t <= touch else
                     (contact[0], contact[1] + 2 * power * (t - touch), contact[2] + 12 * power * (t - touch)))


def on_grass(point):
    return (point[0], max(0.11, point[1]), point[2])


def with_ball(base, ball):
    def at(t):
        p = base(t)
        p["ball"] = ball(t)
        return p
    return at


def header(length, touch):
    crouch = pose(root=(0, -0.18, 0), LThigh=(-40, 0, 0), RThigh=(-40, 0, 0), LCalf=(70, 0, 0), RCalf=(70, 0, 0),
                  LArm=(20, 0, -30), RArm=(20, 0, 30), Spine=(15, 0, 0))
    rise = pose(root=(0, 0.3, 0), LThigh=(-10, 0, 0), RThigh=(5, 0, 0), LCalf=(40, 0, 0), RCalf=(60, 0, 0),
                LArm=(-70, 0, -40), RArm=(-70, 0, 40), Spine=(-15, 0, 0), Neck=(-20, 0, 0))
    nod = dict(rise, root=(0, 0.38, 0.05), Spine=(20, 0, 0), Neck=(25, 0, 0), Head=(15, 0, 0))
    land = pose(root=(0, -0.1, 0.1), LCalf=(40, 0, 0), RCalf=(40, 0, 0), LThigh=(-30, 0, 0), RThigh=(-30, 0, 0))
    return poses.keyed([(0, pose()), (touch - 0.25, crouch), (touch - 0.08, rise), (touch, nod),
                        (touch + 0.3, land), (length, pose())])


def tackle(length, touch):
    """A sliding tackle: down onto the right hip with the left leg out along the grass through the ball."""
    drop = pose(root=(0, -0.3, 0), LThigh=(-50, 0, 0), RThigh=(-20, 0, 0), RCalf=(60, 0, 0), Spine=(-10, 0, 0),
                LArm=(0, 0, -40), RArm=(0, 0, 45))
    slide = {"root": (0.05, -0.72, 0), "Root": (-55, 0, -15), "LThigh": (-30, 0, -5), "LCalf": (0, 0, 0),
             "RThigh": (20, 0, 10), "RCalf": (95, 0, 0), "Spine": (25, 0, 0), "Spine1": (20, 0, 0),
             "Neck": (20, 0, 0), "LArm": (-20, 0, -60), "RArm": (10, 0, 70), "RFore": (-30, 0, 0),
             }
    rest = dict(slide, root=(0.05, -0.74, 0))
    up = pose(root=(0, -0.3, 0), LThigh=(-70, 0, 0), RThigh=(-70, 0, 0), LCalf=(110, 0, 0), RCalf=(110, 0, 0),
              Spine=(30, 0, 0))
    contact = on_grass(poses.foot_point(slide, "L"))
    base = poses.keyed([(0, pose()), (touch - 0.3, drop), (touch, slide), (touch + 0.3, rest),
                        (length - 0.3, up), (length, pose())])
    return with_ball(base, lambda t: contact if t <= touch else (contact[0], 0.11, contact[2] + 3 * (t - touch)))


def dive(length, touch, side):
    """The keeper springs sideways off the ground to his left (side -1) or right (side 1) and lands on his flank."""
    ready = pose(root=(0, -0.15, 0), LThigh=(-30, 0, -8), RThigh=(-30, 0, 8), LCalf=(55, 0, 0), RCalf=(55, 0, 0),
                 LArm=(-40, 0, -30), RArm=(-40, 0, 30), LFore=(-50, 0, 0), RFore=(-50, 0, 0), Spine=(15, 0, 0))
    spring = {"root": (0.15 * side, -0.1, 0), "Root": (0, 0, -25 * side), "LArm": (-20, 0, -150), "RArm": (-20, 0, 150),
              "LThigh": (-10, 0, 25 * side), "RThigh": (-10, 0, 25 * side), "LCalf": (40, 0, 0), "RCalf": (20, 0, 0)}
    flight = {"root": (0.3 * side, 0.35, 0.1), "Root": (0, 0, -75 * side), "LArm": (-15, 0, -165),
              "RArm": (-15, 0, 165), "LFore": (-5, 0, 0), "RFore": (-5, 0, 0), "LThigh": (-15, 0, 10 * side),
              "RThigh": (-15, 0, 10 * side), "LCalf": (25, 0, 0), "RCalf": (30, 0, 0), "Spine": (-5, 0, 0)}
    ground = dict(flight, root=(0.45 * side, -0.72, 0.1), Root=(0, 0, -88 * side), LArm=(-40, 0, -150),
                  RArm=(-40, 0, 150), LCalf=(60, 0, 0), RCalf=(40, 0, 0))
    keys = [(0, pose()), (0.15, ready), (touch - 0.15, spring), (touch, flight), (touch + 0.4, ground),
            (length, dict(ground, LFore=(-60, 0, 0), RFore=(-60, 0, 0)))]
    base = poses.keyed(keys)

    def at(t):
        p = base(t)
        p["ball"] = poses.hand_point(p, "L" if side < 0 else "R") if touch <= t else (2.0 * side, 1.1, 0.6)
        return p
    return at


def catch(length, touch):
    reach = pose(LArm=(-75, 0, -10), RArm=(-75, 0, 10), LFore=(-20, 0, 0), RFore=(-20, 0, 0), Spine=(8, 0, 0),
                 root=(0, -0.05, 0))
    hug = pose(LArm=(-45, 0, 15), RArm=(-45, 0, -15), LFore=(-100, 0, 0), RFore=(-100, 0, 0), Spine=(18, 0, 0),
               root=(0, -0.08, 0))
    base = poses.keyed([(0, pose()), (touch, reach), (touch + 0.3, hug), (length, hug)])

    def at(t):
        p = base(t)
        hands = [poses.hand_point(p, side) for side in "LR"]
        p["ball"] = tuple((a + b) / 2 for a, b in zip(*hands)) if t >= touch else (0, 1.1, 1.2)
        return p
    return at


def overarm(length, release, both):
    """A keeper's throw with the right arm (both false) or a throw-in with both hands over the head."""
    arms = ("L", "R") if both else ("R",)
    back = pose(Spine=(-18, 0, 0), Spine1=(-8, 0, 0), LThigh=(-20, 0, 0), LCalf=(20, 0, 0), RThigh=(10, 0, 0))
    front = pose(Spine=(25, 0, 0), Spine1=(10, 0, 0), LThigh=(-30, 0, 0), LCalf=(25, 0, 0), RThigh=(15, 0, 0))
    # A keeper swings the arm back and over the top; a throw-in lifts the ball in front, takes it behind the head
    # and brings it over. Angles past 180 keep the swing going the same way round.
    lift_angle, back_angle, front_angle = (-100, -200, -145) if both else (100, 160, 215)
    lift = dict(back)
    for side in arms:
        sign = -1 if side == "L" else 1
        lift[side + "Arm"] = (lift_angle, 0, 10 * sign)
        back[side + "Arm"] = (back_angle, 0, 15 * sign)
        back[side + "Fore"] = (-70, 0, 0)
        front[side + "Arm"] = (front_angle, 0, 10 * sign)
        front[side + "Fore"] = (-10, 0, 0)
    if not both:
        for p in (lift, back):
            p["LArm"] = (-60, 0, -20)
        front["LArm"] = (10, 0, -30)
    follow = dict(front, Spine=(15, 0, 0))
    end = pose()
    for side in arms:
        # On down past the front, and round to where the arm started (a whole turn for the keeper).
        follow[side + "Arm"] = (-80 if both else 290, 0, 8 * (-1 if side == "L" else 1))
        end[side + "Arm"] = (0 if both else 360, 0, 6 * (-1 if side == "L" else 1))
    base = poses.keyed([(0, pose()), (release * 0.4, lift), (release * 0.75, back), (release, front),
                        (release + 0.3, follow), (length, end)])

    def at(t):
        p = base(t)
        if t <= release:
            hands = [poses.hand_point(p, side) for side in arms]
            p["ball"] = tuple(sum(c) / len(hands) for c in zip(*hands))
        else:
            p["ball"] = (0.2, 2.4, 3.0)
        return p
    return at


def celebrate(t):
    """Both fists up and pumping, with little hops."""
    hop = abs(math.sin(2 * math.pi * t / 0.5)) * 0.12 if 0.3 < t < 1.7 else 0
    pump = 20 * math.sin(2 * math.pi * t / 0.5)
    up = min(1, t / 0.3, (2.0 - t) / 0.3)
    return {
        "root": (0, hop - 0.02, 0), "Spine": (-8 * up, 0, 0), "Neck": (-12 * up, 0, 0),
        "LArm": (0, 0, -(6 + 150 * up) - pump * up), "RArm": (0, 0, 6 + 150 * up + pump * up),
        "LFore": (-15 - 60 * up, 0, 0), "RFore": (-15 - 60 * up, 0, 0),
        "LCalf": (5 + 30 * hop / 0.12, 0, 0), "RCalf": (5 + 30 * hop / 0.12, 0, 0),
    }


def turned_jog(angle):
    """A jog whose upper body turns `angle` degrees toward a point to the side: the blend tree's clips."""
    base, travel = cycle(0.8, 3.5, 32, 70, 35, 8, 0.02)

    def at(t):
        p = base(t)
        p["Spine"] = (p["Spine"][0], angle * 0.35, 0)
        p["Spine1"] = (p["Spine1"][0], p["Spine1"][1] + angle * 0.35, 0)
        p["Head"] = (0, angle * 0.3, 0)
        return p
    return at, travel


def eased_travel(start, end, distance):
    """A displacement that grows smoothly from nothing at `start` to `distance` at `end` (seconds)."""
    def at(t):
        share = min(1, max(0, (t - start) / (end - start)))
        share = (1 - math.cos(math.pi * share)) / 2
        return tuple(c * share for c in distance)
    return at


# The base layer: name -> (pose function, length, looping, travel per second, first touch, last touch) ------------

def _base():
    table = {}

    def add(name, function, length, loop, travel=(0, 0, 0), touches=(0, 0)):
        table[name] = (function, length, loop, travel, touches)

    add("A01", idle, 2.0, True)
    add("Idle", idle, 2.0, True)
    add("W01", *cycle(1.2, 1.6, 22, 35, 20, 2, 0.015, elbow=-20)[:1], 1.2, True, (0, 0, 1.6))
    for name, length, speed, thigh, calf, arm, lean, bob, drop in (
            ("Run", 0.7, 6.0, 45, 95, 45, 12, 0.03, 0.03),
            (HASHED_NAMES["RunJog"], 0.8, 3.5, 32, 70, 35, 8, 0.02, 0.01),
            (HASHED_NAMES["RunSprint"], 0.6, 7.5, 55, 110, 55, 16, 0.035, 0.04)):
        function, travel = cycle(length, speed, thigh, calf, arm, lean, bob, drop)
        add(name, function, length, True, travel)
    for name, side in ((HASHED_NAMES["RunLeft"], 1), (HASHED_NAMES["RunRight"], -1)):
        function, travel = cycle(0.6, 2.5, 20, 45, 15, 5, 0.02, sideways=side)
        add(name, function, 0.6, True, travel)
    for name, length, speed, reach in ((HASHED_NAMES["DribbleJog"], 0.8, 3.0, 0.45),
                                       (HASHED_NAMES["DribbleRun"], 0.7, 5.0, 0.7)):
        contact = poses.foot_point(stride(0.1 / length, 35, 75, 30, 10, 0.02), "L")
        function, travel = cycle(length, speed, 35, 75, 30, 10, 0.02, ball=dribble_ball(length, 0.1, reach, contact))
        add(name, function, length, True, travel, (3, 3))
    add("P01", kick(1.0, 0.4, 0.8), 1.0, False, touches=(12, 12))
    add("S01", kick(1.2, 0.5, 1.4), 1.2, False, touches=(15, 15))
    add("H01", header(1.0, 0.4), 1.0, False, touches=(12, 12))
    add("T01", tackle(1.4, 0.5), 1.4, False, eased_travel(0.2, 0.9, (0, 0, 1.3)), (15, 15))
    add("C01", kick(0.6, 0.3, 0.3), 0.6, False, touches=(9, 9))
    add("GK_DiveL", dive(1.5, 0.5, -1), 1.5, False, eased_travel(0.3, 0.9, (-1.5, 0, 0)), (15, 15))
    add("GK_DiveR", dive(1.5, 0.5, 1), 1.5, False, eased_travel(0.3, 0.9, (1.5, 0, 0)), (15, 15))
    add("GK_Catch", catch(1.0, 0.3), 1.0, False, touches=(9, 9))
    add("GK_Throw", overarm(1.4, 0.8, False), 1.4, False, touches=(3, 24))
    add("ThrowIn", overarm(1.6, 1.0, True), 1.6, False, touches=(3, 30))
    add("Celebrate", celebrate, 2.0, False)
    return table


BASE = _base()
# The one base-layer blend tree: a jog that turns the upper body toward its focus, steered by an angle.
BLEND_TREES = [{
    "id": 1, "stateName": "BF01", "parameterName": "BF01Angle",
    "clips": [("BF01_L90", -90), ("BF01_F", 0), ("BF01_R90", 90)],
}]
BLEND_CLIPS = {"BF01_L90": turned_jog(-90), "BF01_F": turned_jog(0), "BF01_R90": turned_jog(90)}


# The upper-body gestures, by state name: (pose function, length). Those named "_1" are the left-hand forms. -------

def gesture(keys, length):
    return poses.keyed([(0, {})] + keys + [(length, {})]), length


def _gestures():
    raise_arm = gesture([(0.3, {"RArm": (-20, 0, 150), "RFore": (-10, 0, 0), "Spine1": (0, 10, -5)}),
                         (0.8, {"RArm": (-20, 0, 155), "RFore": (-15, 0, 0), "Spine1": (0, 10, -5)})], 1.2)
    wave = gesture([(0.25, {"RArm": (-30, 0, 130), "RFore": (-40, 0, 0)}),
                    (0.5, {"RArm": (-30, 0, 150), "RFore": (-5, 0, 0)}),
                    (0.75, {"RArm": (-30, 0, 130), "RFore": (-40, 0, 0)})], 1.2)
    reach = gesture([(0.3, {"RArm": (-75, 0, 35), "RFore": (-10, 0, 0), "Spine1": (10, 20, 0)}),
                     (0.7, {"RArm": (-80, 0, 30), "RFore": (-5, 0, 0), "Spine1": (12, 20, 0)})], 1.0)
    grab = gesture([(0.3, {"RArm": (-60, 0, 50), "RFore": (-40, 0, 0), "LArm": (-30, 0, -20),
                           "Spine1": (8, 15, 0)})], 1.0)
    fend = gesture([(0.25, {"RArm": (-20, 0, 75), "RFore": (-20, 0, 0), "Spine1": (0, -10, 5)}),
                    (0.6, {"RArm": (-15, 0, 80), "RFore": (-10, 0, 0), "Spine1": (0, -12, 5)})], 1.0)
    shield = gesture([(0.3, {"RArm": (-35, 0, 60), "RFore": (-70, 0, 0), "Spine1": (5, -15, 0),
                             "LArm": (0, 0, -25)})], 1.0)
    push = gesture([(0.2, {"RArm": (-45, 0, 55), "RFore": (-60, 0, 0)}),
                    (0.45, {"RArm": (-40, 0, 70), "RFore": (-15, 0, 0)})], 1.0)
    mark = gesture([(0.3, {"LArm": (-30, 0, -60), "RArm": (-30, 0, 60), "LFore": (-20, 0, 0), "RFore": (-20, 0, 0),
                           "Spine1": (10, 0, 0)})], 1.0)
    both_up = gesture([(0.3, {"LArm": (0, 0, -160), "RArm": (0, 0, 160), "Neck": (-15, 0, 0)}),
                       (1.2, {"LArm": (0, 0, -165), "RArm": (0, 0, 165), "Neck": (-20, 0, 0)})], 1.6)
    pump = gesture([(0.3, {"RArm": (-40, 0, 30), "RFore": (-120, 0, 0), "Spine1": (10, 0, 0)}),
                    (0.55, {"RArm": (-20, 0, 20), "RFore": (-130, 0, 0), "Spine1": (20, 0, 0)}),
                    (0.8, {"RArm": (-40, 0, 30), "RFore": (-120, 0, 0), "Spine1": (10, 0, 0)})], 1.4)
    sky = gesture([(0.3, {"RArm": (-10, 0, 165), "LArm": (-10, 0, -165), "Neck": (-30, 0, 0), "Head": (-10, 0, 0)}),
                   (1.0, {"RArm": (-10, 0, 170), "LArm": (-10, 0, -170), "Neck": (-30, 0, 0)})], 1.5)
    clap = gesture([(0.25, {"LArm": (-60, 0, 10), "RArm": (-60, 0, -10), "LFore": (-50, 0, 0), "RFore": (-50, 0, 0)}),
                    (0.4, {"LArm": (-60, 0, -15), "RArm": (-60, 0, 15), "LFore": (-40, 0, 0), "RFore": (-40, 0, 0)}),
                    (0.55, {"LArm": (-60, 0, 10), "RArm": (-60, 0, -10), "LFore": (-50, 0, 0),
                            "RFore": (-50, 0, 0)})], 1.0)
    wide = gesture([(0.3, {"LArm": (-20, 0, -90), "RArm": (-20, 0, 90), "Spine": (-10, 0, 0), "Neck": (-15, 0, 0)}),
                    (1.0, {"LArm": (-25, 0, -95), "RArm": (-25, 0, 95), "Spine": (-12, 0, 0)})], 1.4)
    on_head = gesture([(0.4, {"LArm": (-20, 0, -140), "RArm": (-20, 0, 140), "LFore": (-130, 0, 0),
                              "RFore": (-130, 0, 0), "Neck": (15, 0, 0)}),
                       (1.2, {"LArm": (-20, 0, -140), "RArm": (-20, 0, 140), "LFore": (-135, 0, 0),
                              "RFore": (-135, 0, 0), "Neck": (25, 0, 0)})], 1.6)
    slump = gesture([(0.5, {"Spine": (20, 0, 0), "Neck": (30, 0, 0), "LArm": (0, 0, -2), "RArm": (0, 0, 2)}),
                     (1.3, {"Spine": (22, 0, 0), "Neck": (35, 0, 0)})], 1.6)
    hips = gesture([(0.4, {"LArm": (10, 0, -40), "RArm": (10, 0, 40), "LFore": (-90, 0, 0), "RFore": (-90, 0, 0),
                           "Neck": (20, 0, 0)}),
                    (1.2, {"LArm": (10, 0, -40), "RArm": (10, 0, 40), "LFore": (-90, 0, 0), "RFore": (-90, 0, 0),
                           "Neck": (15, 0, 0)})], 1.6)
    shake = gesture([(0.3, {"Head": (10, -25, 0)}), (0.6, {"Head": (10, 25, 0)}), (0.9, {"Head": (10, -25, 0)}),
                     (1.2, {"Head": (10, 20, 0)})], 1.5)
    point = gesture([(0.3, {"RArm": (-80, 0, 60), "RFore": (0, 0, 0), "Spine1": (0, 25, 0), "Head": (0, 20, 0)}),
                     (0.7, {"RArm": (-85, 0, 60), "Spine1": (0, 25, 0), "Head": (0, 20, 0)})], 1.0)

    def left(g):
        function, length = g
        return (lambda t: poses.mirrored(function(t))), length

    table = {
        "G_A01": raise_arm, "G_A01_1": left(raise_arm), "G_A02": wave, "G_A02_1": left(wave),
        "G_K01": reach, "G_K01_1": left(reach), "G_K10_1": grab, "G_K10": left(grab),
        "G_K04": fend, "G_K04_1": left(fend), "G_K08": shield, "G_K08_1": left(shield),
        "G_K09": push, "G_K09_1": left(push), "G_K05": mark,
        "G_Z01": clap, "G_Z03": both_up, "G_Z04": pump, "G_Z05": sky, "G_Z06": wide, "G_Z07": left(pump),
        "G_Z09": on_head, "G_Z10": slump, "G_Z11": hips, "G_Z12": shake, "G_Z13": left(slump),
        "G_B01": left(point), "G_B02": point,
    }
    return table


GESTURES = _gestures()
# The bones that the upper-body layer drives: the spine and everything on it.
UPPER_BODY_MASK = rig.path("Bip001 Spine")
UPPER_BODY_BONES = [short for short, name in poses.SHORT.items() if rig.path(name).startswith(UPPER_BODY_MASK)]

# What the dead-ball characters play: the same motions, streamed from their own bundle.
DEAD_BALL = ["A01", "W01", HASHED_NAMES["RunJog"], "Run", "P01", "S01", "H01", "C01", "GK_DiveL", "GK_DiveR",
             "GK_Catch", "GK_Throw", "ThrowIn", "Celebrate"]


# Writing -----------------------------------------------------------------------------------------------------------

def clip_asset(name, function, length, loop, travel=(0, 0, 0), bones=None):
    """`travel` is the root's way over the clip: a velocity (metres a second), or a function of time."""
    curves = poses.sample(function, length, bones)
    clip = {"type": "Engine.AnimationClip", "name": name, "length": length, "frameRate": poses.FPS,
            "isLooping": loop, "events": [], "curves": curves, "floatCurves": []}
    moved = travel if callable(travel) else (lambda t: tuple(c * t for c in travel))
    times = curves[0]["times"]
    values = [round(c, 5) for t in times for c in moved(t)]
    if any(values):
        clip["rootMotion"] = {"times": times, "values": values}
    return clip


def clip_path(folder, name):
    return f"{folder}player@{name}.anim"


def clip_files():
    files = {}
    for name, (function, length, loop, travel, _) in BASE.items():
        files[clip_path(MATCH_CLIPS, name)] = clip_asset(name, function, length, loop, travel)
    for name, (function, travel) in BLEND_CLIPS.items():
        files[clip_path(MATCH_CLIPS, name)] = clip_asset(name, function, 0.8, True, travel)
    for name, (function, length) in GESTURES.items():
        # A gesture drives only the bones that it moves, so that the rest of the body keeps the base layer's motion.
        moved = {bone for i in range(11) for bone in function(length * i / 10)}
        bones = [bone for bone in UPPER_BODY_BONES if bone in moved]
        files[clip_path(GESTURE_CLIPS, name)] = clip_asset(name, function, length, False, bones=bones)
    for name in DEAD_BALL:
        function, length, loop, travel, _ = BASE[name]
        files[clip_path(DEAD_BALL_CLIPS, name)] = clip_asset(name, function, length, loop, travel)
    return files


def state(name, folder, clip, stand_ins):
    if stand_ins:
        return {"name": name, "clipName": clip}
    return {"name": name, "motion": ROOT + clip_path(folder, clip), "speed": 1, "speedParameter": "", "tag": ""}


def twins(name, folder, stand_ins):
    return [state(name, folder, name, stand_ins), state(name + "_d", folder, name, stand_ins)]


def match_controller(stand_ins):
    states = []
    for name in BASE:
        states += twins(name, MATCH_CLIPS, stand_ins)
    parameters = [{"name": "duplicate", "$type": "Bool", "defaultBool": False}]
    for tree in BLEND_TREES:
        for suffix in ("", "_d"):
            children = []
            for clip, threshold in tree["clips"]:
                child = {"clipName": clip} if stand_ins else {"motion": ROOT + clip_path(MATCH_CLIPS, clip)}
                children.append(dict(child, threshold=threshold, timeScale=1))
            states.append({"name": tree["stateName"] + suffix, "blendParameter": tree["parameterName"] + suffix,
                           "children": children})
            parameters.append({"name": tree["parameterName"] + suffix, "$type": "Float", "defaultFloat": 0})
    gestures = [{"name": "Empty"}, {"name": "Empty_d"}]
    for name in GESTURES:
        gestures += twins(name, GESTURE_CLIPS, stand_ins)
    return {
        "type": "Engine.AnimatorController", "parameters": parameters,
        "layers": [
            {"name": "Base Layer", "defaultWeight": 1, "blendingMode": "Override", "avatarMask": [], "iKPass": True,
             "defaultState": "A01", "states": states, "transitions": []},
            {"name": "UpperBody Layer", "defaultWeight": 1, "blendingMode": "Override",
             "avatarMask": [UPPER_BODY_MASK], "iKPass": True, "defaultState": "Empty", "states": gestures,
             "transitions": []},
        ],
    }


def dead_ball_controller(stand_ins):
    states = []
    for name in DEAD_BALL:
        states += twins(name, DEAD_BALL_CLIPS, stand_ins)
    return {
        "type": "Engine.AnimatorController", "parameters": [],
        "layers": [{"name": "Base Layer", "defaultWeight": 1, "blendingMode": "Override", "avatarMask": [],
                    "iKPass": True, "defaultState": "A01", "states": states, "transitions": []}],
    }


def clip_table():
    records = []
    for name, (_, length, _, _, (first, last)) in BASE.items():
        records.append({"nameHash": state_hash(LAYER + name), "name": name, "firstTouchBallFrame": first,
                        "lastTouchBallFrame": last, "totalFrame": round(length * poses.FPS),
                        "transitionFrameCount": TRANSITION_FRAMES})
    return {"type": "AnimationClipListHolder", "baseLayerClips": records,
            "upperBodyLayerClips": list(GESTURES)}


def blend_tree_table():
    return {"type": "BlendTreeListHolder", "bts": [
        {"id": tree["id"], "stateName": tree["stateName"], "parameterName": tree["parameterName"],
         "clips": [{"clip": clip, "threshold": threshold} for clip, threshold in tree["clips"]]}
        for tree in BLEND_TREES]}


def files():
    """Every clip, controller and table, by path below bundled/, as JSON text."""
    out = {path: clip for path, clip in clip_files().items()}
    out[MATCH_CONTROLLER] = match_controller(False)
    out[NULL_MATCH_CONTROLLER] = match_controller(True)
    out[DEAD_BALL_CONTROLLER] = dead_ball_controller(False)
    out[NULL_DEAD_BALL_CONTROLLER] = dead_ball_controller(True)
    out[CLIP_TABLE] = clip_table()
    out[BLEND_TREE_TABLE] = blend_tree_table()
    return {path: json.dumps(value, separators=(",", ":")).encode() for path, value in out.items()}
