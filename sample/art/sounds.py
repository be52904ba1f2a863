"""The match's sounds: crowd loops and whistles made from noise and tones, and commentary lines spoken by espeak-ng.

The crowd's clips are named after the scenes of the crowd's sound table, and the commentary's after the lines of
`LINES`; both are read as "<folder><name>.mp3", so each file carries that name with a ".meta" that has it read as
the WAV that it is."""
import io
import math
import pathlib
import random
import shutil
import struct
import subprocess
import tempfile
import wave

RATE = 22050
AUDIENCE = "Game/Audio/Match/Audience/"
COMMENTARY = "Game/Audio/Match/Commentary/Sample/"

# Commentary lines of the sample's one commentator, by clip name.
LINES = {
    "KickOff_01": "And we are under way.",
    "KickOff_02": "The referee gets the game started.",
    "Pass_01": "Nice ball forward.",
    "Chance_01": "He's through on goal!",
    "Goal_01": "Goal! What a finish!",
    "Goal_02": "It's in the back of the net!",
    "Save_01": "Great save by the keeper.",
    "Miss_01": "Just wide of the post.",
    "HalfTime_01": "That's the end of the first half.",
    "FullTime_01": "The referee blows for full time.",
}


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
    for name, samples in crowd_sounds().items():
        out[f"{AUDIENCE}{name}.mp3"] = wav(samples)
    espeak = shutil.which("espeak-ng")
    if espeak is None:
        raise SystemExit("espeak-ng is needed for the commentary (see tools/packages.txt)")
    for name, text in LINES.items():
        out[f"{COMMENTARY}{name}.mp3"] = spoken(text, espeak)
    for path in list(out):
        out[path + ".meta"] = b'{"as": ".wav"}'
    return out
