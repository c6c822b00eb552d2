/*
 * Holds the range, tolerance, colour and texture checks of PlayModeAsserts. A check that holds
 * returns true without logging; otherwise Failed logs the line and returns false, so message text
 * is built only on failure. Colours print with three decimals, so two that fail to match can still
 * look alike in the log.
 */
#include "devtools/playmode/play_mode_asserts.h"

#include "engine/render/texture.h"

namespace game {

std::string PlayModeText(const engine::Color& c) { return fmt::format("RGBA({:.3f}, {:.3f}, {:.3f}, {:.3f})", c.r, c.g, c.b, c.a); }

bool PlayModeAsserts::MatchesRange(float fromVal, float toVal, float got, const std::string& message) {
  // Both ends belong to the range, and a NaN fails because its comparisons are false.
  if (fromVal <= got && got <= toVal) return true;
  return Failed("expected between [" + PlayModeText(fromVal) + "," + PlayModeText(toVal) + "] got '" + PlayModeText(got) +
                "' - " + message);
}

bool PlayModeAsserts::MatchesWithPrecision(float expected, float got, float maxError, const std::string& message) {
  if (WithinError(expected, got, maxError)) return true;
  return Failed("expected " + PlayModeText(expected) + " with maxError " + PlayModeText(maxError) + " got '" +
                PlayModeText(got) + "' - " + message);
}

bool PlayModeAsserts::MatchesColorWithPrecision(engine::Color expected, engine::Color got, float maxError,
                                                const std::string& message) {
  // The error limit applies to each channel by itself, alpha included, and a difference of exactly
  // maxError passes.
  if (WithinError(expected.r, got.r, maxError) && WithinError(expected.g, got.g, maxError) &&
      WithinError(expected.b, got.b, maxError) && WithinError(expected.a, got.a, maxError))
    return true;
  return Failed("expected " + PlayModeText(expected) + " with maxError " + PlayModeText(maxError) + " got '" +
                PlayModeText(got) + "' - " + message);
}

bool PlayModeAsserts::ReadableTexturesMatch(const engine::Texture& expected, const engine::Texture& got,
                                            const std::string& message) {
  const std::vector<engine::Color> a = expected.GetPixels();
  const std::vector<engine::Color> b = got.GetPixels();
  // Only the number of pixels is compared, not width and height; equal counts also keep b[i] in
  // range below.
  if (a.size() != b.size()) {
    return Failed("mismatch in pixel count: expected[" + std::to_string(a.size()) + "] got[" + std::to_string(b.size()) +
                  "] " + message);
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    const float dr = a[i].r - b[i].r, dg = a[i].g - b[i].g, db = a[i].b - b[i].b, da = a[i].a - b[i].a;
    // One channel off by 0.000005 gives 2.5e-11 and passes; one off by 1/255 gives about 1.5e-5
    // and fails.
    if (dr * dr + dg * dg + db * db + da * da < 1e-10f) continue;
    // Returns at the first differing pixel, so a wholly different texture logs one line, unlike
    // ListsMatch, which goes through all pairs.
    return Failed("mismatch in color of pixel [" + std::to_string(i) + "]: expected[" + PlayModeText(a[i]) + "] got[" +
                  PlayModeText(b[i]) + "] " + message);
  }
  return true;
}

}  // namespace game
