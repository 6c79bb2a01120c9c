#pragma once
// A sound recipe: the small JSON file (content/sounds/<Name>.json) from which our own
// synthesiser renders a clip at load time. No recordings to license, and the same file
// always renders the same samples.
//
// Whole sound (every field optional):
//   "sampleRate": 44100          8000..96000
//   "channels": 1                1 (mono) or 2 (stereo; layers can then be panned)
//   "length": 0.3                seconds; default: where the last layer (and echo) ends, or for a
//                                loop tempo bars: bars * beatsPerBar * 60 / tempo
//   "loop": false                a loop: tails of notes and echoes wrap round to the start,
//                                filters run round twice, and the free-running rates of layers
//                                that cover the whole loop snap to whole cycles, so the seam is
//                                continuous (such layers play at a constant level: no envelope,
//                                no sweep)
//   "tempo": 120, "beatsPerBar": 4, "bars": 0     for note sequences (beats are quarter notes)
//   "seed": 1                    noise seed
//   "peak": 0.8                  the result is scaled so its largest sample is this (0..0.99)
//   "lowpass": Hz, "highpass": Hz   one-pole filters over the mix (a 10 Hz high-pass against
//                                DC always runs; loops have their mean removed instead)
//   "echo": {"delay": s | "delayBeats": b, "feedback": 0.3, "mix": 0.3}
//   "layers": [ layer, ... ]     at least one
//
// A layer is one instrument playing either one event or a sequence of notes:
//   "wave": "sine" | "square" | "saw" | "triangle" | "noise"
//   "gain": 0.5, "pan": 0 (-1 left .. 1 right)
//   one event:  "start": s, "duration": s (how long the key is held; the release follows),
//               "freq": Hz or "note": "A4"  (for a loop the defaults cover the whole loop)
//   a sequence: "notes": "C4/1 E4/0.5 -/0.5 C4+E4+G4/2*0.8 x/1" (or an array of such strings,
//               joined): tokens pitch/beats*velocity; "-" is a rest, "+" joins a chord, "x" is
//               the layer's own freq (drums); a pitch is a note name (C4, F#3, Bb2) or Hz; a
//               missing /beats repeats the previous length. "gate": 0.9 holds each note for
//               that fraction of its length; "startBeat" delays the whole line;
//               "transpose": semitones; "strum": seconds between the notes of a chord
//   "env": {"attack": s, "decay": s, "sustain": 0..1, "release": s}   (ADSR; decay and
//               release are smooth curves that end exactly at their target; without a decay
//               the level stays at 1 while the key is held). Default: 2 ms attack, 20 ms
//               release; a single event without a duration is held for attack + decay
//   "sweep": {"to": Hz | "ratio": r, "time": s, "curve": "exp" | "linear"}   pitch glide
//   "vibrato": {"rate": Hz, "depth": fraction of the frequency}
//   "tremolo": {"rate": Hz, "depth": 0..1}
//   "fm": {"ratio": r, "index": i, "decay": s}   sine phase modulation at r * freq; the
//               index falls to 0 over decay (bells); without decay it stays
//   "ring": {"freq": Hz}       ring modulation by a sine
//   "duty": 0.5                square waves
//   "unison": {"voices": 2, "detune": cents}   detuned copies (accordion reeds)
//   "harmonics": [1, 0.5, ...]  sine only: amplitudes of partials 1, 2, 3...
//   "lowpass": Hz, "lowpassEnd": Hz, "highpass": Hz, "highpassEnd": Hz
//               one-pole filters per event, swept (exponentially) from the first to the
//               second value over the event
//   "repeat": {"count": n, "interval": s, "decay": 0.7}   re-trigger each event n more
//               times (rattles, mandolin tremolo), each softer by the decay factor
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

struct SoundRecipe {
  enum class Wave { Sine, Square, Saw, Triangle, Noise };

  struct Envelope {
    float attack = 0.002f, decay = 0, sustain = 1, release = 0.02f;
  };
  struct Note {
    float startBeat = 0, beats = 1, velocity = 1;
    std::vector<float> freqs;  // empty: rest (never stored) ; several: a chord
  };
  struct Layer {
    Wave wave = Wave::Sine;
    float gain = 0.5f, pan = 0;
    std::optional<float> start, duration;  // one event; filled in during rendering for loops
    float freq = 440;
    bool hasNotes = false;
    std::vector<Note> notes;
    float gate = 1, startBeat = 0, transpose = 0, strum = 0;
    Envelope env;
    bool hasSweep = false;
    float sweepTo = 0, sweepRatio = 0, sweepTime = 0;
    bool sweepExp = true;
    float vibratoRate = 0, vibratoDepth = 0;
    float tremoloRate = 0, tremoloDepth = 0;
    float fmRatio = 0, fmIndex = 0, fmDecay = 0;
    float ringFreq = 0;
    float duty = 0.5f;
    int unisonVoices = 1;
    float unisonDetune = 0;
    std::vector<float> harmonics;
    float lowpass = 0, lowpassEnd = 0, highpass = 0, highpassEnd = 0;
    int repeatCount = 0;
    float repeatInterval = 0.05f, repeatDecay = 0.7f;
  };

  int sampleRate = 44100;
  int channels = 1;
  std::optional<float> length;
  bool loop = false;
  float tempo = 120;
  int beatsPerBar = 4;
  int bars = 0;
  uint32_t seed = 1;
  float peak = 0.8f;
  float lowpass = 0, highpass = 0;
  float echoDelay = 0, echoFeedback = 0, echoMix = 0;
  std::vector<Layer> layers;

  float secondsPerBeat() const { return 60.0f / tempo; }

  // A recipe with an error message naming the field ("layer 2: unknown wave 'sawtooth'").
  struct Error : std::runtime_error {
    using std::runtime_error::runtime_error;
  };
  static SoundRecipe Parse(const nlohmann::json& json);
  // Frequency of a note name ("A4" = 440 Hz, "C#5", "Bb2"); nullopt when it is not one.
  static std::optional<float> NoteFrequency(const std::string& name);
};

}  // namespace platform
