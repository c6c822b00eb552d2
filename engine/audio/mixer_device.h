#pragma once

namespace engine {

/// Owns SDL's audio subsystem and SDL2_mixer. Opened either on a real sound device (the SDL
/// back-end) or on SDL's "dummy" driver, which touches no device and serves only to decode
/// clips (headless runs and tests). Clips decode to PCM_FREQUENCY stereo whichever is open.
class MixerDevice {
public:
  static constexpr int CHANNELS = 32;   // mixing channels; each heard voice holds one

  /// Opens the mixer on a real device; false (and nothing open) when no device can be opened.
  static bool OpenDevice();
  /// Makes sure the mixer is open, on the dummy driver when nothing is open yet. False only when
  /// SDL2_mixer cannot start at all; decoding then fails with a warning per clip.
  static bool EnsureOpen();
  /// Closes the mixer and SDL's audio subsystem.
  static void Close();

  static bool IsOpen() { return s_open; }
  /// True while the mixer runs on a real device.
  static bool IsRealDevice() { return s_open && s_real; }

private:
  static bool Open(bool real);
  static inline bool s_open = false;
  static inline bool s_real = false;
};

}  // namespace engine
