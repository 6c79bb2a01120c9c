// Renders sound recipes to WAV files so they can be listened to and checked.
//
//   render_sound RECIPE OUT.wav        one recipe (a .json file, or a name in content/sounds)
//   render_sound --all DIR             every recipe in content/sounds, to DIR/<Name>.wav
//
// Each rendered sound prints one JSON line of figures: length, peak, RMS, DC offset,
// clipped samples and, for loops, how big the jump at the seam is next to the sound's
// largest sample-to-sample step (a seam well below 1 is inaudible).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/assets/resources.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/sound_recipe.h"
#include "platform/audio/sound_synth.h"

namespace fs = std::filesystem;
using platform::AudioClip;

namespace {

// Low byte first, as WAV wants, whatever the host's byte order: 0x1234 goes out as 34 12.
void Put16(std::ofstream& out, uint16_t v) { out.put(static_cast<char>(v & 255)).put(static_cast<char>(v >> 8)); }
// The low half goes first, which keeps the whole number little-endian: 44100 (0xAC44) becomes 44
// AC 00 00.
void Put32(std::ofstream& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xffff));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

// The samples are converted before the header goes out, so both size fields are known up front and
// nothing has to be patched afterwards.
bool WriteWav(const AudioClip& clip, const fs::path& path) {
  std::ofstream out(path, std::ios::binary);
  if (!out) return false;
  auto pcm = clip.ToPcm16();
  uint32_t bytes = static_cast<uint32_t>(pcm.size() * 2);
  uint16_t ch = static_cast<uint16_t>(clip.channels());
  out.write("RIFF", 4);
  // The size leaves out "RIFF" and itself: 4 for "WAVE", 24 for the fmt chunk and 8 for the data
  // chunk's header make 36, plus the samples.
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, ch);
  Put32(out, static_cast<uint32_t>(clip.frequency()));
  // Bytes per second: 44100 Hz in stereo gives 44100 * 2 * 2 = 176400.
  Put32(out, static_cast<uint32_t>(clip.frequency()) * ch * 2);
  Put16(out, static_cast<uint16_t>(ch * 2));
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  for (int16_t s : pcm) Put16(out, static_cast<uint16_t>(s));
  return static_cast<bool>(out);
}

// Measures the clip's own samples, not the 16-bit ones in the file. Peak, RMS, clipping and the
// largest step pool the channels; DC offset is kept per channel.
nlohmann::json Stats(const AudioClip& clip, bool loop) {
  const auto& d = clip.data();
  const int ch = clip.channels();
  const int frames = clip.samples();
  double peak = 0, sumSq = 0, maxStep = 0, seam = 0;
  int clipped = 0;
  nlohmann::json dc = nlohmann::json::array();
  for (int c = 0; c < ch; ++c) {
    double sum = 0;
    for (int i = 0; i < frames; ++i) {
      // Channels are interleaved: in stereo, frame 3 of channel 1 is d[7].
      double v = d[i * ch + c];
      sum += v;
      sumSq += v * v;
      peak = std::max(peak, std::fabs(v));
      if (std::fabs(v) >= 0.999) ++clipped;
      if (i > 0) maxStep = std::max(maxStep, std::fabs(v - d[(i - 1) * ch + c]));
    }
    dc.push_back(frames ? sum / frames : 0.0);
    // The jump a loop makes from its last frame back to its first; the worst channel counts.
    if (frames > 1) seam = std::max(seam, static_cast<double>(std::fabs(d[c] - d[(frames - 1) * ch + c])));
  }
  nlohmann::json j = {{"name", clip.name},
                      {"seconds", clip.length()},
                      {"channels", ch},
                      {"peak", peak},
                      {"rms", d.empty() ? 0.0 : std::sqrt(sumSq / d.size())},
                      {"dc", dc},
                      {"clipped", clipped}};
  // A constant or silent clip has no steps, so it reports 0 rather than dividing by zero. A seam
  // of 0.02 against a step of 0.1 gives 0.2.
  if (loop) j["seamVsMaxStep"] = maxStep > 0 ? seam / maxStep : 0.0;
  return j;
}

// Exceptions end here as a message and a 1, so one bad recipe doesn't stop an --all run.
int Render(const fs::path& recipePath, const fs::path& out) {
  std::ifstream in(recipePath);
  if (!in) {
    std::cerr << "render_sound: cannot read " << recipePath << "\n";
    return 1;
  }
  try {
    auto json = nlohmann::json::parse(in);
    auto recipe = platform::SoundRecipe::Parse(json);
    auto clip = platform::SoundSynth::Render(recipe, recipePath.stem().string());
    if (!WriteWav(*clip, out)) {
      std::cerr << "render_sound: cannot write " << out << "\n";
      return 1;
    }
    std::cout << Stats(*clip, recipe.loop).dump() << "\n";
    return 0;
  } catch (const std::exception& e) {
    std::cerr << "render_sound: " << recipePath.string() << ": " << e.what() << "\n";
    return 1;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--all") {
    fs::path dir = argv[2];
    std::error_code ec;
    // With ec this doesn't throw; a directory that can't be made shows up as a failed write in
    // Render.
    fs::create_directories(dir, ec);
    int failures = 0;
    for (auto& rel : platform::Resources::List("sounds", ".json")) {
      fs::path p = platform::Resources::PathOf(rel);
      failures += Render(p, dir / (p.stem().string() + ".wav")) != 0;
    }
    return failures ? 1 : 0;
  }
  if (argc != 3 || std::string(argv[1]).starts_with("-")) {
    std::cerr << "usage: render_sound RECIPE OUT.wav | render_sound --all DIR\n";
    return 2;
  }
  fs::path recipe = argv[1];
  // An existing path wins over a recipe name; otherwise "horn" is looked up as sounds/horn.json.
  if (!fs::exists(recipe)) recipe = platform::Resources::PathOf("sounds/" + recipe.string() + ".json");
  return Render(recipe, argv[2]);
}
