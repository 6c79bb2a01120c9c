/*
 * Plays clips on a fixed set of slots, each backed by an OpenAL source or, on the null device, by
 * a simulated play head. Open fills the slots, StartVoice claims one and returns an index plus
 * generation, and later calls check that pair through Valid before touching the slot. Update runs
 * once a frame to move the null play heads and hand finished slots to Release. Clips are uploaded
 * on first play into a buffer map that ForgetClip prunes when a clip dies. The shared state has no
 * lock, so calls must not overlap across threads.
 */
#include "platform/audio/audio_device.h"

#include <cstdlib>
#include <filesystem>

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_clip_loader.h"
#include "platform/core/debug.h"
#include "platform/core/engine.h"
#include "platform/core/time.h"

namespace platform {
namespace {

// OpenAL Soft gives 256 sources by default; the game never needs that many at once and
// the mixer's cost grows with every live one.
constexpr int kPoolSize = 64;

// A source of 0 marks a null slot, and the voice code branches on it rather than on the backend.
// generation starts at 1 so a default Voice, whose generation is 0, cannot match, and clip keeps
// the sound alive while it plays.
struct Slot {
  ALuint source = 0;  // 0 on the null device
  uint32_t generation = 1;
  bool inUse = false;
  bool paused = false;
  bool loop = false;
  float gain = 1, pitch = 1;
  double position = 0;  // null device play head, seconds
  uint64_t startOrder = 0;
  std::shared_ptr<const AudioClip> clip;
};

struct DeviceState {
  AudioDevice::Backend backend = AudioDevice::Backend::None;
  std::string name;
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  std::vector<Slot> slots;
  int limit = 0;
  // Keyed by raw address, so an entry must go when its clip dies; otherwise a new clip at the same
  // address would play the old sound.
  std::unordered_map<const AudioClip*, ALuint> buffers;
  int hook = 0;
  uint64_t starts = 0;
  bool warnedFull = false;
  // Not reset by Close, and applied to the listener again when OpenAL opens.
  float master = 1;
};

// Never destroyed: clips held in static caches may die after everything else at exit.
DeviceState& S() {
  static DeviceState* s = new DeviceState;
  return *s;
}

// Release bumps the generation, so a handle {3, 7} stops matching once slot 3 has moved on to
// generation 8, even if another sound now plays there.
bool Valid(AudioDevice::Voice v) {
  auto& s = S();
  return v.index >= 0 && v.index < static_cast<int>(s.slots.size()) && s.slots[v.index].inUse &&
         s.slots[v.index].generation == v.generation;
}

float ClampPitch(float p) {
  if (!std::isfinite(p)) return 1.0f;
  return std::clamp(p, AudioDevice::kMinPitch, AudioDevice::kMaxPitch);
}
// NaN and infinity become silence; there is no upper limit, so a gain above 1 passes through.
float ClampGain(float g) { return std::isfinite(g) ? std::max(0.0f, g) : 0.0f; }

ALuint BufferFor(const AudioClip& clip) {
  auto& s = S();
  if (auto it = s.buffers.find(&clip); it != s.buffers.end()) return it->second;
  alGetError();
  ALuint buf = 0;
  alGenBuffers(1, &buf);
  if (alGetError() != AL_NO_ERROR) return 0;
  // Converting renders a deferred clip on this thread if nothing has asked for its samples yet.
  auto pcm = clip.ToPcm16();
  alBufferData(buf, clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.frequency());
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buf);
    Debug::LogWarning("Audio: could not upload clip " + clip.name);
    return 0;
  }
  s.buffers[&clip] = buf;
  clip.uploaded = true;
  return buf;
}

void Release(Slot& slot) {
  // Detaching comes first because OpenAL refuses to delete a buffer that a source still holds, and
  // dropping the clip can reach ForgetClip through its destructor.
  if (slot.source) {
    alSourceStop(slot.source);
    alSourcei(slot.source, AL_BUFFER, 0);
  }
  slot.inUse = false;
  slot.paused = false;
  ++slot.generation;
  // A voice is free again, so the next time the pool fills with loops it warns once more.
  S().warnedFull = false;
  // Last: dropping the clip may free it, which frees its buffer (now detached).
  auto clip = std::move(slot.clip);
  slot.clip.reset();
}

