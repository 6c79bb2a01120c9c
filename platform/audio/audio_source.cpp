/*
 * Drives one main voice and a list of one-shot voices on the audio device from the component's
 * plain fields. Play replaces the main voice, a one-shot joins the list, and stopping, disabling
 * or destroying the source ends them all. Each LateUpdate pushes gain, pitch and loop to the main
 * voice alone, so one-shots keep the values they started with.
 */
#include "platform/audio/audio_source.h"

#include <algorithm>

#include "platform/core/game_object.h"

namespace platform {

AudioSource::~AudioSource() { Stop(); }

float AudioSource::Gain() const { return mute ? 0.0f : std::clamp(volume, 0.0f, 1.0f); }

void AudioSource::Play() {
  // Set ahead of the early returns, so even a Play that finds no clip or an inactive object keeps
  // Start from playing later.
  touched_ = true;
  AudioDevice::StopVoice(voice_);
  voice_ = {};
  paused_ = false;
  if (!clip) return;
  if (gameObject() && !gameObject()->activeInHierarchy()) return;  // as with sound: inactive sources are silent
  voice_ = AudioDevice::StartVoice(clip, Gain(), pitch, loop);
}

void AudioSource::Stop() {
  touched_ = true;
  AudioDevice::StopVoice(voice_);
  voice_ = {};
  for (auto& v : oneShots_) AudioDevice::StopVoice(v);
  oneShots_.clear();
  paused_ = false;
}

void AudioSource::Pause() {
  if (paused_) return;
  paused_ = true;
  AudioDevice::PauseVoice(voice_, true);
  for (auto& v : oneShots_) AudioDevice::PauseVoice(v, true);
}

void AudioSource::UnPause() {
  if (!paused_) return;
  paused_ = false;
  AudioDevice::PauseVoice(voice_, false);
  for (auto& v : oneShots_) AudioDevice::PauseVoice(v, false);
}

bool AudioSource::isPlaying() const {
  if (AudioDevice::IsVoicePlaying(voice_)) return true;
  for (auto& v : oneShots_)
    if (AudioDevice::IsVoicePlaying(v)) return true;
  return false;
}

float AudioSource::time() const { return AudioDevice::VoiceTime(voice_); }

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShot, float volumeScale) {
  if (!oneShot || (gameObject() && !gameObject()->activeInHierarchy())) return;
  // Forget the finished ones so a source firing many one-shots does not grow.
  oneShots_.erase(std::remove_if(oneShots_.begin(), oneShots_.end(),
                                 [](const AudioDevice::Voice& v) { return !AudioDevice::IsVoiceAlive(v); }),
                  oneShots_.end());
  auto v = AudioDevice::StartVoice(std::move(oneShot), Gain() * std::max(0.0f, volumeScale), pitch, false);
  if (v) {
    // The pause belongs to the source, so a one-shot fired meanwhile waits silently until UnPause
    // walks the list.
    if (paused_) AudioDevice::PauseVoice(v, true);
    oneShots_.push_back(v);
  }
}

void AudioSource::Apply() {
  if (!AudioDevice::IsVoiceAlive(voice_)) return;
  AudioDevice::SetVoiceGain(voice_, Gain());
  AudioDevice::SetVoicePitch(voice_, pitch);
  AudioDevice::SetVoiceLoop(voice_, loop);
}

void AudioSource::OnEnable() {
  if (playOnAwake && clip) Play();
}

void AudioSource::Start() {
  // OnEnable's Play has already set touched_ when the clip was there in time, so the sound is not
  // restarted here.
  if (playOnAwake && clip && !touched_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::LateUpdate() { Apply(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace platform
