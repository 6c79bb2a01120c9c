/*
 * Turns recipe JSON into a SoundRecipe with range-checked numbers, or throws an Error that names
 * the offending field. Parse reads the whole-sound fields first, then hands each layer to a parser
 * that may in turn expand a compact note string into timed notes. A text prefix such as "layer 2:
 * " is passed down to the helpers, which put it in front of their messages. Optional values left
 * unset tell the renderer to choose for itself.
 */
#include "platform/audio/sound_recipe.h"

#include <cmath>
#include <set>
#include <sstream>

#include "platform/assets/bounded_json.h"

namespace platform {
namespace {

using json = nlohmann::json;
using Error = SoundRecipe::Error;

// Keeps a broken or hostile file from asking for minutes of audio or a million notes.
constexpr float kMaxLength = 60;
constexpr int kMaxLayers = 64;
constexpr size_t kMaxNotes = 4096;

// A missing key yields def without a range check, so a default may lie outside lo..hi and mean
// "not given", as 0 does for the sweep target whose range starts at 1. A key that is present must
// hold a number: null is an error, not a request for the default.
float Num(const json& j, const char* key, float def, float lo, float hi, const std::string& where) {
  if (!j.contains(key)) return def;
  const json& v = j[key];
  if (!v.is_number()) throw Error(where + key + " must be a number");
  double d = v.get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) {
    std::ostringstream msg;
    msg << where << key << " = " << d << " is outside " << lo << ".." << hi;
    throw Error(msg.str());
  }
  return static_cast<float>(d);
}

// Call only after contains(): reading a missing key through a const json is undefined. The
// reference points into j and lives no longer than it.
const json& Obj(const json& j, const char* key, const std::string& where) {
  const json& v = j[key];
  if (!v.is_object()) throw Error(where + key + " must be an object");
  return v;
}

// Rejects misspelt fields instead of ignoring them. A prefix ending in a dot is reworded for the
// message: "layer 0: env." with the key "atack" gives "layer 0: env: unknown field 'atack'".
void CheckKeys(const json& j, const std::set<std::string>& known, const std::string& where) {
  std::string prefix = where;
  if (!prefix.empty() && prefix.back() == '.') prefix.back() = ':', prefix += ' ';
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!known.count(it.key())) throw Error(prefix + "unknown field '" + it.key() + "'");
}

SoundRecipe::Wave ParseWave(const json& j, const std::string& where) {
  if (!j.contains("wave")) return SoundRecipe::Wave::Sine;
  if (!j["wave"].is_string()) throw Error(where + "wave must be a text");
  std::string w = j["wave"];
  if (w == "sine") return SoundRecipe::Wave::Sine;
  if (w == "square") return SoundRecipe::Wave::Square;
  if (w == "saw") return SoundRecipe::Wave::Saw;
  if (w == "triangle") return SoundRecipe::Wave::Triangle;
  if (w == "noise") return SoundRecipe::Wave::Noise;
  throw Error(where + "unknown wave '" + w + "' (sine, square, saw, triangle or noise)");
}

// Tries "x", then a note name, then a number of Hz that must use up the whole text, so "440Hz" is
// rejected.
float ParsePitch(const std::string& text, float layerFreq, const std::string& where) {
  if (text == "x") return layerFreq;
  if (auto f = SoundRecipe::NoteFrequency(text)) return *f;
  char* end = nullptr;
  double hz = std::strtod(text.c_str(), &end);
  if (end && *end == 0 && !text.empty() && std::isfinite(hz) && hz > 0 && hz < 20000) return static_cast<float>(hz);
  throw Error(where + "'" + text + "' is not a note name or a frequency");
}

