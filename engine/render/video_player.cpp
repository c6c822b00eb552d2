/*
 * Reads video clip descriptors from JSON and plays them as an overlay filling one camera's view.
 * Parse fills a VideoClip, which a player takes through SetClip. Update drives Advance, which
 * turns accumulated time into m_frame; DrawOverlay asks FrameTexture for that frame's texture or
 * draws a text card instead. m_playing and m_paused decide both whether time moves and whether
 * something is drawn: a player that is neither draws nothing, so a clip that ended without looping
 * leaves the view.
 */
#include "engine/render/video_player.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/log/log.h"
#include "engine/core/reflect/asset_field_kind.h"
#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/reflect/json_text.h"
#include "engine/core/scene/scene_object.h"
#include "engine/core/time/time.h"
#include "engine/render/bitmap_font.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

std::shared_ptr<Asset> LoadVideoFile(const std::filesystem::path& file, const std::string& path, ResourceCache&) {
  const std::optional<std::string> text = ReadAssetFile(file, path);
  if (!text) return nullptr;
  return VideoClip::Parse(*text, "data/" + path);
}

}  // namespace

const AssetType& VideoClip::Kind() {
  static const AssetType type{"video clip", {".json"}, &LoadVideoFile};
  return type;
}

// The result is non-null even for bad text: anything but a JSON object yields a clip with default
// values, and a bad value keeps its default while the other keys are still read. The name is the
// last path part without its extension, so "data/resources/Video/intro.json" becomes "intro".
std::shared_ptr<VideoClip> VideoClip::Parse(std::string_view text, const std::string& source) {
  auto clip = std::make_shared<VideoClip>();
  clip->name = source.substr(source.find_last_of('/') + 1);
  if (const auto dot = clip->name.find_last_of('.'); dot != std::string::npos) clip->name.resize(dot);
  FieldReadContext ctx(source);
  std::optional<nlohmann::json> json = ParseJsonText(text, ctx);
  if (!json.has_value()) return clip;
  if (!json->is_object()) {
    ctx.FailFile("expected a JSON object");
    return clip;
  }
  for (auto it = json->begin(); it != json->end(); ++it) {
    FieldReadContext::Scope s(ctx, it.key());
    const std::string& k = it.key();
    if (k == "frameCount" || k == "width" || k == "height") {
      // frameCount must be at least 1 because SetFrame and ReachEnd use frameCount - 1 as the last
      // index; width and height may be 0.
      if (!it->is_number_integer() || it->get<int>() < (k == "frameCount" ? 1 : 0)) {
        ctx.Fail("expected a whole number");
        continue;
      }
      (k == "frameCount" ? clip->frameCount : k == "width" ? clip->width : clip->height) = it->get<int>();
    } else if (k == "frameRate") {
      // Tested as a float, since a tiny number such as 1e-60 turns into 0 there and SetFrame
      // divides by this rate.
      if (!it->is_number() || !(it->get<float>() > 0.0f)) ctx.Fail("expected a positive number; using 30");
      else clip->frameRate = it->get<float>();
    } else if (k == "frames") {
      if (!it->is_array()) {
        ctx.Fail("expected an array of PNG paths");
        continue;
      }
      for (std::size_t i = 0; i < it->size(); ++i) {
        FieldReadContext::Scope item(ctx, i);
        if (!(*it)[i].is_string()) ctx.Fail("expected a PNG path; skipped");
        else clip->frames.push_back((*it)[i].get<std::string>());
      }
    } else if (k == "image") {
      if (!it->is_string()) ctx.Fail("expected a PNG path");
      else clip->image = it->get<std::string>();
    } else {
      ctx.Fail("unknown key; ignored");
    }
  }
  return clip;
}

void VideoPlayer::Fields(FieldSink& f) {
  f.Add("clip", m_clipAsset);
  f.Add("playOnAwake", m_playOnAwake);
  f.Add("isLooping", m_isLooping);
  f.Add("targetCamera", m_target);
}

void VideoPlayer::Awake() {
  if (m_clipAsset) SetClip(m_clipAsset.Shared());
  if (m_playOnAwake) Play();
}

void VideoPlayer::OnEnable() { RenderWorld::Current().AddOverlay(this); }

void VideoPlayer::OnDisable() {
  if (RenderWorld* w = RenderWorld::CurrentOrNull()) w->RemoveOverlay(this);
}

// Cached textures are indexed by the old clip's frame list, so they go with it. The playing and
// paused flags stay as they are; only the position returns to 0.
void VideoPlayer::SetClip(std::shared_ptr<VideoClip> clip) {
  m_clip = std::move(clip);
  m_frames.clear();
  m_image.reset();
  m_frame = 0;
  m_time = 0.0;
  if (m_clip != nullptr) m_label = m_clip->name;
}

Camera* VideoPlayer::targetCamera() const {
  if (Camera* c = m_target.Get()) return c;
  return Camera::main().Get();
}

void VideoPlayer::SetTargetCamera(Camera* camera) { m_target = Ref<Camera>(camera); }

