/*
 * Plays a clip and hands over to the start-up component when the clip reaches its loop point. A
 * button press does not start the application directly: it moves the clip to its last frame, so
 * skipping and watching end through the same handler.
 */
#include "framework/startup/logo_video.h"

#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/render/video_player.h"
#include "framework/startup/app_startup.h"
#include "input/buttons/button_input.h"

namespace game {

void LogoVideo::Fields(engine::FieldSink& f) {
  f.Add("videoPlayer", m_videoPlayer);
  f.Add("appStartup", m_appStartup);
  f.Add("lumaObject", m_lumaObject);
  f.Add("chromaObject", m_chromaObject);
  f.Add("MoviePath", m_moviePath);
}

void LogoVideo::SetPlayer(engine::VideoPlayer* player) { m_videoPlayer = engine::Ref<engine::VideoPlayer>(player); }
void LogoVideo::SetAppStartup(AppStartup* startup) { m_appStartup = engine::Ref<AppStartup>(startup); }

void LogoVideo::Start() {
  engine::VideoPlayer* player = m_videoPlayer.Get();
  if (player == nullptr) {
    // Without a player no loop point would ever arrive, so the start is requested here.
    if (AppStartup* startup = m_appStartup.Get()) startup->StartApp();
    return;
  }
  // The player keeps its handlers for its own life; the Ref makes a call after this logo died do nothing.
  engine::Ref<LogoVideo> self(this);
  player->AddLoopPointReached([self](engine::VideoPlayer&) {
    if (LogoVideo* logo = self.Get()) logo->OnClipEnd();
  });
  player->Play();
}

void LogoVideo::Update() {
  engine::VideoPlayer* player = m_videoPlayer.Get();
  // Frames count from zero: a clip of 90 frames jumps to frame 89.
  if (player != nullptr && ButtonInput::anyButton()) player->SetFrame(player->frameCount() - 1);
}

void LogoVideo::OnClipEnd() {
  // A repeated call is harmless once the application has started, because StartApp returns early
  // then.
  if (AppStartup* startup = m_appStartup.Get()) startup->StartApp();
}

}  // namespace game