// Walks the tokens with a running beat position: "C4/1 E4/0.5 -/0.5 G4" puts C4 at 0 and E4 at 1,
// skips the rest at 1.5 and puts G4 at 2, lasting 0.5 like the rest before it. The layer's
// startBeat is added to each stored note.
void ParseNotes(const json& j, SoundRecipe::Layer& layer, const std::string& where) {
  std::string text;
  if (j.is_string()) {
    text = j.get<std::string>();
  } else if (j.is_array()) {
    for (auto& line : j) {
      if (!line.is_string()) throw Error(where + "notes must be texts");
      text += " " + line.get<std::string>();
    }
  } else {
    throw Error(where + "notes must be a text or a list of texts");
  }
  std::istringstream in(text);
  std::string token;
  float beat = 0, lastBeats = 1;
  float semis = std::pow(2.0f, layer.transpose / 12.0f);
  while (in >> token) {
    std::string pitches = token, beatsText, velText;
    // The velocity is cut off before the length, so the order within a token is fixed: "C4*0.8/2"
    // would leave "0.8/2" as the velocity and fail.
    if (auto star = pitches.find('*'); star != std::string::npos) {
      velText = pitches.substr(star + 1);
      pitches = pitches.substr(0, star);
    }
    if (auto slash = pitches.find('/'); slash != std::string::npos) {
      beatsText = pitches.substr(slash + 1);
      pitches = pitches.substr(0, slash);
    }
    float beats = lastBeats;
    if (!beatsText.empty()) {
      char* end = nullptr;
      double b = std::strtod(beatsText.c_str(), &end);
      // Writing !(b > 0) rather than b <= 0 also turns away NaN, which strtod accepts as text.
      if (!end || *end || !(b > 0) || b > 64) throw Error(where + "bad length in note '" + token + "'");
      beats = static_cast<float>(b);
    }
    float vel = 1;
    if (!velText.empty()) {
      char* end = nullptr;
      double v = std::strtod(velText.c_str(), &end);
      if (!end || *end || !(v >= 0) || v > 4) throw Error(where + "bad velocity in note '" + token + "'");
      vel = static_cast<float>(v);
    }
    lastBeats = beats;
    if (pitches != "-") {
      SoundRecipe::Note note;
      note.startBeat = beat + layer.startBeat;
      note.beats = beats;
      note.velocity = vel;
      std::istringstream chord(pitches);
      std::string p;
      while (std::getline(chord, p, '+')) {
        if (p.empty()) throw Error(where + "empty pitch in note '" + token + "'");
        // The layer's own frequency stays as written while note names and Hz values are
        // transposed, so "x" hits keep their pitch in a transposed line.
        note.freqs.push_back(ParsePitch(p, layer.freq, where) * (p == "x" ? 1.0f : semis));
      }
      layer.notes.push_back(std::move(note));
      if (layer.notes.size() > kMaxNotes) throw Error(where + "too many notes");
    }
    beat += beats;
  }
  // Set even when the text holds only rests or nothing, so the renderer makes no event for the
  // layer rather than falling back to the single one.
  layer.hasNotes = true;
}

