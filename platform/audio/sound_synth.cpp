/*
 * Renders a SoundRecipe to samples. The layers are flattened into single-pitch events; each is
 * synthesised and filtered on its own, then panned and added into one interleaved buffer, which
 * goes through the mix filters, echo, DC removal, an end fade for one-shots and peak scaling. In a
 * loop, whatever runs past the end wraps to the start. The frame count comes from one function, so
 * a clip announced before rendering gets the length its samples will have.
 */
#include "platform/audio/sound_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace platform {
namespace {

using Layer = SoundRecipe::Layer;
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;

struct Event {
  int layer = 0;
  float start = 0, hold = 0, freq = 440, velocity = 1;
  uint32_t seed = 0;
  bool wholeLoop = false;  // spans the loop: free-running, no envelope, filters run round
};

// Spreads two numbers over all bits, so neighbouring layers and events get unrelated seeds. The
// final | 1 keeps the result from being 0, a state the shift-and-xor generator in Noise would
// never leave.
uint32_t Mix(uint32_t a, uint32_t b) {
  uint64_t z = (static_cast<uint64_t>(a) << 32 | b) + 0x9E3779B97F4A7C15ull;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<uint32_t>(z) | 1u;
}

struct Noise {
  uint32_t s;
  float Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return static_cast<float>(s) / 2147483648.0f - 1.0f;
  }
};

