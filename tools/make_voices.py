#!/usr/bin/env python3
"""Writes Bruno's eight voice recipes (content/sounds/Bruno*.json): synthesised babble.

Each syllable is a short voiced note; three vowel layers with different formant filters take
turns, so the babble changes vowel from syllable to syllable, and a noise layer adds a
consonant at the start of some syllables. The moods differ in pitch contour (the melody of the
phrase), syllable rate and timbre (filters, wave, breathiness). Run again after changing it:
    python3 tools/make_voices.py
"""
import json
import math
import os
import random

OUT = os.path.join(os.path.dirname(__file__), "..", "content", "sounds")

# Vowel layers: (name, lowpass, highpass, wave, gain). An "ah", an "eh"/"ee" with its high
# formant, an "oh"/"oo".
VOWELS = [("ah", 1300, 0, "saw", 0.55), ("ee", 2600, 900, "saw", 0.32), ("oo", 650, 0, "saw", 0.6)]

MOODS = {
    # pitch (Hz) at start and end, excursion, syllables per second, brightness, breathiness
    "neutral": dict(start=150, end=118, swing=0.12, rate=6.2, bright=1.0, breath=0.05, count=(11, 14), gap=True),
    "happy": dict(start=175, end=235, swing=0.28, rate=7.6, bright=1.5, breath=0.04, count=(12, 15), gap=True),
    "scoff": dict(start=0, end=0, swing=0, rate=3.0, bright=0.7, breath=0.3, count=(3, 3), gap=False),
    "mutter": dict(start=112, end=100, swing=0.05, rate=9.0, bright=0.45, breath=0.11, count=(14, 16), gap=False),
}


def contour(mood, i, n, rnd):
    m = MOODS[mood]
    t = i / max(1, n - 1)
    base = m["start"] + (m["end"] - m["start"]) * t
    if mood == "happy":
        # Leaps up on stressed syllables and a rising finish.
        stress = 1.0 + m["swing"] * (1.0 if i % 3 == 1 else -0.4 if i % 3 == 2 else 0.2)
        return base * stress * (1.0 + 0.05 * rnd.uniform(-1, 1))
    if mood == "neutral":
        # A gentle arch over the phrase, then declination.
        arch = 1.0 + m["swing"] * math.sin(math.pi * t) * (1.0 if i % 2 else 0.6)
        return base * arch * (1.0 + 0.04 * rnd.uniform(-1, 1))
    return base * (1.0 + m["swing"] * rnd.uniform(-1, 1))


def syllables(mood, rnd):
    m = MOODS[mood]
    n = rnd.randint(*m["count"])
    out = []
    beat = 1.0 / m["rate"]
    for i in range(n):
        length = beat * rnd.uniform(0.8, 1.25)
        if i == n - 1:
            length *= 1.9 if mood == "happy" else 1.5
        pitch = contour(mood, i, n, rnd)
        vel = rnd.uniform(0.75, 1.0) * (1.0 if i % 3 != 0 else 1.1)
        out.append((pitch, length, min(vel, 1.0)))
        if m["gap"] and i == n // 2 - 1:
            out.append((None, beat * 0.9, 0))
    return out


def line(tokens):
    return " ".join(tokens)


