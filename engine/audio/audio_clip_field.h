#pragma once

#include <nlohmann/json.hpp>

#include "engine/audio/audio_clip.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_context.h"

namespace engine {

/// Clip fields are written as asset references ("resources/Audio/Jump.ogg") or null. A path that
/// does not load, or a file that does not decode, is reported with the file and key like any
/// bad field and leaves the field empty.
template <>
struct FieldTraits<AudioClip> {
  static bool Read(const nlohmann::json& j, AudioClip& v, FieldReadContext& ctx) {
    AssetRef<SoundClipAsset> asset;
    if (!FieldTraits<AssetRef<SoundClipAsset>>::Read(j, asset, ctx)) {
      v = AudioClip();
      return false;
    }
    std::string why;
    v = AudioClip::Decode(asset, why);
    if (asset && !v) {
      ctx.Fail("sound clip '" + asset.Path() + "' does not decode: " + why);
      return false;
    }
    return true;
  }
  static nlohmann::json Write(const AudioClip& v, FieldWriteContext&) {
    if (v.Asset()) return v.Asset().Path();
    return v ? nlohmann::json(v.path()) : nlohmann::json(nullptr);
  }
  static void Copy(const AudioClip& from, AudioClip& to, FieldCopyContext&) { to = from; }
};

}  // namespace engine