SoundRecipe::Layer ParseLayer(const json& j, const std::string& where) {
  if (!j.is_object()) throw Error(where + "a layer must be an object");
  CheckKeys(j, {"wave", "gain", "pan", "start", "duration", "freq", "note", "notes", "gate", "startBeat",
                "transpose", "strum", "env", "sweep", "vibrato", "tremolo", "fm", "ring", "duty", "unison",
                "harmonics", "lowpass", "lowpassEnd", "highpass", "highpassEnd", "repeat", "comment"},
            where);
  SoundRecipe::Layer l;
  l.wave = ParseWave(j, where);
  l.gain = Num(j, "gain", l.gain, 0, 4, where);
  l.pan = Num(j, "pan", 0, -1, 1, where);
  // Left empty when absent, not zero: in a loop, a layer with neither start nor duration is
  // stretched over the whole loop.
  if (j.contains("start")) l.start = Num(j, "start", 0, 0, kMaxLength, where);
  if (j.contains("duration")) l.duration = Num(j, "duration", 0, 0, kMaxLength, where);
  l.freq = Num(j, "freq", l.freq, 1, 20000, where);
  if (j.contains("note")) {
    if (!j["note"].is_string()) throw Error(where + "note must be a text");
    auto f = SoundRecipe::NoteFrequency(j["note"]);
    if (!f) throw Error(where + "'" + j["note"].get<std::string>() + "' is not a note name");
    l.freq = *f;
  }
  l.gate = Num(j, "gate", 1, 0.01f, 1, where);
  l.startBeat = Num(j, "startBeat", 0, 0, 1024, where);
  l.transpose = Num(j, "transpose", 0, -48, 48, where);
  l.strum = Num(j, "strum", 0, 0, 1, where);
  if (j.contains("env")) {
    const json& e = Obj(j, "env", where);
    std::string w = where + "env.";
    CheckKeys(e, {"attack", "decay", "sustain", "release"}, w);
    l.env.attack = Num(e, "attack", l.env.attack, 0, 10, w);
    l.env.decay = Num(e, "decay", l.env.decay, 0, 10, w);
    l.env.sustain = Num(e, "sustain", l.env.sustain, 0, 1, w);
    l.env.release = Num(e, "release", l.env.release, 0, 10, w);
  }
  if (j.contains("sweep")) {
    const json& s = Obj(j, "sweep", where);
    std::string w = where + "sweep.";
    CheckKeys(s, {"to", "ratio", "time", "curve"}, w);
    l.hasSweep = true;
    // Zero stands for absent, since a given value cannot be below the lower bound of its range. At
    // least one target is required; when both are there the renderer takes "to".
    l.sweepTo = Num(s, "to", 0, 1, 20000, w);
    l.sweepRatio = Num(s, "ratio", 0, 0.01f, 100, w);
    if (l.sweepTo == 0 && l.sweepRatio == 0) throw Error(w + "needs 'to' or 'ratio'");
    l.sweepTime = Num(s, "time", 0, 0, kMaxLength, w);
    if (s.contains("curve")) {
      if (s["curve"] == "linear") l.sweepExp = false;
      else if (s["curve"] != "exp") throw Error(w + "curve must be \"exp\" or \"linear\"");
    }
  }
  // An empty object still turns the effect on, at 5 Hz and a depth of 1 percent; without the key
  // the depth stays 0 and the renderer skips it.
  if (j.contains("vibrato")) {
    const json& v = Obj(j, "vibrato", where);
    l.vibratoRate = Num(v, "rate", 5, 0, 100, where + "vibrato.");
    l.vibratoDepth = Num(v, "depth", 0.01f, 0, 1, where + "vibrato.");
  }
  if (j.contains("tremolo")) {
    const json& v = Obj(j, "tremolo", where);
    l.tremoloRate = Num(v, "rate", 8, 0, 200, where + "tremolo.");
    l.tremoloDepth = Num(v, "depth", 0.5f, 0, 1, where + "tremolo.");
  }
  if (j.contains("fm")) {
    const json& v = Obj(j, "fm", where);
    l.fmRatio = Num(v, "ratio", 2, 0, 32, where + "fm.");
    l.fmIndex = Num(v, "index", 1, 0, 50, where + "fm.");
    l.fmDecay = Num(v, "decay", 0, 0, kMaxLength, where + "fm.");
  }
  if (j.contains("ring")) l.ringFreq = Num(Obj(j, "ring", where), "freq", 30, 0.1f, 20000, where + "ring.");
  l.duty = Num(j, "duty", 0.5f, 0.01f, 0.99f, where);
  if (j.contains("unison")) {
    const json& v = Obj(j, "unison", where);
    l.unisonVoices = static_cast<int>(Num(v, "voices", 2, 1, 8, where + "unison."));
    l.unisonDetune = Num(v, "detune", 10, 0, 100, where + "unison.");
  }
  if (j.contains("harmonics")) {
    if (!j["harmonics"].is_array() || j["harmonics"].empty() || j["harmonics"].size() > 32)
      throw Error(where + "harmonics must be a list of 1 to 32 numbers");
    for (auto& h : j["harmonics"]) {
      float f;
      if (!BoundedJson::ToFloat(h, &f) || std::fabs(f) > 100.0f) throw Error(where + "harmonics must be numbers from -100 to 100");
      l.harmonics.push_back(f);
    }
  }
  l.lowpass = Num(j, "lowpass", 0, 0, 24000, where);
  l.lowpassEnd = Num(j, "lowpassEnd", l.lowpass, 0, 24000, where);
  l.highpass = Num(j, "highpass", 0, 0, 24000, where);
  l.highpassEnd = Num(j, "highpassEnd", l.highpass, 0, 24000, where);
  if (j.contains("repeat")) {
    const json& v = Obj(j, "repeat", where);
    l.repeatCount = static_cast<int>(Num(v, "count", 1, 0, 64, where + "repeat."));
    l.repeatInterval = Num(v, "interval", 0.05f, 0.001f, 10, where + "repeat.");
    l.repeatDecay = Num(v, "decay", 0.7f, 0, 1, where + "repeat.");
  }
  if (j.contains("notes")) {
    // A note line takes its timing from beats and startBeat, so these two fields would have no
    // effect on it.
    if (j.contains("start") || j.contains("duration"))
      throw Error(where + "a layer has either notes or start/duration, not both");
    ParseNotes(j["notes"], l, where + "notes: ");
  }
  return l;
}

}  // namespace