void VideoPlayer::Play() {
  if (m_clip == nullptr) return;
  // Only a stopped or ended player rewinds; a paused one resumes at its m_time, and a playing one
  // goes on undisturbed.
  if (!m_playing && !m_paused) {
    m_time = 0.0;
    m_frame = 0;
  }
  m_playing = true;
  m_paused = false;
}

void VideoPlayer::Pause() {
  if (m_clip == nullptr) return;
  m_playing = false;
  m_paused = true;
}

void VideoPlayer::Stop() {
  m_playing = false;
  m_paused = false;
  m_time = 0.0;
  m_frame = 0;
  m_seekedToEnd = false;
}

void VideoPlayer::SetFrame(int frame) {
  if (m_clip == nullptr) return;
  m_frame = std::clamp(frame, 0, m_clip->frameCount - 1);
  // Time moves to the start of the frame so that Advance counts on from there: frame 45 at 30 fps
  // gives 1.5 s.
  m_time = double(m_frame) / double(m_clip->frameRate);
  m_seekedToEnd = m_frame == m_clip->frameCount - 1;
}

void VideoPlayer::Update() { Advance(Time::unscaledDeltaTime()); }

// Time past the end is dropped, not carried into the next pass, and one long step raises the
// handlers once however many passes it spans. Without looping the player ends neither playing nor
// paused, so the next Play rewinds.
void VideoPlayer::ReachEnd() {
  if (m_isLooping) {
    m_time = 0.0;
    m_frame = 0;
  } else {
    m_playing = false;
    m_frame = m_clip->frameCount - 1;
  }
  // Handlers may stop, seek or destroy: run them on a copy of the list, last of all.
  const auto handlers = m_loopPointReached;
  for (const auto& h : handlers) h(*this);
}

void VideoPlayer::Advance(double seconds) {
  if (!m_playing || m_clip == nullptr) return;
  if (m_seekedToEnd) {
    m_seekedToEnd = false;
    ReachEnd();
    return;
  }
  m_time += seconds;
  const double exact = m_time * double(m_clip->frameRate);
  // The small addition keeps a product just below a whole number from falling back a frame:
  // 2.9999999 gives 3, not 2.
  const int frame = int(std::floor(exact + 1e-6));
  if (frame >= m_clip->frameCount) {
    // No member may be touched after this call, since a handler may have destroyed the player.
    ReachEnd();
    return;
  }
  m_frame = frame;
}

TextureRef VideoPlayer::FrameTexture(int frame) {
  if (m_clip == nullptr) return nullptr;
  if (!m_clip->frames.empty()) {
    if (m_frames.empty()) m_frames.resize(m_clip->frames.size());
    // A clip may list fewer stills than frameCount; the last one then stands for the rest. With 10
    // stills, frames 10 to 99 of a 100-frame clip show still 9.
    const std::size_t i = std::size_t(std::clamp(frame, 0, int(m_clip->frames.size()) - 1));
    if (m_frames[i] == nullptr) m_frames[i] = Texture::LoadFile(m_clip->frames[i]);
    return m_frames[i];
  }
  if (!m_clip->image.empty()) {
    if (m_image == nullptr) m_image = Texture::LoadFile(m_clip->image);
    return m_image;
  }
  return nullptr;
}

void VideoPlayer::DrawOverlay(DrawList& list, const Camera& camera, int cameraIndex) {
  if (m_clip == nullptr || (!m_playing && !m_paused) || targetCamera() != &camera) return;
  const Rect view = camera.pixelRect();
  TextureRef texture = FrameTexture(m_frame);
  DrawItemInfo info;
  info.camera = cameraIndex;
  info.placeholder = texture == nullptr;
  const int item = list.BeginItem(Object().Name(), m_label, info);
  if (texture != nullptr) {
    list.Retain(texture);
    list.AddQuad(view, Rect(0, 0, 1, 1), Color::White(), texture.get(), BlendMode::Alpha, item, false, true);
    return;
  }
  if (!m_warnedNoArt) {
    m_warnedNoArt = true;
    Log::Warning("VideoPlayer on '" + Object().Name() + "': no video decoder and no still frames for clip '" +
                     m_label + "'; showing a placeholder",
                 &Object());
  }
  list.AddQuad(view, Rect(0, 0, 1, 1), Color(0.08f, 0.08f, 0.1f, 1.0f), nullptr, BlendMode::Alpha, item);
  // One font step per 120 pixels of view height, but at least 1: a 720-pixel view gives 6.
  const int scale = std::max(1, int(view.height / 120.0f));
  const std::string counter = "frame " + std::to_string(m_frame + 1) + " / " + std::to_string(m_clip->frameCount);
  const float lineHeight = float(BitmapFont::LINE_HEIGHT * scale);
  auto centred = [&](const std::string& text, float y) {
    const float x = view.x + (view.width - float(BitmapFont::Width(text, scale))) * 0.5f;
    BitmapFont::Draw(list, {x, y}, text, Color::White(), item, scale);
  };
  centred(m_label, view.y + view.height * 0.5f + lineHeight * 0.5f);
  centred(counter, view.y + view.height * 0.5f - lineHeight * 1.5f);
}

}  // namespace engine
