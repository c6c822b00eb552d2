/*
 * Keeps a list of playing voices, advances them by frame time and tells a back-end what should be
 * heard. Voices join through AddVoice and leave on request or when EndFrame finds them finished;
 * the back-end is told through Ended before a voice is dropped. EndFrame first moves the clock,
 * then mixes the survivors, then syncs the back-end, so finished voices are never mixed. All of it
 * shares one static state without a lock, so calls must not overlap across threads.
 */
#include "engine/audio/audio.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_listener.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/mixer_device.h"
#include "engine/audio/sdl_audio_backend.h"
#include "engine/core/log/log.h"
#include "engine/core/scene/transform.h"

namespace engine {
namespace {

struct AudioState {
  std::vector<Voice> voices;
  std::unique_ptr<AudioBackend> backend = std::make_unique<HeadlessAudioBackend>();
  std::uint32_t nextId = 1;
};

// Built on first use with a headless back-end, so the back-end pointer is valid even before Start.
AudioState& State() {
  static AudioState state;
  return state;
}

bool Loops(const Voice& v) { return v.kind == VoiceKind::Source && v.source != nullptr && v.source->loop(); }

// A voice with a source reads the source's pitch afresh, so a change takes effect at the next
// EndFrame; a Free voice keeps its own.
float PitchOf(const Voice& v) { return v.kind == VoiceKind::Free || v.source == nullptr ? v.pitch : v.source->pitch(); }

/// Volume and pan of a voice from its source and the listener.
void Mix(Voice& v, Vec3 listener) {
  float volume = v.volumeScale * AudioListener::volume();
  float pan = 0.0f;
  if (v.source != nullptr) {
    const AudioSource& s = *v.source;
    volume *= s.mute() ? 0.0f : s.volume();
    if (s.spatial()) {
      const Vec3 offset = s.GetTransform().Position() - listener;
      volume *= s.RollOff(offset.Length());
      // Only the x offset pans: with a maxDistance of 20, an offset of 5 gives 0.25 and one of -30
      // is held at -1. The test avoids dividing by zero.
      pan = s.maxDistance() > 0.0f ? std::clamp(offset.x / s.maxDistance(), -1.0f, 1.0f) : 0.0f;
    }
  }
  v.volume = std::clamp(volume, 0.0f, 1.0f);
  v.pan = pan;
  v.effectivePitch = PitchOf(v);
  v.loop = Loops(v);
  v.silent = v.paused || AudioListener::pause();
}

}  // namespace

void Audio::Start(bool headless) {
  Shutdown();
  AudioState& state = State();
  if (!headless && MixerDevice::OpenDevice()) {
    state.backend = std::make_unique<SdlAudioBackend>();
    return;
  }
  if (!headless) Log::Warning("no sound device; sound is tracked but silent");
  state.backend = std::make_unique<HeadlessAudioBackend>();
  MixerDevice::EnsureOpen();   // decoding only: the dummy driver touches no device
}

void Audio::Shutdown() {
  AudioState& state = State();
  // The back-end hears of each voice while the voice still exists, and is itself replaced before
  // the mixer closes.
  for (const Voice& v : state.voices) state.backend->Ended(v);
  state.voices.clear();
  state.backend = std::make_unique<HeadlessAudioBackend>();
  MixerDevice::Close();
}

bool Audio::IsAudible() { return State().backend->IsAudible(); }

void Audio::EndFrame(float unscaledDelta) {
  AudioState& state = State();
  const bool listenerPaused = AudioListener::pause();
  const float dt = std::max(unscaledDelta, 0.0f);
  for (std::size_t i = 0; i < state.voices.size();) {
    Voice& v = state.voices[i];
    if (!v.paused && !listenerPaused) {
      v.time += dt * PitchOf(v);
      const float length = v.clip.length();
      if (v.time >= length) {
        // A clip of length 0 ends even when looping, which also keeps fmod from dividing by zero.
        if (Loops(v) && length > 0.0f) {
          // Keeps the overshoot so loops don't drift: at length 2.0, a time of 2.15 wraps to 0.15.
          v.time = std::fmod(v.time, length);
        } else {
          // Finished: the source's own voice simply goes away, so it reads stopped at 0 and keeps its clip.
          state.backend->Ended(v);
          state.voices.erase(state.voices.begin() + std::ptrdiff_t(i));
          // Skips ++i because the next voice has moved into this slot.
          continue;
        }
      }
    }
    ++i;
  }
  const Vec3 listener = AudioListener::ListeningPosition();
  for (Voice& v : state.voices) Mix(v, listener);
  state.backend->Sync(state.voices);
  // Cleared only after Sync, so the back-end sees each seek once.
  for (Voice& v : state.voices) v.seeked = false;
}

std::uint32_t Audio::PlayClipOnce(const AudioClip& clip, float volume, float pitch) {
  if (!clip) return 0;
  Voice voice;
  voice.kind = VoiceKind::Free;
  voice.clip = clip;
  voice.volumeScale = std::clamp(volume, 0.0f, 1.0f);
  voice.pitch = std::clamp(pitch, 0.01f, 3.0f);
  return AddVoice(std::move(voice));
}

const std::vector<Voice>& Audio::Voices() { return State().voices; }

std::uint32_t Audio::AddVoice(Voice voice) {
  AudioState& state = State();
  voice.id = state.nextId++;
  // Id 0 means no voice, so the counter skips it when it wraps.
  if (state.nextId == 0) state.nextId = 1;
  voice.seeked = true;
  state.voices.push_back(std::move(voice));
  return state.voices.back().id;
}

// The pointer goes into the voice vector, so use it at once: adding or removing a voice can
// invalidate it.
Voice* Audio::FindVoice(std::uint32_t id) {
  if (id == 0) return nullptr;
  for (Voice& v : State().voices) {
    if (v.id == id) return &v;
  }
  return nullptr;
}

void Audio::RemoveVoice(std::uint32_t id) {
  AudioState& state = State();
  auto it = std::find_if(state.voices.begin(), state.voices.end(), [id](const Voice& v) { return v.id == id; });
  if (it == state.voices.end()) return;
  state.backend->Ended(*it);
  state.voices.erase(it);
}

void Audio::RemoveVoicesOf(const AudioSource* source, bool oneShotsOnly) {
  AudioState& state = State();
  std::erase_if(state.voices, [&](const Voice& v) {
    if (v.source != source || (oneShotsOnly && v.kind != VoiceKind::OneShot)) return false;
    // Safe inside the predicate because erase_if tests each voice exactly once.
    state.backend->Ended(v);
    return true;
  });
}

void Audio::SetPausedOf(const AudioSource* source, bool paused) {
  for (Voice& v : State().voices) {
    if (v.source == source) v.paused = paused;
  }
}

}  // namespace engine