// Rounds off the jump of a saw or square to reduce aliasing. t is the phase in 0..1 and dt its
// step per sample; the result is non-zero only within one step of the wrap, nearing 1 just before
// it and -1 at it. For a saw at p = 0 that makes -1 - (-1) = 0, the middle of the jump.
float PolyBlep(float t, float dt) {
  if (dt <= 0) return 0;
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

float Wrap(float p) { return p - std::floor(p); }

float DefaultHold(const Layer& l) { return std::max(0.01f, l.env.attack + l.env.decay); }

float Release(const Layer& l, const Event& e) { return e.wholeLoop ? 0.0f : l.env.release; }

// Counts the repeats until they fall to 1 percent: feedback 0.3 needs 3.8, rounded up to 4, which
// at a delay of 0.2 s adds 0.8 s. The tail is capped at 4 s.
float EchoTail(const SoundRecipe& r) {
  if (r.echoMix <= 0) return 0;
  int n = r.echoFeedback > 0 ? static_cast<int>(std::ceil(std::log(0.01) / std::log(r.echoFeedback))) : 1;
  return std::min(4.0f, r.echoDelay * std::max(1, n));
}

float LoopLength(const SoundRecipe& r) {
  if (r.length) return *r.length;
  return r.bars * r.beatsPerBar * r.secondsPerBeat();
}

// First builds a layer's base events, then copies each one for its repeats. With a repeat count of
// 2, interval 0.05 and decay 0.7, an event at 0 s becomes three at 0, 0.05 and 0.1 s with
// velocities 1, 0.7 and 0.49.
std::vector<Event> CollectEvents(const SoundRecipe& r) {
  std::vector<Event> events;
  float spb = r.secondsPerBeat();
  float loopLen = r.loop ? LoopLength(r) : 0;
  for (size_t li = 0; li < r.layers.size(); ++li) {
    const Layer& l = r.layers[li];
    std::vector<Event> base;
    if (l.hasNotes) {
      for (auto& n : l.notes)
        for (size_t k = 0; k < n.freqs.size(); ++k) {
          Event e;
          e.start = n.startBeat * spb + static_cast<float>(k) * l.strum;
          e.hold = n.beats * spb * l.gate;
          e.freq = n.freqs[k];
          e.velocity = n.velocity;
          base.push_back(e);
        }
    } else {
      Event e;
      e.start = l.start.value_or(0);
      if (r.loop && !l.start && !l.duration) {
        e.hold = loopLen;
        e.wholeLoop = true;
      } else {
        e.hold = l.duration.value_or(DefaultHold(l));
        // A timed event that starts at 0 and reaches the loop's end counts as spanning it too, and
        // is then trimmed to the loop so that it does not overlap itself.
        e.wholeLoop = r.loop && e.start == 0 && e.hold >= loopLen;
        if (e.wholeLoop) e.hold = loopLen;
      }
      e.freq = l.freq;
      base.push_back(e);
    }
    for (auto& e : base) {
      for (int rep = 0; rep <= (e.wholeLoop ? 0 : l.repeatCount); ++rep) {
        Event x = e;
        x.layer = static_cast<int>(li);
        x.start += rep * l.repeatInterval;
        x.velocity *= std::pow(l.repeatDecay, static_cast<float>(rep));
        // The running event index gives each noise hit its own sound, yet the same one on every
        // render. Inserting or reordering events changes the seeds of those after them.
        x.seed = Mix(r.seed, Mix(static_cast<uint32_t>(li), static_cast<uint32_t>(events.size())));
        events.push_back(x);
      }
    }
  }
  return events;
}

// Rates that run free over a whole loop must fit it a whole number of times.
float Snap(float rate, float loopLen) {
  // A rate of 0 means off and must stay 0; other rates get at least one cycle. In a 2 s loop 440.3
  // Hz makes 880.6 cycles, rounded to 881, giving 440.5 Hz.
  if (loopLen <= 0 || rate <= 0) return rate;
  return std::max(1.0f, std::round(rate * loopLen)) / loopLen;
}

float EnvelopeAt(const SoundRecipe::Envelope& env, float t, float hold, float release) {
  auto gateLevel = [&](float u) {
    if (env.attack > 0 && u < env.attack) return u / env.attack;
    u -= env.attack;
    if (env.decay > 0 && u < env.decay) {
      float x = 1 - u / env.decay;
      return env.sustain + (1 - env.sustain) * x * x * x;
    }
    return env.decay > 0 ? env.sustain : 1.0f;
  };
  if (t < hold) return gateLevel(t);
  if (release <= 0) return 0;
  float x = 1 - (t - hold) / release;
  if (x <= 0) return 0;
  return gateLevel(hold) * x * x * x;
}

struct OnePole {
  float y = 0;
  float Low(float x, float a) { return y += a * (x - y); }
  float High(float x, float a) { return x - Low(x, a); }
};

float Coefficient(float cutoff, float sr) { return 1.0f - std::exp(-kTwoPi * cutoff / sr); }

// How many samples go by between two questions whether the render is still wanted.
constexpr int kCancelCheck = 8192;

// The event's dry signal (oscillators, modulation, envelope), before its filters. Cut short
// (and then of no use) when the render is cancelled.
std::vector<float> RenderEvent(const SoundRecipe& r, const Event& e, float loopLen, const SoundSynth::Cancelled& cancelled) {
  const Layer& l = r.layers[e.layer];
  const float sr = static_cast<float>(r.sampleRate);
  const float rel = Release(l, e);
  const int n = std::max(1, static_cast<int>(std::ceil((e.hold + rel) * sr)));
  std::vector<float> out(n);
  const float snapLen = e.wholeLoop ? loopLen : 0;
  const float baseFreq = e.wholeLoop ? Snap(e.freq, snapLen) : e.freq;
  const float vibRate = e.wholeLoop ? Snap(l.vibratoRate, snapLen) : l.vibratoRate;
  const float tremRate = e.wholeLoop ? Snap(l.tremoloRate, snapLen) : l.tremoloRate;
  const float ringFreq = e.wholeLoop ? Snap(l.ringFreq, snapLen) : l.ringFreq;
  const float modFreqWhole = e.wholeLoop ? Snap(l.fmRatio * baseFreq, snapLen) : 0;
  float sweepTarget = l.sweepTo > 0 ? l.sweepTo : baseFreq * l.sweepRatio;
  float sweepTime = l.sweepTime > 0 ? l.sweepTime : (e.hold + rel);

  Noise noise{e.seed};
  const int voices = l.wave == SoundRecipe::Wave::Noise ? 1 : l.unisonVoices;
  std::vector<float> phase(voices), detune(voices, 1.0f);
  for (int v = 0; v < voices; ++v) {
    phase[v] = voices > 1 ? Wrap(noise.Next() * 0.5f + 0.5f) : 0.0f;
    if (voices > 1) {
      // Spreads the voices evenly around the centre: two voices at 10 cents get -5 and +5.
      float cents = l.unisonDetune * (static_cast<float>(v) / (voices - 1) - 0.5f);
      detune[v] = e.wholeLoop ? Snap(baseFreq * std::pow(2.0f, cents / 1200.0f), snapLen) / baseFreq
                              : std::pow(2.0f, cents / 1200.0f);
    }
  }
  float harmSum = 0;
  for (float h : l.harmonics) harmSum += std::fabs(h);
  float modPhase = 0;
  const float voiceNorm = 1.0f / std::sqrt(static_cast<float>(voices));

  for (int i = 0; i < n; ++i) {
    if (i % kCancelCheck == kCancelCheck - 1 && cancelled && cancelled()) break;
    float t = i / sr;
    float f = baseFreq;
    if (l.hasSweep && !e.wholeLoop) {
      float x = std::min(t / sweepTime, 1.0f);
      f = l.sweepExp ? baseFreq * std::pow(sweepTarget / baseFreq, x) : baseFreq + (sweepTarget - baseFreq) * x;
    }
    if (l.vibratoDepth > 0) f *= 1.0f + l.vibratoDepth * std::sin(kTwoPi * vibRate * t);
    float pm = 0;
    if (l.fmIndex > 0 && l.fmRatio > 0) {
      float index = l.fmIndex;
      if (l.fmDecay > 0) {
        float x = std::max(0.0f, 1 - t / l.fmDecay);
        index *= x * x;
      }
      // The index is in radians while phases here are in cycles, hence the division. The
      // modulator's phase is accumulated rather than computed from t, since f may change from
      // sample to sample.
      pm = index * std::sin(kTwoPi * modPhase) / kTwoPi;
      modPhase = Wrap(modPhase + (e.wholeLoop ? modFreqWhole : l.fmRatio * f) / sr);
    }
    float s = 0;
    if (l.wave == SoundRecipe::Wave::Noise) {
      s = noise.Next();
    } else {
      for (int v = 0; v < voices; ++v) {
        float dt = f * detune[v] / sr;
        float p = Wrap(phase[v] + pm);
        float w = 0;
        switch (l.wave) {
          case SoundRecipe::Wave::Sine:
            if (harmSum > 0) {
              // Partials at or above half the sample rate are skipped, as they would fold back:
              // for 5000 Hz at 44100 the fifth, 25000 Hz, is dropped. harmSum still counts them,
              // so the scale stays the same during a sweep.
              for (size_t k = 0; k < l.harmonics.size(); ++k)
                if (dt * (k + 1) < 0.5f) w += l.harmonics[k] * std::sin(kTwoPi * (k + 1) * p);
              w /= harmSum;
            } else {
              w = std::sin(kTwoPi * p);
            }
            break;
          case SoundRecipe::Wave::Saw: w = 2 * p - 1 - PolyBlep(p, dt); break;
          case SoundRecipe::Wave::Square:
            w = (p < l.duty ? 1.0f : -1.0f) + PolyBlep(p, dt) - PolyBlep(Wrap(p + 1 - l.duty), dt);
            w -= 2 * l.duty - 1;  // keep a narrow pulse free of DC
            break;
          case SoundRecipe::Wave::Triangle: w = 1 - 4 * std::fabs(p - 0.5f); break;
          case SoundRecipe::Wave::Noise: break;
        }
        s += w;
        phase[v] = Wrap(phase[v] + dt);
      }
      s *= voiceNorm;
    }
    if (l.tremoloDepth > 0) s *= 1 - l.tremoloDepth * (0.5f - 0.5f * std::cos(kTwoPi * tremRate * t));
    if (ringFreq > 0) s *= std::sin(kTwoPi * ringFreq * t);
    float env = e.wholeLoop ? 1.0f : EnvelopeAt(l.env, t, e.hold, rel);
    out[i] = s * env * l.gain * e.velocity;
  }
  return out;
}

// Moves the cutoffs along the event while filtering it in place. A circular event gets a first
// pass whose output is thrown away, so that the filter starts the second with the state the end
// leaves behind.
void FilterEvent(const SoundRecipe& r, const Layer& l, std::vector<float>& x, bool circular) {
  if (l.lowpass <= 0 && l.highpass <= 0) return;
  const float sr = static_cast<float>(r.sampleRate);
  const float nyquist = sr * 0.45f;
  const int n = static_cast<int>(x.size());
  OnePole lp, hp;
  auto cutoffAt = [n](float a, float b, int i) {
    if (a == b || n <= 1) return a;
    float aa = std::max(a, 1.0f), bb = std::max(b, 1.0f);
    return aa * std::pow(bb / aa, static_cast<float>(i) / (n - 1));
  };
  for (int pass = circular ? 0 : 1; pass < 2; ++pass) {
    float aLow = 1, aHigh = 0;
    for (int i = 0; i < n; ++i) {
      if ((i & 31) == 0) {  // coefficients change slowly; no need to redo them every sample
        if (l.lowpass > 0) aLow = Coefficient(std::min(cutoffAt(l.lowpass, l.lowpassEnd, i), nyquist), sr);
        if (l.highpass > 0) aHigh = Coefficient(std::min(cutoffAt(l.highpass, l.highpassEnd, i), nyquist), sr);
      }
      float v = x[i];
      if (l.lowpass > 0) v = lp.Low(v, aLow);
      if (l.highpass > 0) v = hp.High(v, aHigh);
      if (pass == 1) x[i] = v;
    }
  }
}

// One channel of the mix through a fixed filter; loops go round twice so the seam is settled.
void FilterChannel(std::vector<float>& buf, int channels, int ch, float a, bool high, bool circular) {
  int frames = static_cast<int>(buf.size()) / channels;
  OnePole f;
  for (int pass = circular ? 0 : 1; pass < 2; ++pass)
    for (int i = 0; i < frames; ++i) {
      float& s = buf[i * channels + ch];
      float v = high ? f.High(s, a) : f.Low(s, a);
      if (pass == 1) s = v;
    }
}

// Builds the repeats in wet from the dry sample d frames back plus feedback times the wet one
// there: a click of 1 with feedback 0.3 returns as 1, 0.3, 0.09 before the mix level is applied. A
// loop's first lap leaves its tail in wet, which the second picks up across the seam.
void Echo(const SoundRecipe& r, std::vector<float>& buf, bool circular) {
  const int ch = r.channels;
  const int frames = static_cast<int>(buf.size()) / ch;
  const int d = std::max(1, static_cast<int>(std::lround(r.echoDelay * r.sampleRate)));
  std::vector<float> wet(buf.size(), 0.0f);
  for (int lap = circular ? 0 : 1; lap < 2; ++lap)
    for (int i = 0; i < frames; ++i) {
      int j = i - d;
      if (j < 0) {
        if (!circular) continue;
        j = ((j % frames) + frames) % frames;
      }
      for (int c = 0; c < ch; ++c) wet[i * ch + c] = buf[j * ch + c] + r.echoFeedback * wet[j * ch + c];
    }
  for (size_t i = 0; i < buf.size(); ++i) buf[i] += r.echoMix * wet[i];
}

}  // namespace

