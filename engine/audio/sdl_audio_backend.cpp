/*
 * Keeps the mixer's channels in step with the engine's voices. Sync matches each voice to a
 * channel by id, starts it when it is new or has changed, then sets volume, pan and pause; Ended
 * frees the channel. Chunks are views into sample buffers owned elsewhere, so a channel must be
 * released before its buffer goes away.
 */
#include "engine/audio/sdl_audio_backend.h"

#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/pcm_format.h"
#include "engine/core/log/log.h"

namespace engine {

// The body runs before the members are destroyed, so channels stop while the resampled buffers
// still exist.
SdlAudioBackend::~SdlAudioBackend() {
  for (int c = 0; c < int(m_channels.size()); ++c) Release(c);
}

// Output frame i blends the two input frames around position i * pitch. Four frames at pitch 2
// become two, read at 0 and 2; at pitch 0.5 they become eight, and the last, at 3.5, has no next
// frame and repeats the final one.
std::vector<std::int16_t> SdlAudioBackend::Resample(const std::vector<std::int16_t>& pcm, float pitch) {
  const std::size_t inFrames = pcm.size() / PCM_CHANNELS;
  if (inFrames == 0 || pitch <= 0.0f) return {};
  const std::size_t outFrames = std::max<std::size_t>(1, std::size_t(std::ceil(double(inFrames) / pitch)));
  std::vector<std::int16_t> out(outFrames * PCM_CHANNELS);
  for (std::size_t i = 0; i < outFrames; ++i) {
    const double at = double(i) * pitch;
    const std::size_t i0 = std::min(std::size_t(at), inFrames - 1);
    const std::size_t i1 = std::min(i0 + 1, inFrames - 1);
    const double frac = at - double(i0);
    for (int c = 0; c < PCM_CHANNELS; ++c) {
      const double a = pcm[i0 * PCM_CHANNELS + c];
      const double b = pcm[i1 * PCM_CHANNELS + c];
      out[i * PCM_CHANNELS + c] = std::int16_t(std::lround(a + (b - a) * frac));
    }
  }
  return out;
}

int SdlAudioBackend::ChannelOf(std::uint32_t voice) const {
  for (int c = 0; c < int(m_channels.size()); ++c) {
    if (m_channels[c].voice == voice) return c;
  }
  return -1;
}

// Free channels carry voice id 0, so a real voice must never use that id.
int SdlAudioBackend::FreeChannel() const { return ChannelOf(0); }

const std::vector<std::int16_t>& SdlAudioBackend::PcmFor(const Voice& voice, int pitchKey) {
  const ClipData& clip = *voice.clip.Data();
  if (pitchKey == 100) return clip.pcm;
  for (const auto& r : m_resampled) {
    // An expired entry locks to null, so it cannot match a new clip at the same address.
    if (r->pitchKey == pitchKey && r->clip.lock().get() == &clip) return r->pcm;
  }
  // Copies of clips nobody holds any more are dropped before a new one is made.
  std::erase_if(m_resampled, [](const auto& r) { return r->clip.expired(); });
  auto made = std::make_unique<Resampled>();
  made->clip = voice.clip.Shared();
  made->pitchKey = pitchKey;
  made->pcm = Resample(clip.pcm, float(pitchKey) / 100.0f);
  // Each entry has its own allocation, so growing the list does not move samples a channel is
  // playing.
  m_resampled.push_back(std::move(made));
  return m_resampled.back()->pcm;
}

void SdlAudioBackend::Release(int c) {
  Channel& channel = m_channels[c];
  if (channel.voice == 0 && channel.chunk == nullptr) return;
  Mix_HaltChannel(c);
  if (channel.chunk != nullptr) Mix_FreeChunk(channel.chunk);   // a view: frees only the chunk itself
  channel = Channel{};
}

void SdlAudioBackend::StartOn(int c, const Voice& voice) {
  Release(c);
  Channel& channel = m_channels[c];
  channel.voice = voice.id;
  channel.pitchKey = int(std::lround(voice.effectivePitch * 100.0f));
  channel.loop = voice.loop;
  channel.lastTime = voice.time;
  const std::vector<std::int16_t>& pcm = PcmFor(voice, channel.pitchKey);
  const std::size_t frames = pcm.size() / PCM_CHANNELS;
  const double pitch = channel.pitchKey / 100.0;
  // Clip seconds are divided by pitch because the copy is shorter: 1 s at pitch 2 lies 0.5 s into
  // it, at frame 22050.
  const std::size_t offset = std::min(frames, std::size_t(double(voice.time) / pitch * PCM_FREQUENCY));
  channel.fromStart = offset == 0;
  if (offset >= frames) return;   // at the very end: nothing left to hear before the clock ends it
  auto* start = reinterpret_cast<Uint8*>(const_cast<std::int16_t*>(pcm.data() + offset * PCM_CHANNELS));
  channel.chunk = Mix_QuickLoad_RAW(start, Uint32((frames - offset) * PCM_FRAME_BYTES));
  if (channel.chunk == nullptr) return;
  // The mixer repeats the whole chunk, so one begun mid-clip would loop only its tail. It plays
  // once instead, and Sync restarts it when the voice's time wraps.
  Mix_PlayChannel(c, channel.chunk, voice.loop && channel.fromStart ? -1 : 0);
}

void SdlAudioBackend::Sync(std::vector<Voice>& voices) {
  for (Voice& v : voices) {
    int c = ChannelOf(v.id);
    if (c < 0) {
      c = FreeChannel();
      if (c < 0) {
        if (v.heard && !m_warnedFull) {
          Log::Warning("all " + std::to_string(MixerDevice::CHANNELS) + " sound channels are busy; '" +
                       v.clip.name() + "' is tracked but not heard");
          m_warnedFull = true;
        }
        // The voice is tried again at the next Sync and, once a channel is free, joins at its
        // current time.
        v.heard = false;
        continue;
      }
      StartOn(c, v);
    } else {
      const Channel& channel = m_channels[c];
      const bool wrapped = v.time < channel.lastTime;
      const int pitchKey = int(std::lround(v.effectivePitch * 100.0f));
      // Pitch is compared by its rounded key, so going from 1.001 to 1.004 plays on undisturbed. A
      // wrap needs a restart only if the chunk began past 0.
      if (v.seeked || pitchKey != channel.pitchKey || v.loop != channel.loop || (wrapped && !channel.fromStart)) {
        StartOn(c, v);
      }
    }
    v.heard = true;
    m_channels[c].lastTime = v.time;
    Mix_Volume(c, int(std::lround(v.volume * MIX_MAX_VOLUME)));
    const float pan = std::clamp(v.pan, -1.0f, 1.0f);
    // Panning only dims the far side: pan 0.5 gives left 128 and right 255.
    Mix_SetPanning(c, Uint8(std::lround(255.0f * std::min(1.0f, 1.0f - pan))),
                   Uint8(std::lround(255.0f * std::min(1.0f, 1.0f + pan))));
    const bool paused = Mix_Paused(c) != 0;
    if (v.silent && !paused) Mix_Pause(c);
    if (!v.silent && paused) Mix_Resume(c);
  }
  if (FreeChannel() >= 0) m_warnedFull = false;
}

void SdlAudioBackend::Ended(const Voice& voice) {
  const int c = ChannelOf(voice.id);
  if (c >= 0) Release(c);
}

}  // namespace engine