// OpenAL reports its own state, while a null slot compares its play head with the clip length: a
// 0.5 s clip at 0.48 s is playing, at 0.5 s it has ended. A null loop does not end by itself.
bool SlotPlaying(const Slot& slot) {
  if (!slot.inUse || slot.paused) return false;
  if (!slot.source) {
    if (slot.loop) return true;
    return slot.clip && slot.position < slot.clip->length();
  }
  ALint state = 0;
  alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void InstallHook() {
  auto& s = S();
  if (s.hook) return;
  // Engine::Reset keeps hooks, so one registration serves the whole process.
  s.hook = Engine::AddHook(Engine::Hook::PreFrame, [] { AudioDevice::Update(Time::unscaledDeltaTime()); });
}

void MakeNullSlots() {
  auto& s = S();
  s.slots.assign(kPoolSize, Slot{});
}

// On failure this puts the device and context back to null and explains in why, so Open can fall
// back to null slots.
bool OpenOpenAL(const std::string& outputName, std::string& why) {
  auto& s = S();
  s.device = alcOpenDevice(outputName.empty() ? nullptr : outputName.c_str());
  if (!s.device) {
    why = outputName.empty() ? "no OpenAL output device" : "no OpenAL output named \"" + outputName + "\"";
    return false;
  }
  s.context = alcCreateContext(s.device, nullptr);
  if (!s.context || !alcMakeContextCurrent(s.context)) {
    why = "could not create an OpenAL context";
    if (s.context) alcDestroyContext(s.context);
    alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    return false;
  }
  alGetError();
  s.slots.clear();
  for (int i = 0; i < kPoolSize; ++i) {
    ALuint src = 0;
    alGenSources(1, &src);
    // A driver may grant fewer sources than asked; if the 33rd fails, the pool simply has 32
    // voices.
    if (alGetError() != AL_NO_ERROR) break;
    // Flat 2D sound: no distance attenuation, no panning by position.
    alSourcei(src, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(src, AL_POSITION, 0, 0, 0);
    alSourcef(src, AL_ROLLOFF_FACTOR, 0);
    Slot slot;
    slot.source = src;
    s.slots.push_back(std::move(slot));
  }
  if (s.slots.empty()) {
    why = "the OpenAL device gave no sources";
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
    alcCloseDevice(s.device);
    s.context = nullptr;
    s.device = nullptr;
    return false;
  }
  const ALCchar* name = alcGetString(s.device, ALC_DEVICE_SPECIFIER);
  s.name = name ? name : "OpenAL";
  alListenerf(AL_GAIN, s.master);
  return true;
}

}  // namespace

namespace {
// Without a sound card or a sound server, OpenAL's ALSA backend fills stderr with library
// errors before it gives up; look for an output first.
bool SoundOutputPresent() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (std::getenv("ALSOFT_DRIVERS") || std::getenv("PULSE_SERVER")) return true;  // chosen explicitly
  if (const char* rt = std::getenv("XDG_RUNTIME_DIR"); rt && *rt) {
    if (fs::exists(fs::path(rt) / "pulse" / "native", ec) || fs::exists(fs::path(rt) / "pipewire-0", ec))
      return true;
  }
  // ALSA gives PCM nodes names such as pcmC0D0p; an absent or unreadable directory sets ec and
  // yields no entries instead of throwing.
  for (auto& e : fs::directory_iterator("/dev/snd", ec))
    if (e.path().filename().string().rfind("pcmC", 0) == 0) return true;
  return false;
}
}  // namespace

AudioDevice::Backend AudioDevice::Open(Backend wanted, const std::string& outputName) {
  auto& s = S();
  RegisterAudioClipLoader();
  if (s.backend != Backend::None) return s.backend;
  InstallHook();
  if (wanted == Backend::Null) {
    MakeNullSlots();
    s.backend = Backend::Null;
    s.name = "null";
    RenderAudioClipsOnDemand(true);
    Debug::Log("Audio: headless, using the null audio device (no sound)");
    return s.backend;
  }
  std::string why = "no sound card or sound server found";
  if (SoundOutputPresent() && OpenOpenAL(outputName, why)) {
    s.backend = Backend::OpenAL;
    RenderAudioClipsOnDemand(false);  // what is heard is rendered ahead, on the loaders' workers
    Debug::Log("Audio: OpenAL device \"" + s.name + "\" with " + std::to_string(s.slots.size()) + " voices");
    return s.backend;
  }
  MakeNullSlots();
  s.backend = Backend::Null;
  s.name = "null";
  RenderAudioClipsOnDemand(true);
  Debug::LogWarning("Audio: " + why + "; using the null audio device (no sound)");
  return s.backend;
}

