#pragma once

// Authored fields of the renderer's shared objects: a material, texture or sprite named by its data path
// ("resources/Materials/Water.json", "resources/Textures/logo.png", "resources/Sprites/hero.json#run_0"),
// or null. A missing file is an error naming the file and key, and leaves the field empty.

#include <nlohmann/json.hpp>

#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/field_kind.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace engine {

namespace detail {
bool ReadMaterialRef(const nlohmann::json& j, MaterialRef& v, FieldReadContext& ctx);
bool ReadTextureRef(const nlohmann::json& j, TextureRef& v, FieldReadContext& ctx);
bool ReadSpriteRef(const nlohmann::json& j, SpriteRef& v, FieldReadContext& ctx);
}  // namespace detail

template <>
struct FieldTraits<MaterialRef> {
  static bool Read(const nlohmann::json& j, MaterialRef& v, FieldReadContext& ctx) { return detail::ReadMaterialRef(j, v, ctx); }
  static nlohmann::json Write(const MaterialRef& v, FieldWriteContext&) {
    return v && !v->path().empty() ? nlohmann::json(v->path()) : nlohmann::json(nullptr);
  }
  static void Copy(const MaterialRef& from, MaterialRef& to, FieldCopyContext&) { to = from; }
};

template <>
struct FieldTraits<TextureRef> {
  static bool Read(const nlohmann::json& j, TextureRef& v, FieldReadContext& ctx) { return detail::ReadTextureRef(j, v, ctx); }
  static nlohmann::json Write(const TextureRef& v, FieldWriteContext&) {
    return v && !v->path().empty() ? nlohmann::json(v->path()) : nlohmann::json(nullptr);
  }
  static void Copy(const TextureRef& from, TextureRef& to, FieldCopyContext&) { to = from; }
};

template <>
struct FieldTraits<SpriteRef> {
  static bool Read(const nlohmann::json& j, SpriteRef& v, FieldReadContext& ctx) { return detail::ReadSpriteRef(j, v, ctx); }
  static nlohmann::json Write(const SpriteRef& v, FieldWriteContext&) {
    return v && !v->reference().empty() ? nlohmann::json(v->reference()) : nlohmann::json(nullptr);
  }
  static void Copy(const SpriteRef& from, SpriteRef& to, FieldCopyContext&) { to = from; }
};

}  // namespace engine
