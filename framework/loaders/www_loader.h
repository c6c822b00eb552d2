#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/log/log.h"
#include "engine/core/routine/routine.h"
#include "engine/core/scene/ref.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/util/type_name.h"
#include "engine/platform/web_request.h"
#include "engine/render/texture.h"
#include "framework/loaders/hosted_loader.h"
#include "framework/mvp/mvp_text.h"
#include "framework/utils/ov_utils.h"

namespace game {

/// What a web load of T hands over: a texture handle for textures, a clip handle (empty for none) for
/// sound clips, the value itself otherwise.
template <class T>
struct WWWValue {
  using Type = std::optional<T>;
};
template <>
struct WWWValue<engine::Texture> {
  using Type = engine::TextureRef;
};
template <>
struct WWWValue<engine::AudioClip> {
  using Type = engine::AudioClip;
};

/// Downloads one object — text, bytes, a texture or a sound clip — optionally keeping the bytes in a
/// cache file, read first when `checkCacheFirst`. A cache file that does not convert counts as a miss
/// and is replaced by the download; a failed download never touches it. A host destroyed mid-load (a
/// scene load) answers the load as failed, once.
template <class T>
class WWWLoader final : public HostedLoader<T, typename WWWValue<T>::Type> {
public:
  using Value = typename WWWValue<T>::Type;
  using Base = HostedLoader<T, Value>;

  explicit WWWLoader(std::string url, std::string cacheFile = {}, bool checkCacheFirst = false)
      : checkCacheFirst(checkCacheFirst), m_url(std::move(url)), m_cacheFile(std::move(cacheFile)) {}
  ~WWWLoader() override { this->DropHost(true); }   // stops the routines while the url and cache file live

  bool checkCacheFirst;
  const std::string& url() const { return m_url; }
  const std::string& cacheFile() const { return m_cacheFile; }

  /// Drops the object; the last holder frees it.
  void ReleaseLoadedObject() override { this->m_loadedObject = Value{}; }
  void DestroyLoadedObject() override { ReleaseLoadedObject(); }

  /// "<type>[url='...', cacheFile='...']".
  std::string ToString() const {
    return engine::FullTypeNameOf(*this) + "[url='" + m_url + "', cacheFile='" + m_cacheFile + "']";
  }

private:
  engine::RoutineHandle StartLoad(LoaderHost& host) override {
    return host.StartRoutine(ColoadObject(), "ColoadObject");
  }

  engine::Routine ColoadObject() {
    this->m_loadedObject = Value{};  // a failed load never hands over an earlier load's object
    co_await engine::EndOfFrame();
    if (!m_cacheFile.empty() && checkCacheFirst) {
      if (std::unique_ptr<engine::platform::WebRequest> cached = OvUtils::FileToWWW(m_cacheFile)) {
        co_await ReadWWW(*cached);
      }
      if (this->m_loadedObject) {
        this->TellResult(true);  // the host stays for the next load
        co_return;
      }
    }
    std::unique_ptr<engine::platform::WebRequest> download = engine::platform::WebRequest::Get(m_url);
    co_await ReadWWW(*download);
    const bool success = static_cast<bool>(this->m_loadedObject);
    if (success && !m_cacheFile.empty()) {
      const std::vector<std::uint8_t>& bytes = download->bytes();
      if (!OvUtils::WriteBinary(m_cacheFile, std::span<const std::uint8_t>(bytes.data(), bytes.size()))) {
        engine::Log::Warning(ToString() + ": could not write the cache file");
      }
    }
    this->DispatchResult(success);
  }

  engine::Routine ReadWWW(engine::platform::WebRequest& request) {
    co_await engine::Until([&request] { return request.isDone(); });
    if (!request.error().empty()) {
      this->m_loadedObject = Value{};
      this->m_isError = true;
      co_return;
    }
    this->m_loadedObject = Convert(request);
    this->m_isError = !this->m_loadedObject;
  }

  Value Convert(const engine::platform::WebRequest& request) const {
    const std::vector<std::uint8_t>& bytes = request.bytes();
    if constexpr (std::is_same_v<T, engine::Texture>) {
      return engine::Texture::FromPngBytes(bytes.data(), bytes.size(), request.url());
    } else if constexpr (std::is_same_v<T, engine::AudioClip>) {
      return engine::AudioClip::FromBytes(request.url(), std::span<const std::uint8_t>(bytes.data(), bytes.size()));
    } else if constexpr (std::is_same_v<T, std::string>) {
      return request.text();
    } else if constexpr (std::is_same_v<T, std::vector<std::byte>>) {
      const auto* first = reinterpret_cast<const std::byte*>(bytes.data());
      return std::vector<std::byte>(first, first + bytes.size());
    } else {
      engine::Log::Warning("[" + EngineTimeText() + "] " + engine::FullTypeNameOf(*this) +
                           "::ReadWWW no handler for object type '" + engine::FullTypeName<T>() + "'");
      return Value{};
    }
  }

  std::string m_url;
  std::string m_cacheFile;
};

}  // namespace game