void AudioDevice::Close() {
  auto& s = S();
  // Teardown runs from users to owners: voices let go of clips and buffers, then sources, buffers,
  // context and device go.
  for (auto& slot : s.slots)
    if (slot.inUse) Release(slot);
  for (auto& slot : s.slots)
    if (slot.source) alDeleteSources(1, &slot.source);
  s.slots.clear();
  // Clips that outlive the device keep uploaded set; with the map emptied, their later ForgetClip
  // finds nothing to delete.
  auto buffers = std::move(s.buffers);
  s.buffers.clear();
  if (s.backend == Backend::OpenAL)
    for (auto& [clip, buf] : buffers) alDeleteBuffers(1, &buf);
  if (s.context) {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(s.context);
  }
  if (s.device) alcCloseDevice(s.device);
  s.context = nullptr;
  s.device = nullptr;
  s.backend = Backend::None;
  RenderAudioClipsOnDemand(false);
  s.name.clear();
  s.limit = 0;
  s.warnedFull = false;
}

AudioDevice::Backend AudioDevice::backend() { return S().backend; }
const std::string& AudioDevice::deviceName() { return S().name; }

void AudioDevice::SetMasterVolume(float volume) {
  auto& s = S();
  s.master = std::clamp(std::isfinite(volume) ? volume : 1.0f, 0.0f, 1.0f);
  if (s.backend == Backend::OpenAL) alListenerf(AL_GAIN, s.master);
}
float AudioDevice::masterVolume() { return S().master; }