// A loop or a given length is taken as it is, without extra room for tails. Otherwise bars act as
// a minimum, and the echo tail is added before the cap of 60 s.
float SoundSynth::Length(const SoundRecipe& r) {
  if (r.loop || r.length) return LoopLength(r);
  float end = 0;
  for (auto& e : CollectEvents(r)) end = std::max(end, e.start + e.hold + Release(r.layers[e.layer], e));
  if (r.bars > 0) end = std::max(end, LoopLength(r));
  return std::min(60.0f, end + EchoTail(r));
}

int SoundSynth::Frames(const SoundRecipe& r) { return std::max(1, static_cast<int>(std::lround(Length(r) * r.sampleRate))); }

namespace {

// The clip's interleaved samples; empty when the render was cancelled.
std::vector<float> Samples(const SoundRecipe& r, const SoundSynth::Cancelled& cancelled) {
  const int ch = r.channels;
  const int frames = SoundSynth::Frames(r);
  std::vector<float> buf(static_cast<size_t>(frames) * ch, 0.0f);
  // Taken from the rounded frame count, not the nominal length, so snapped cycles fit the buffer
  // that is really looped.
  const float loopLen = r.loop ? static_cast<float>(frames) / r.sampleRate : 0;

  for (const Event& e : CollectEvents(r)) {
    const Layer& l = r.layers[e.layer];
    std::vector<float> x = RenderEvent(r, e, loopLen, cancelled);
    if (cancelled && cancelled()) return {};
    FilterEvent(r, l, x, e.wholeLoop);
    float gl = 1, gr = 1;
    if (ch == 2) {  // equal power, unity in the middle
      // Pan -1..1 maps to an angle of 0..90 degrees: at 0 both gains are 0.707 * 1.414 = 1, at 1
      // the left is 0 and the right 1.414.
      float a = (l.pan + 1) * std::numbers::pi_v<float> / 4;
      gl = std::cos(a) * std::numbers::sqrt2_v<float>;
      gr = std::sin(a) * std::numbers::sqrt2_v<float>;
    }
    long start = std::lround(e.start * r.sampleRate);
    for (size_t i = 0; i < x.size(); ++i) {
      long at = start + static_cast<long>(i);
      if (r.loop)
        at %= frames;
      else if (at >= frames)
        break;
      if (ch == 1) {
        buf[at] += x[i];
      } else {
        buf[at * 2] += x[i] * gl;
        buf[at * 2 + 1] += x[i] * gr;
      }
    }
  }

  const float sr = static_cast<float>(r.sampleRate);
  for (int c = 0; c < ch; ++c) {
    if (r.lowpass > 0) FilterChannel(buf, ch, c, Coefficient(std::min(r.lowpass, sr * 0.45f), sr), false, r.loop);
    if (r.highpass > 0) FilterChannel(buf, ch, c, Coefficient(std::min(r.highpass, sr * 0.45f), sr), true, r.loop);
  }
  if (r.echoMix > 0) Echo(r, buf, r.loop);

  // No DC: a loop loses its mean (which keeps the seam), a one-shot goes through 10 Hz.
  for (int c = 0; c < ch; ++c) {
    if (r.loop) {
      double mean = 0;
      for (int i = 0; i < frames; ++i) mean += buf[i * ch + c];
      mean /= frames;
      for (int i = 0; i < frames; ++i) buf[i * ch + c] -= static_cast<float>(mean);
    } else {
      FilterChannel(buf, ch, c, Coefficient(10, sr), true, false);
    }
  }
  if (!r.loop) {  // a one-shot always ends at rest, even when cut short
    // About 3 ms, 132 frames at 44100, counted back from the end so that the last frame is
    // multiplied by 0.
    int fade = std::min(frames, static_cast<int>(0.003f * sr));
    for (int i = 0; i < fade; ++i)
      for (int c = 0; c < ch; ++c) buf[(frames - 1 - i) * ch + c] *= static_cast<float>(i) / fade;
  }
  float peak = 0;
  for (float s : buf) peak = std::max(peak, std::fabs(s));
  // Scaling comes last because the fade and the DC removal can both change the peak. A silent
  // buffer is left alone, which avoids dividing by 0.
  if (peak > 0) {
    float k = r.peak / peak;
    for (float& s : buf) s *= k;
  }
  return buf;
}

}  // namespace

std::shared_ptr<AudioClip> SoundSynth::Render(const SoundRecipe& r, const std::string& name, const Cancelled& cancelled) {
  std::vector<float> samples = Samples(r, cancelled);
  if (samples.empty()) return nullptr;
  return AudioClip::Create(name, r.channels, r.sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> SoundSynth::RenderLater(const SoundRecipe& r, const std::string& name) {
  // The recipe is copied into the callback, so r need not outlive this call. The frame count is
  // worked out now and the samples later, with an empty Cancelled, so that render runs to its end.
  return AudioClip::Deferred(name, r.channels, r.sampleRate, Frames(r), [r] { return Samples(r, {}); });
}

}  // namespace platform