def voiced_recipe(mood, variant, seed):
    rnd = random.Random(seed)
    m = MOODS[mood]
    syl = syllables(mood, rnd)
    layers = []
    for v, (vname, lp, hp, wave, gain) in enumerate(VOWELS):
        toks = []
        k = 0
        for (pitch, length, vel) in syl:
            if pitch is None:
                toks.append("-/%.3f" % length)
                continue
            # The vowel for this syllable: mostly cycling, now and then a repeat.
            mine = (k + (1 if rnd.random() < 0.25 else 0)) % 3 == v
            k += 1
            toks.append("%.1f/%.3f*%.2f" % (pitch, length, vel) if mine else "-/%.3f" % length)
        layer = {
            "comment": "vowel '%s'" % vname,
            "wave": wave,
            "gain": round(gain * (0.8 if mood == "mutter" else 1.0), 3),
            "lowpass": round(lp * m["bright"]),
            "gate": 0.6 if mood == "mutter" else 0.78,
            "vibrato": {"rate": 5.5 if mood != "happy" else 6.5, "depth": 0.012},
            "env": {"attack": 0.018, "decay": 0.07, "sustain": 0.7, "release": 0.045},
            "notes": line(toks),
        }
        if hp:
            layer["highpass"] = round(hp * min(1.2, m["bright"]))
        if mood == "happy":
            layer["unison"] = {"voices": 2, "detune": 6}
        layers.append(layer)
    # Consonants: a short breath of noise at the start of most syllables.
    toks = []
    for (pitch, length, vel) in syl:
        if pitch is None or rnd.random() < 0.35:
            toks.append("-/%.3f" % length)
        else:
            toks.append("x/%.3f*%.2f" % (length, vel))
    layers.append({
        "comment": "consonants",
        "wave": "noise",
        "gain": 0.04 if mood == "mutter" else round(0.22 + m["breath"], 3),
        "highpass": 1200 if mood == "mutter" else 2200,
        "lowpass": 2500 if mood == "mutter" else 7000,
        "gate": 0.12,
        "env": {"attack": 0.002, "decay": 0.03, "sustain": 0.2, "release": 0.02},
        "notes": line(toks),
    })
    if m["breath"] > 0.1:
        total = sum(s[1] for s in syl)
        layers.append({
            "comment": "breathiness under the voice",
            "wave": "noise",
            "gain": round(m["breath"] * (0.4 if mood == "mutter" else 1.0), 3),
            "lowpass": 500 if mood == "mutter" else 1400,
            "start": 0.0,
            "duration": round(total, 3),
            "env": {"attack": 0.05, "decay": 0.0, "sustain": 1.0, "release": 0.1},
        })
    return {
        "comment": "Bruno's voice, %s %d: synthesised babble (tools/make_voices.py)." % (mood, variant),
        "tempo": 60,
        "seed": seed,
        "peak": 0.45 if mood == "mutter" else 0.7,
        "lowpass": 5200,
        "layers": layers,
    }


def scoff_recipe():
    # "Pfff... hmph!": a puff of breath, a nasal falling "hm", and a short low grunt.
    return {
        "comment": "Bruno's scoff: a puff of breath, a falling nasal 'hmph' and a grunt (tools/make_voices.py).",
        "peak": 0.7,
        "layers": [
            {"comment": "the puff", "wave": "noise", "gain": 0.5, "highpass": 900, "lowpass": 4000,
             "start": 0.0, "duration": 0.16, "env": {"attack": 0.01, "decay": 0.1, "sustain": 0.3, "release": 0.12}},
            {"comment": "the falling hmph", "wave": "square", "duty": 0.3, "gain": 0.5, "lowpass": 900,
             "start": 0.22, "duration": 0.34, "freq": 210,
             "sweep": {"to": 118, "time": 0.36, "curve": "exp"}, "vibrato": {"rate": 6, "depth": 0.02},
             "env": {"attack": 0.02, "decay": 0.12, "sustain": 0.6, "release": 0.1}},
            {"comment": "its nasal body", "wave": "sine", "gain": 0.35, "harmonics": [1, 0.6, 0.3, 0.15],
             "start": 0.22, "duration": 0.34, "freq": 210, "sweep": {"to": 118, "time": 0.36, "curve": "exp"},
             "env": {"attack": 0.02, "decay": 0.12, "sustain": 0.6, "release": 0.1}},
            {"comment": "the grunt after", "wave": "saw", "gain": 0.4, "lowpass": 700,
             "start": 0.78, "duration": 0.16, "freq": 112, "sweep": {"to": 96, "time": 0.16},
             "env": {"attack": 0.015, "decay": 0.06, "sustain": 0.6, "release": 0.08}},
            {"comment": "and a second, shorter", "wave": "saw", "gain": 0.32, "lowpass": 650,
             "start": 1.0, "duration": 0.12, "freq": 104, "sweep": {"to": 90, "time": 0.12},
             "env": {"attack": 0.015, "decay": 0.05, "sustain": 0.5, "release": 0.08}},
        ],
    }


def main():
    files = {}
    for i in range(3):
        files["BrunoNeutral%d" % (i + 1)] = voiced_recipe("neutral", i + 1, 11 + i)
        files["BrunoHappy%d" % (i + 1)] = voiced_recipe("happy", i + 1, 31 + i)
    files["BrunoScoff"] = scoff_recipe()
    files["BrunoMutter"] = voiced_recipe("mutter", 1, 71)
    for name, recipe in files.items():
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(recipe, f, indent=2)
            f.write("\n")
        print("wrote", name)


if __name__ == "__main__":
    main()