AudioDevice::Voice AudioDevice::StartVoice(std::shared_ptr<const AudioClip> clip, float gain, float pitch,
                                           bool loop, float offsetSeconds) {
  if (!clip || clip->samples() == 0) return {};
  auto& s = S();
  if (s.backend == Backend::None) {
    InstallHook();
    MakeNullSlots();
    s.backend = Backend::Null;
    s.name = "null";
    Debug::Log("Audio: no device was opened; using the null audio device (no sound)");
  }
  int usable = static_cast<int>(s.slots.size());
  // The limit cuts by index: with 64 slots and a limit of 4, new sounds use slots 0 to 3, and a
  // sound already on slot 10 plays on.
  if (s.limit > 0) usable = std::min(usable, s.limit);
  int pick = -1;
  for (int i = 0; i < usable; ++i)
    if (!s.slots[i].inUse) {
      pick = i;
      break;
    }
  if (pick < 0) {
    // Full: cut off the oldest sound that would end anyway.
    for (int i = 0; i < usable; ++i)
      if (!s.slots[i].loop && (pick < 0 || s.slots[i].startOrder < s.slots[pick].startOrder)) pick = i;
    if (pick < 0) {
      if (!s.warnedFull) Debug::LogWarning("Audio: all " + std::to_string(usable) + " voices loop; sound " + clip->name + " dropped");
      s.warnedFull = true;
      return {};
    }
    Release(s.slots[pick]);
  }
  Slot& slot = s.slots[pick];
  slot.inUse = true;
  slot.paused = false;
  slot.loop = loop;
  slot.gain = ClampGain(gain);
  slot.pitch = ClampPitch(pitch);
  slot.startOrder = ++s.starts;
  float len = clip->length();
  // Offsets are held within the clip: 5 s into a 2 s clip becomes 2 s, -1 becomes 0, and NaN or
  // infinity becomes 0.
  double offset = std::isfinite(offsetSeconds) ? std::clamp<double>(offsetSeconds, 0.0, len) : 0.0;
  slot.position = offset;
  slot.clip = std::move(clip);
  if (slot.source) {
    ALuint buf = BufferFor(*slot.clip);
    if (!buf) {
      Release(slot);
      return {};
    }
    // The buffer goes on first because the offset refers to it, and an offset set before play is
    // where playback starts.
    alSourcei(slot.source, AL_BUFFER, static_cast<ALint>(buf));
    alSourcei(slot.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(slot.source, AL_GAIN, slot.gain);
    alSourcef(slot.source, AL_PITCH, slot.pitch);
    alSourcef(slot.source, AL_SEC_OFFSET, static_cast<float>(offset));
    alSourcePlay(slot.source);
  }
  return Voice{pick, slot.generation};
}

void AudioDevice::StopVoice(Voice v) {
  if (Valid(v)) Release(S().slots[v.index]);
}

void AudioDevice::PauseVoice(Voice v, bool paused) {
  if (!Valid(v)) return;
  Slot& slot = S().slots[v.index];
  // Calling alSourcePlay on a source that is already playing restarts it from the beginning, so an
  // unchanged state must return here.
  if (slot.paused == paused) return;
  slot.paused = paused;
  if (slot.source) {
    if (paused)
      alSourcePause(slot.source);
    else
      alSourcePlay(slot.source);
  }
}

void AudioDevice::SetVoiceGain(Voice v, float gain) {
  if (!Valid(v)) return;
  Slot& slot = S().slots[v.index];
  slot.gain = ClampGain(gain);
  if (slot.source) alSourcef(slot.source, AL_GAIN, slot.gain);
}

void AudioDevice::SetVoicePitch(Voice v, float pitch) {
  if (!Valid(v)) return;
  Slot& slot = S().slots[v.index];
  slot.pitch = ClampPitch(pitch);
  if (slot.source) alSourcef(slot.source, AL_PITCH, slot.pitch);
}

void AudioDevice::SetVoiceLoop(Voice v, bool loop) {
  if (!Valid(v)) return;
  Slot& slot = S().slots[v.index];
  slot.loop = loop;
  if (slot.source) alSourcei(slot.source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

bool AudioDevice::IsVoicePlaying(Voice v) { return Valid(v) && SlotPlaying(S().slots[v.index]); }
// SlotPlaying is false for a paused slot, so paused is tested separately.
bool AudioDevice::IsVoiceAlive(Voice v) { return Valid(v) && (S().slots[v.index].paused || SlotPlaying(S().slots[v.index])); }

float AudioDevice::VoiceTime(Voice v) {
  if (!Valid(v)) return 0;
  Slot& slot = S().slots[v.index];
  if (!slot.source) return static_cast<float>(slot.position);
  ALfloat t = 0;
  alGetSourcef(slot.source, AL_SEC_OFFSET, &t);
  return t;
}

// Counts paused voices too, and ended ones until the next Update reclaims them.
int AudioDevice::activeVoices() {
  int n = 0;
  for (auto& slot : S().slots) n += slot.inUse ? 1 : 0;
  return n;
}
int AudioDevice::voiceCount() {
  auto& s = S();
  int n = static_cast<int>(s.slots.size());
  return s.limit > 0 ? std::min(n, s.limit) : n;
}
void AudioDevice::SetVoiceLimit(int limit) { S().limit = std::max(0, limit); }

void AudioDevice::Update(float dt) {
  auto& s = S();
  for (auto& slot : s.slots) {
    if (!slot.inUse) continue;
    if (!slot.source && !slot.paused && slot.clip) {
      // At pitch 2, a 0.016 s frame moves the head 0.032 s; a looping 1 s clip at 0.99 s then
      // wraps to 0.022 s.
      slot.position += static_cast<double>(dt) * slot.pitch;
      double len = slot.clip->length();
      if (slot.loop && len > 0) slot.position = std::fmod(slot.position, len);
    }
    // Paused slots are skipped because SlotPlaying calls them not playing, and they would lose
    // their voice. Release keeps the slot in the vector, so the loop stays valid.
    if (!slot.paused && !SlotPlaying(slot)) Release(slot);
  }
}

// Called from the clip's destructor, so the pointer serves as a map key and is not dereferenced.
void AudioDevice::ForgetClip(const AudioClip* clip) {
  auto& s = S();
  auto it = s.buffers.find(clip);
  if (it == s.buffers.end()) return;
  ALuint buf = it->second;
  s.buffers.erase(it);
  if (s.backend == Backend::OpenAL) alDeleteBuffers(1, &buf);
}

}  // namespace platform
