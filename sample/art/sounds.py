"""The match's sounds: crowd loops and whistles made from noise and tones, and commentary lines spoken by espeak-ng.

The crowd's clips are named after the scenes of the crowd's sound table, and the commentary's after the lines of
`LINES`; both are read as "<folder><name>.mp3", so each file carries that name with a ".meta" that has it read as
the WAV that it is."""
import concurrent.futures
import io
import math
import pathlib
import random
import re
import shutil
import struct
import subprocess
import tempfile
import wave

RATE = 22050
AUDIENCE = "Game/Audio/Match/Audience/"
COMMENTARY = "Game/Audio/Match/Commentary/Sample/"

# What the commentator says in each scene of coregame/CommentaryScene.lua, by clip name: each scene has a clip of its
# own name, and the scenes of `SECOND_CLIPS` one more.
LINES = {
    "OpeningGreetAfternoon": "Good afternoon, and welcome to Corvane Park.",
    "OpeningGreetNight": "Good evening, and welcome to Corvane Park.",
    "OpeningGreetMidnight": "A late one tonight at Corvane Park.",
    "OpeningPredict": "It should be a close contest.",
    "OpeningScene": "The stands are full.",
    "OpeningWeatherGood": "Perfect conditions for football.",
    "OpeningWeatherRainy": "The rain is coming down.",
    "OpeningWeatherSnowy": "Snow on the pitch today.",
    "OpeningPreKickOff": "We are ready for the kick off.",
    "1stHalfStart": "And we are under way.",
    "1stHalfEndResult": "Half time, and the score is",
    "1stHalfEndBad": "Work to do after the break.",
    "1stHalfEndNormal": "An even first half.",
    "2ndHalfStartBad": "They need a goal in this half.",
    "2ndHalfStartNormal": "The second half is under way.",
    "2ndEndDraw": "Level after ninety minutes.",
    "Et1End": "The first period of extra time is over.",
    "ET2EndDraw": "It goes to penalties.",
    "ET1Start": "Extra time begins.",
    "Et2Start": "The last period of extra time.",
    "ContinueGame": "We go again.",
    "2ndEnd": "The referee blows for full time.",
    "ET2End": "Extra time is over.",
    "FinalResult": "The final score,",
    "ResultWinPKFiveMore": "They win it on sudden death!",
    "ResultWinPK": "They win on penalties!",
    "ResultLosePK": "Heartbreak in the shoot out.",
    "ResultWinDangerously": "They hung on at the end!",
    "ResultWinET": "Won in extra time!",
    "ResultETLose": "Beaten in extra time.",
    "ResultWin": "A deserved win.",
    "ResultDraw": "The points are shared.",
    "ResultLose": "A defeat today.",
    "SummaryWinOverturn": "What a comeback.",
    "SummaryWinGreat": "A dominant display.",
    "SummaryWinGK": "The keeper won them that.",
    "SummaryWinLittle": "Just enough.",
    "SummaryWin": "A good afternoon's work.",
    "SummaryDraw": "Nothing to separate them.",
    "SummaryLost": "So close.",
    "SummaryGreatLost": "One to forget.",
    "EndWinning": "Goodbye from a happy stadium.",
    "EndNoWin": "That is all from the stadium today.",
    "PenaltyGet": "Penalty!",
    "PenaltyGetTrendChangePossible": "This could change everything.",
    "FreeKickGetDirect": "Free kick, in a dangerous place.",
    "FreeKickGet": "Free kick out wide.",
    "OffsideOpponent": "The flag is up for offside.",
    "OffsideOwn": "Caught offside.",
    "SubNormal": "A change for the home side.",
    "ThrowInGet": "Throw in.",
    "GoalKickGet": "Goal kick.",
    "CornerGet": "Corner kick.",
    "PenaltyPrepareWithPlayerName": "steps up to take it.",
    "PenaltyPrepareRunup": "A short run up.",
    "PenaltyPrepareLongRunup": "A long run up.",
    "FreeKickPrepare": "He stands over the ball.",
    "FreeKickPrepareDirect": "He will go for goal.",
    "FreeKickPass": "Into the box.",
    "ThrowInStart": "Taken quickly.",
    "GoalKickStartToFront": "Long from the keeper.",
    "GoalKickStart": "Played out from the back.",
    "CornerMaster": "A wicked delivery.",
    "CornerStrategy": "Played short.",
    "CornerPKPoint": "Towards the penalty spot.",
    "CornerNearPost": "To the near post.",
    "CornerFarPost": "To the far post.",
    "CornerSmallBox": "Into the six yard box.",
    "CornerOutBox": "To the edge of the area.",
    "LongPassOverheadPrecisely": "Over the top.",
    "LongPassCrossPrecisely": "A fine cross.",
    "LongPassToAnotherSide": "Switched to the other side.",
    "LongPassNormal": "A long ball.",
    "LongPassBackToFront": "Straight from the back.",
    "LongPassOverheadSuccess": "And he has it.",
    "LongPassCrossSuccess": "Found his man.",
    "PassOneTwo": "A one two.",
    "PassTemple": "Lovely touch.",
    "PassCore": "Through the middle.",
    "PassThrough": "A through ball.",
    "PassIntoBox": "Into the box.",
    "PassNearSideLine": "Out to the wing.",
    "PassToOpenSpace": "Into space.",
    "PassFront": "Nice ball forward.",
    "PassBack": "Back it goes.",
    "PassLeft": "Out to the left.",
    "PassRight": "Out to the right.",
    "PassToMate": "Simple pass.",
    "DribbleTank": "He powers through.",
    "DribbleDiveFail": "He loses it.",
    "DribbleDiveSuccess": "Past his man.",
    "DribbleHighSpeed": "What pace!",
    "DribbleFancyBicycle": "Step overs!",
    "DribbleFancyMarseille": "A Marseille turn!",
    "DribbleFancyCowTail": "A flick!",
    "DribbleFancyNormal": "Some skill!",
    "DribbleTrick": "He was tricked.",
    "DribbleBallProtect": "He shields the ball.",
    "DribbleBack": "He turns back.",
    "DribbleTurnRound": "He turns.",
    "DribbleWithHighPressure": "Under pressure.",
    "DribbleCounterAttack": "On the counter.",
    "DribbleIntoBox": "Into the area.",
    "DribbleFront": "Into their half.",
    "DribbleAlongLeft": "Down the left.",
    "DribbleAlongRight": "Down the right.",
    "DribbleNormal": "He carries it on.",
    "DefSkillSlideTackle": "A sliding tackle.",
    "DefSuccessTackle": "Good tackle.",
    "FoulInBox": "A foul in the box!",
    "FoulNearBoxOwn": "A risky foul.",
    "FoulNearBox": "Fouled near the box.",
    "FoulYellowCardFirst": "That's a yellow card.",
    "FoulShouldCard": "That deserved a card.",
    "FoulSmart": "A clever foul.",
    "FoulNormal": "A foul.",
    "DefSkillTowerHeadCutPosition": "He gets in front and heads it away.",
    "DefSkillTowerHead": "Headed away.",
    "DefSkillPredict": "He read that.",
    "DefSkillPoach": "He nicks it.",
    "DefSuccessTackleInterception": "Intercepted.",
    "HeroicAttackShootPossible": "Can he shoot?",
    "HeroicAttackFindFreeField": "Who is free?",
    "HeroicAttackMoreMates": "Men over!",
    "HeroicAttackNormal": "What will he do?",
    "HeroicDefencePenaltyArea": "Danger in the box.",
    "HeroicDefenceDangerous": "This is dangerous.",
    "HeroicDefenceNormal": "Can he win it back?",
    "FreeKickShoot": "He shoots from the free kick.",
    "ShootHeadStrong": "A powerful header.",
    "ShootBicycleKick": "An overhead kick!",
    "ShootVolley": "On the volley!",
    "ShootLong": "From distance!",
    "ShootCalm": "He places it, ",
    "ShootDirect": "He goes for goal.",
    "ShootBoom": "He hits it hard!",
    "ShootHeadNormal": "A header.",
    "ShootBigStrength": "A thunderbolt!",
    "ShootSquirt": "He pokes it.",
    "ShootHeel": "A back heel!",
    "ShootNormal": "He shoots.",
    "ShootCountdownHeadGreat": "A free header.",
    "ShootCountdownHead": "Can he get his head to it?",
    "ShootCountdownGreat": "He has a clear sight of goal.",
    "ShootCountdownBlockOff": "A defender in the way.",
    "ShootCountdownNormal": "A chance to shoot.",
    "GKCountdownGreat": "The keeper should save this.",
    "GKCountdownNormal": "The keeper must be ready.",
    "GKCountdownBad": "Can the keeper save it?",
    "GoalFantastic": "A fantastic goal!",
    "GoalNormal": "scores! Goal!",
    "GoalSummaryAmazing": "Amazing!",
    "GoalSummaryEasy": "That was simple.",
    "GoalAnalysisTooLate": "Too late, surely.",
    "GoalAnalysisNoDifference": "It makes little difference.",
    "GoalAnalysisThreeToTwo": "One back, still two behind.",
    "GoalAnalysisTwoChangeOne": "One back.",
    "GoalAnalysisNotOverYet": "It is not over yet.",
    "GoalAnalysisDrawLastTenMinutes": "Level, with ten minutes left!",
    "GoalAnalysisDraw": "All square.",
    "GoalAnalysisNormal": "They lead.",
    "GoalAnalysisFirstGoal": "The first goal of the game.",
    "GoalAnalysisOneToTwo": "A two goal lead.",
    "GoalAnalysisThreeGoalDifference": "Three goals clear.",
    "GoalAnalysisResultMustWin": "This one is over.",
    "GKSkillAir": "Plucked out of the air.",
    "GKSaveGreat": "Great save by the keeper.",
    "GKSaveNormal": "Comfortable for the keeper.",
    "GKKeepOffGreat": "Pushed round the post!",
    "GKKeepOffNormal": "Parried away.",
    "NoGoalSummaryOwnAshamed": "He should have scored.",
    "NoGoalSummaryOwn": "Close.",
    "NoGoalSummaryOpponentAshamed": "A let off.",
    "NoGoalSummaryOpponent": "They survive.",
    "ShootMissHigh": "Just over the bar.",
    "ShootMissTooHigh": "Well over.",
    "ShootMissAsideLittle": "Just wide of the post.",
    "ShootMissAside": "Wide.",
    "PenaltyGoalWithRightDirection": "The keeper guessed right, but it is in!",
    "PenaltyGoalWithWrongDirection": "Sent the wrong way!",
    "PenaltyMiss": "He misses the penalty!",
    "PenaltySaved": "Saved!",
    "GoalNormal_2": "scores! What a finish!",
    "PassToMate_2": "Keeps it moving.",
    # Of a player without a name clip: the user's, and the opponent's.
    "13_003": "our man",
    "13_004": "their man",
}
SECOND_CLIPS = ["GoalNormal", "PassToMate"]
NAMES = ["Dravimor", "Askel", "Brunmar", "Corvik", "Delvaro", "Eskian", "Falmor", "Grenvik", "Holvar", "Istrel",
         "Jorvane", "Kelmor", "Lunvik", "Morsk", "Nalvor", "Orsik", "Pelmar", "Quenvar", "Rusvik", "Selmor", "Tarnek",
         "Ulvar", "Vesmik", "Wendrel", "Xandor", "Yorvik", "Zelmar", "Ambrek"]
