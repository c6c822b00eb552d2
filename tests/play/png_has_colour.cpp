// png_has_colour FILE R G B [TOLERANCE [MIN_PIXELS]]
//
/// Tells whether a picture holds a colour: exit 0 when at least MIN_PIXELS (default 1) pixels are within
/// TOLERANCE (default 0) of (R, G, B) on every channel, 1 when too few are, 2 for bad arguments or a file
/// that is not a picture. The play runs call it on their screenshots to see the hero in every frame they
/// keep, so a frame that shows the level but not the hero fails the run.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int USAGE = 2;

/// A whole number in [low, high] from `text`, or false.
bool ParseInt(const char* text, long low, long high, long& out) {
  char* end = nullptr;
  const long value = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || value < low || value > high) return false;
  out = value;
  return true;
}

int Usage(const char* why) {
  std::fprintf(stderr, "png_has_colour: %s\nusage: png_has_colour FILE R G B [TOLERANCE [MIN_PIXELS]]\n", why);
  return USAGE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 5 || argc > 7) return Usage("expected a file, three channels and an optional tolerance and count");
  long channel[3] = {};
  for (int i = 0; i < 3; ++i) {
    if (!ParseInt(argv[2 + i], 0, 255, channel[i])) return Usage("a channel is a whole number from 0 to 255");
  }
  long tolerance = 0;
  if (argc > 5 && !ParseInt(argv[5], 0, 255, tolerance)) return Usage("the tolerance is a whole number from 0 to 255");
  long minPixels = 1;
  if (argc > 6 && !ParseInt(argv[6], 1, 1L << 30, minPixels)) return Usage("the pixel count is a whole number of at least 1");

  const std::string path = argv[1];
  SDL_Surface* loaded = IMG_Load(path.c_str());
  if (loaded == nullptr) {
    std::fprintf(stderr, "png_has_colour: %s: not a picture (%s)\n", path.c_str(), IMG_GetError());
    return USAGE;
  }
  // One known byte order whatever the file holds (palette, RGB, RGBA).
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) {
    std::fprintf(stderr, "png_has_colour: %s: cannot convert to RGBA (%s)\n", path.c_str(), SDL_GetError());
    return USAGE;
  }

  long matches = 0;
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const Uint8* p = row + 4 * x;
      if (std::labs(p[0] - channel[0]) <= tolerance && std::labs(p[1] - channel[1]) <= tolerance &&
          std::labs(p[2] - channel[2]) <= tolerance) {
        ++matches;
      }
    }
  }
  const int width = rgba->w;
  const int height = rgba->h;
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);

  std::printf("%s: %ld of %d x %d pixels within %ld of (%ld, %ld, %ld)\n", path.c_str(), matches, width, height,
              tolerance, channel[0], channel[1], channel[2]);
  return matches >= minPixels ? 0 : 1;
}
