#include "engine/audio/mixer_device.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "engine/core/log/log.h"
#include "engine/audio/pcm_format.h"

namespace engine {

bool MixerDevice::Open(bool real) {
  Close();
  if (real) {
    SDL_ResetHint(SDL_HINT_AUDIODRIVER);   // back to whatever the environment asks for
  } else {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (!real) Log::Error(std::string("SDL audio could not start: ") + SDL_GetError());
    return false;
  }
  if (real && std::string(SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "") == "dummy") {
    // A "device" that swallows sound is no device: let the caller fall back to tracking.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  Mix_Init(MIX_INIT_OGG);
  if (Mix_OpenAudioDevice(PCM_FREQUENCY, AUDIO_S16SYS, PCM_CHANNELS, 1024, nullptr, 0) != 0) {
    if (!real) Log::Error(std::string("SDL2_mixer could not open: ") + Mix_GetError());
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // No format changes allowed: SDL converts for the device, so decoded clips stay in PCM format.
  Mix_AllocateChannels(CHANNELS);
  s_open = true;
  s_real = real;
  return true;
}

bool MixerDevice::OpenDevice() { return Open(true); }

bool MixerDevice::EnsureOpen() { return s_open || Open(false); }

void MixerDevice::Close() {
  if (!s_open) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s_open = false;
  s_real = false;
}

}  // namespace engine