// Accepts a capital letter A to G, an optional # or b, and one octave digit with an optional
// minus. Traced for "Bb2": B is 11, the flat makes it 10, the number is (2 + 1) * 12 + 10 = 46,
// and 440 * 2^((46 - 69) / 12) is about 116.5 Hz.
std::optional<float> SoundRecipe::NoteFrequency(const std::string& name) {
  if (name.size() < 2 || name.size() > 4) return std::nullopt;
  static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  char letter = name[0];
  if (letter < 'A' || letter > 'G') return std::nullopt;
  int semi = kSemis[letter - 'A'];
  size_t i = 1;
  if (name[i] == '#') {
    // May step past the octave's edge: "B#4" gives 12 and lands on 72, the same as "C5".
    ++semi;
    ++i;
  } else if (name[i] == 'b') {
    --semi;
    ++i;
  }
  if (i >= name.size()) return std::nullopt;
  int octave = 0;
  bool negative = false;
  if (name[i] == '-') {
    negative = true;
    ++i;
  }
  if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return std::nullopt;
  octave = (name[i] - '0') * (negative ? -1 : 1);
  int midi = (octave + 1) * 12 + semi;  // C4 = 60
  return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

SoundRecipe SoundRecipe::Parse(const json& j) {
  if (!j.is_object()) throw Error("a sound recipe must be a JSON object");
  CheckKeys(j, {"sampleRate", "channels", "length", "loop", "tempo", "beatsPerBar", "bars", "seed", "peak",
                "lowpass", "highpass", "echo", "layers", "comment"},
            "");
  SoundRecipe r;
  r.sampleRate = static_cast<int>(Num(j, "sampleRate", 44100, 8000, 96000, ""));
  int ch = static_cast<int>(Num(j, "channels", 1, 1, 2, ""));
  r.channels = ch;
  if (j.contains("length")) r.length = Num(j, "length", 0, 0.001f, kMaxLength, "");
  if (j.contains("loop")) {
    if (!j["loop"].is_boolean()) throw Error("loop must be true or false");
    r.loop = j["loop"];
  }
  r.tempo = Num(j, "tempo", 120, 20, 400, "");
  r.beatsPerBar = static_cast<int>(Num(j, "beatsPerBar", 4, 1, 16, ""));
  r.bars = static_cast<int>(Num(j, "bars", 0, 0, 256, ""));
  r.seed = static_cast<uint32_t>(Num(j, "seed", 1, 0, 4294967295.0f, ""));
  r.peak = Num(j, "peak", 0.8f, 0.01f, 0.99f, "");
  r.lowpass = Num(j, "lowpass", 0, 0, 24000, "");
  r.highpass = Num(j, "highpass", 0, 0, 24000, "");
  if (j.contains("echo")) {
    const json& e = Obj(j, "echo", "");
    CheckKeys(e, {"delay", "delayBeats", "feedback", "mix"}, "echo.");
    r.echoDelay = Num(e, "delay", 0.2f, 0.001f, 5, "echo.");
    // Beats win over seconds when both are given. The tempo must have been read by now: at 120 a
    // beat lasts 0.5 s, so delayBeats 0.5 gives 0.25 s.
    if (e.contains("delayBeats")) r.echoDelay = Num(e, "delayBeats", 1, 0.01f, 16, "echo.") * r.secondsPerBeat();
    // Staying below 1 makes each repeat quieter than the last, and the renderer's tail estimate
    // divides by the logarithm of this value, which would be 0 at 1.
    r.echoFeedback = Num(e, "feedback", 0.3f, 0, 0.95f, "echo.");
    r.echoMix = Num(e, "mix", 0.3f, 0, 1, "echo.");
  }
  if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty())
    throw Error("layers must be a list of at least one layer");
  if (j["layers"].size() > static_cast<size_t>(kMaxLayers)) throw Error("too many layers");
  for (size_t i = 0; i < j["layers"].size(); ++i)
    r.layers.push_back(ParseLayer(j["layers"][i], "layer " + std::to_string(i) + ": "));
  // A loop's end cannot be derived from its layers, because a layer without timing takes its
  // length from the loop.
  if (r.loop && !r.length && r.bars == 0) throw Error("a loop needs a length or bars");
  return r;
}

}  // namespace platform