NUMBERS = ["nil", "one", "two", "three", "four", "five"]


TABLES = pathlib.Path(__file__).resolve().parents[1] / "assets/spt/vesper/coregame"


def scenes():
    """The scenes of the commentary's scene table, each of which has a clip of its own name."""
    text = (TABLES / "CommentaryScene.lua").read_text()
    return re.findall(r'"([^"]+)"', text[text.index("local scenes = {"):text.index("\n}\n")])


def crowd_clips():
    """The clips that the crowd's scene table names."""
    text = (TABLES / "AudienceScene.lua").read_text()
    return {name for names in re.findall(r"scene\(\d, \{([^}]*)\}", text) for name in re.findall(r'"([^"]+)"', names)}


def lines():
    """Every clip of the commentator with its text: the scenes, the names (called and calm) and the scores."""
    out = dict(LINES)
    for name in NAMES:
        out[f"Name_{name}"] = name
        out[f"Name_{name}_Passion"] = f"{name}!"
    for player in range(6):
        for opponent in range(6):
            out[f"Score_{player}_{opponent}"] = f"{NUMBERS[player]}, {NUMBERS[opponent]}."
    return out


def wav(samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = 0.7 * 32767 / peak
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as file:
        file.setparams((1, 2, RATE, 0, "NONE", ""))
        file.writeframes(struct.pack(f"<{len(samples)}h", *(round(s * scale) for s in samples)))
    return buffer.getvalue()


def crowd(seconds, seed, brightness, swell=None, chant=0.0, loop=True):
    """Low-passed noise: many voices at a distance. `brightness` (0 to 1) opens the filter, `swell(t)` shapes the
    loudness, `chant` adds a rhythmic sung hum. A loop is faded into its own start so that it repeats unheard."""
    rng = random.Random(seed)
    count = round(seconds * RATE)
    low, band = 0.0, 0.0
    a = 0.02 + 0.25 * brightness
    out = []
    for i in range(count):
        t = i / RATE
        white = rng.uniform(-1, 1)
        low += a * (white - low)
        band += 0.3 * (low - band)
        level = 1 + 0.25 * math.sin(2 * math.pi * 0.7 * t + seed) + 0.15 * math.sin(2 * math.pi * 2.3 * t)
        if swell:
            level *= swell(t)
        value = (low - 0.6 * band) * level
        if chant:
            beat = 0.5 + 0.5 * math.cos(2 * math.pi * 1.5 * t)
            value += chant * beat * (math.sin(2 * math.pi * 196 * t) + 0.5 * math.sin(2 * math.pi * 294 * t)) * 0.05
        out.append(value)
    if loop:
        fade = RATE // 2
        for i in range(fade):
            share = i / fade
            out[i] = out[i] * share + out[count - fade + i] * (1 - share)
        out = out[:count - fade]
    return out


def whistle(blasts):
    """A referee's pea whistle: a trilled tone near 3 kHz, for each (start, length) in seconds."""
    rng = random.Random(5)
    end = max(start + length for start, length in blasts) + 0.1
    out = [0.0] * round(end * RATE)
    for start, length in blasts:
        for i in range(round(length * RATE)):
            t = i / RATE
            trill = 1 + 0.02 * math.sin(2 * math.pi * 28 * t)
            envelope = min(1, t * 80, (length - t) * 40)
            sample = math.sin(2 * math.pi * 2900 * trill * t) + 0.3 * math.sin(2 * math.pi * 5800 * trill * t)
            out[round(start * RATE) + i] += envelope * (sample + 0.1 * rng.uniform(-1, 1))
    return out


def kick(hard):
    rng = random.Random(9)
    length = 0.15
    out = []
    for i in range(round(length * RATE)):
        t = i / RATE
        out.append(math.exp(-t * 40) * (math.sin(2 * math.pi * (90 + 60 * hard) * t) + 0.5 * hard * rng.uniform(-1, 1)))
    return out


def chime(pitches):
    """The stadium's announcement gong: a bell tone for each pitch in turn."""
    out = []
    for hertz in pitches:
        for i in range(round(0.45 * RATE)):
            t = i / RATE
            out.append(math.exp(-t * 5) * (math.sin(2 * math.pi * hertz * t) + 0.3 * math.sin(4 * math.pi * hertz * t)))
    return out


def crowd_sounds():
    def rise(t):
        return min(1.0, 0.4 + t * 1.5)

    def fall(t):
        return max(0.2, 1.4 - t * 0.5)

    cheer = crowd(4.0, 2, 0.9, lambda t: 1.5 * min(1.0, 0.3 + t * 2) * (1.2 - 0.15 * t), loop=False)
    return {
        "Base": crowd(4.5, 1, 0.25),
        "BaseTrain": crowd(4.5, 11, 0.15, lambda t: 0.6),
        "Song": crowd(4.5, 3, 0.4, chant=4.0),
        "NormalPlayOn": crowd(2.0, 4, 0.5, rise, loop=False),
        "Goal": cheer, "HomeGoal": cheer, "HomeGoalCheer": crowd(4.0, 6, 0.8, lambda t: 1.2, loop=False),
        "AwayGoal": crowd(3.0, 7, 0.6, lambda t: 0.8, loop=False),
        "HomeNonGoal": crowd(2.5, 8, 0.35, fall, loop=False), "AwayNonGoal": crowd(2.5, 12, 0.45, rise, loop=False),
        "AttackCheer": crowd(2.0, 13, 0.7, rise, loop=False),
        "HomeSaveApplause": crowd(2.0, 14, 0.85, fall, loop=False),
        "AwaySaveApplause": crowd(2.0, 15, 0.85, fall, loop=False),
        "KickOffWhistle": whistle([(0.0, 0.6)]),
        "FoulWhistle": whistle([(0.0, 0.35)]),
        "HalfTimeWhistle": whistle([(0.0, 0.4), (0.55, 0.9)]),
        "GameOverWhistle": whistle([(0.0, 0.4), (0.55, 0.4), (1.1, 1.0)]),
        "KickHeavy": kick(1.0), "KickNormal": kick(0.6), "KickLight": kick(0.3),
        "EffectChance": crowd(2.0, 16, 0.75, rise, loop=False),
        "EffectCelebration": crowd(3.0, 17, 0.9, lambda t: 1.3, chant=3.0, loop=False),
        "HomeFoul": crowd(2.0, 18, 0.5, fall, loop=False), "AwayFoul": crowd(2.0, 19, 0.6, rise, loop=False),
        "SaveCatch": kick(0.2), "SaveBounce": kick(0.8),
        "AnnounceGoal": chime([523, 659, 784]), "AnnouncePlayerIntro": chime([392, 523, 659]),
        "AnnonceSubstitute": chime([659, 523]),
        "TrainingCampSuccess": chime([523, 784]), "TrainingCampFail": chime([392, 262]),
    }


def spoken(text, espeak):
    with tempfile.TemporaryDirectory() as folder:
        path = pathlib.Path(folder, "line.wav")
        subprocess.run([espeak, "-v", "en-gb", "-s", "165", "-w", str(path), text], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path.read_bytes()


def files():
    """The sounds, by path below bundled/; each with its ".meta"."""
    out = {}
    crowd = crowd_sounds()
    if crowd_clips() - crowd.keys():
        raise SystemExit(f"The crowd has no clips {sorted(crowd_clips() - crowd.keys())}")
    for name, samples in crowd.items():
        out[f"{AUDIENCE}{name}.mp3"] = wav(samples)
    espeak = shutil.which("espeak-ng")
    if espeak is None:
        raise SystemExit("espeak-ng is needed for the commentary (see tools/packages.txt)")
    missing = [scene for scene in scenes() if scene not in LINES]
    if missing:
        raise SystemExit(f"The commentary has no lines for {missing}")
    with concurrent.futures.ThreadPoolExecutor(3) as pool:
        voices = dict(zip(lines(), pool.map(lambda text: spoken(text, espeak), lines().values())))
    for name, voice in voices.items():
        out[f"{COMMENTARY}{name}.mp3"] = voice
    for path in list(out):
        out[path + ".meta"] = b'{"as": ".wav"}'
    return out
