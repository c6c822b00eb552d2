/*
 * Drives the loading overlay, the older loading text and the localisation start-up component in a
 * test engine, and checks what they leave on the panel, the dark backing and the running
 * animation. The fixture registers component types first and builds a template runner; the overlay
 * tests then assemble an inactive object, fill in its fields and activate it, so the display wakes
 * with everything in place. Delays are checked by advancing frames with Step, whose second
 * argument is the frame length in seconds.
 */
#include "presentation/ui/loading_display.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/bone/bone_rig.h"
#include "engine/bone/register_bone_types.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/ref.h"
#include "engine/physics/register_physics_types.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/panel.h"
#include "engine/ui/strings.h"
#include "presentation/anim/ov_bone_anim.h"
#include "presentation/register_presentation_types.h"
#include "presentation/ui/loading.h"
#include "presentation/ui/ov_ui_txt.h"
#include "presentation/ui/widget_localization_init.h"
#include "tests/presentation/anim/anim_test_support.h"
#include "tests/presentation/ui/ui_test_support.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::test::LogCapture;
using test::RecordedOvAnim;
using test::StoredOvTxt;

// Set on the overlay object alone, never on the template, so finding it on the placed runner
// proves that the display passed it down.
constexpr int OVERLAY_LAYER = 5;

class LoadingDisplayTest : public engine::test::EngineTest {
protected:
  // Types are registered before any object uses them. The runner built here is only a template:
  // the display is expected to place a copy of it and leave this one alone.
  void SetUp() override {
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    engine::RegisterPhysicsTypes(registry);
    engine::RegisterBoneTypes(registry);
    RegisterPresentationTypes(registry);
    registry.AddComponent<RecordedOvAnim>("RecordedOvAnim");
    engine::SceneObject& runner = engine::SceneObject::Create("Runner");
    m_template = &runner.AddComponent<RecordedOvAnim>();
    // The clip name ends up in the recorded call "Play(run)", which Runs counts.
    m_template->m_clips = {"run"};
    // An inactive child, so the layer test can tell whether the display also reaches parts that
    // are switched off.
    engine::SceneObject::Create("Legs", &runner).SetActive(false);
  }

  /// A display with a panel, a place for the animation and a dark backing, woken once its fields are set.
  LoadingDisplay& MakeDisplay(bool withTemplate = true) {
    engine::SceneObject& o = engine::SceneObject::Create("Overlay");
    // Adding the display to an active object would wake it before its templates, parent and
    // backing are assigned below.
    o.SetActive(false);
    o.SetLayer(OVERLAY_LAYER);
    m_panel = &o.AddComponent<engine::ui::Panel>();
    engine::SceneObject& parent = engine::SceneObject::Create("AnimParent", &o);
    engine::SceneObject& backing = engine::SceneObject::Create("Scrim", &o);
    m_scrim = &backing.AddComponent<engine::MeshRenderer>();
    // The renderer needs a material before ScrimAlpha can read a colour from it.
    m_scrim->SetSharedMaterial(engine::Material::Create());
    LoadingDisplay& display = o.AddComponent<LoadingDisplay>();
    if (withTemplate) display.m_loadingTemplates = {m_template};
    display.m_animParent = &parent;
    display.m_scrimRenderer = m_scrim;
    o.SetActive(true);
    return display;
  }
  // Asks the renderer for its material on each call, so a material replaced by the display is
  // still the one that is read.
  float ScrimAlpha() { return m_scrim->material()->color().a; }

  RecordedOvAnim* m_template = nullptr;
  // This and m_scrim are set by MakeDisplay and overwritten by the next call. After two calls they
  // belong to the second overlay, which the duplicate test expects to be destroyed.
  engine::ui::Panel* m_panel = nullptr;
  engine::MeshRenderer* m_scrim = nullptr;
};

// Returns -1 when there is no animation or it is of another type, so a missing runner cannot be
// mistaken for one that has played zero times.
int Runs(LoadingDisplay& display) {
  auto* anim = dynamic_cast<RecordedOvAnim*>(display.currentAnimation());
  if (anim == nullptr) return -1;
  const std::vector<std::string>& calls = anim->m_backend.calls;
  return int(std::count(calls.begin(), calls.end(), "Play(run)"));
}

TEST_F(LoadingDisplayTest, TheRunnerIsPlacedUnderTheDisplayOnItsLayerAndKeptAcrossScenes) {
  LoadingDisplay& display = MakeDisplay();
  EXPECT_EQ(LoadingDisplay::instance(), &display);
  EXPECT_TRUE(display.Object().IsPersistent());
  auto* placed = dynamic_cast<RecordedOvAnim*>(display.currentAnimation());
  ASSERT_NE(placed, nullptr);
  EXPECT_NE(placed, m_template);
  EXPECT_EQ(placed->Object().Parent()->Name(), "AnimParent");
  EXPECT_EQ(placed->Object().Layer(), OVERLAY_LAYER);
  EXPECT_EQ(placed->Object().FindChild("Legs")->Layer(), OVERLAY_LAYER);   // inactive parts too
  EXPECT_FALSE(display.IsCurrentlyLoading());
  EXPECT_NE(engine::Shader::Find("OVK/Particles/Alpha Blended"), nullptr);   // the copies' shader exists
}

TEST_F(LoadingDisplayTest, ABoneRunnerDrawsWithItsOwnCopiesInTheParticleShader) {
  engine::SceneObject& runner = engine::SceneObject::Create("BoneRunner");
  runner.AddComponent<engine::bone::BoneRig>();
  OvBoneAnim& source = runner.AddComponent<OvBoneAnim>();
  // The material and its shader name are taken before the display wakes, so the later checks can
  // show that the display changed a copy and not the template's own material.
  const engine::MaterialRef shared = runner.GetComponent<engine::bone::BoneRig>()->materials().at(0);
  const std::string sharedShader = shared->shader()->name();
  engine::SceneObject& o = engine::SceneObject::Create("Overlay");
  o.SetActive(false);
  LoadingDisplay& withBones = o.AddComponent<LoadingDisplay>();
  withBones.m_loadingTemplates = {&source};
  withBones.m_animParent = &o;
  o.SetActive(true);

  auto* placed = dynamic_cast<OvBoneAnim*>(withBones.currentAnimation());
  ASSERT_NE(placed, nullptr);
  const engine::MaterialRef copy = placed->GetComponent<engine::bone::BoneRig>()->materials().at(0);
  EXPECT_NE(copy, shared);
  EXPECT_EQ(copy->shader()->name(), "OVK/Particles/Alpha Blended");
  EXPECT_EQ(shared->shader()->name(), sharedShader);   // the template's material is untouched

  withBones.Display(true);
  Step(1);
  const engine::Color tint = copy->GetColor("_TintColor");
  EXPECT_EQ(tint, engine::Color::White()) << "the runner shows undimmed, not in the shader's half-grey default";
}

// The second request arrives while the overlay is already showing, so it must not restart the
// clip: the count stays at 1.
TEST_F(LoadingDisplayTest, ShowingTwicePlaysTheRunOnce) {
  LoadingDisplay& display = MakeDisplay();
  display.Display(true);
  display.Display(true);
  EXPECT_EQ(Runs(display), 1);
  EXPECT_FLOAT_EQ(m_panel->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ScrimAlpha(), 1.0f);
  EXPECT_TRUE(display.IsCurrentlyLoading());
}

TEST_F(LoadingDisplayTest, HidingWaitsHalfASecondAndAShowMeanwhileCancelsIt) {
  LoadingDisplay& display = MakeDisplay();
  display.Display(true);
  display.Display(false);
  // One frame of 0.25 s is short of the half second, so the panel stays opaque. The two frames
  // after it bring the total to 0.75 s, past the delay.
  Step(1, 0.25);
  EXPECT_FLOAT_EQ(m_panel->alpha(), 1.0f);   // still showing
  Step(2, 0.25);
  EXPECT_FLOAT_EQ(m_panel->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(ScrimAlpha(), 0.0f);
  auto* placed = dynamic_cast<RecordedOvAnim*>(display.currentAnimation());
  EXPECT_EQ(placed->m_backend.calls.back(), "Stop()");

  display.Display(true);
  display.Display(false);
  Step(1, 0.25);
  display.Display(true);   // within the half second
  // Four more frames add a full second, well past the moment when the cancelled hide would have
  // taken effect.
  Step(4, 0.25);
  EXPECT_FLOAT_EQ(m_panel->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ScrimAlpha(), 1.0f);
}

TEST_F(LoadingDisplayTest, WithoutTemplatesThePanelAndBackingStillShowAndOneWarningNamesTheObject) {
  // Capturing starts before the display is made, because the warning is logged while it wakes.
  LogCapture log;
  LoadingDisplay& display = MakeDisplay(false);
  EXPECT_EQ(display.currentAnimation(), nullptr);
  const std::vector<std::string> warnings = log.Texts(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("Overlay"), std::string::npos);
  // Cleared first so that the 1.0 read afterwards can only come from Display.
  m_panel->SetAlpha(0.0f);
  display.Display(true);
  EXPECT_FLOAT_EQ(m_panel->alpha(), 1.0f);
  EXPECT_FLOAT_EQ(ScrimAlpha(), 1.0f);
}

// The display that woke first stays the instance; the later one gives way and takes its whole
// object with it.
TEST_F(LoadingDisplayTest, ASecondDisplayRemovesItsOwnObject) {
  LoadingDisplay& first = MakeDisplay();
  LoadingDisplay& second = MakeDisplay();
  // The second object is freed at the end of the frame, so only a Ref may look at it afterwards.
  const engine::Ref<engine::SceneObject> secondObject(second.Object());
  Step();
  EXPECT_EQ(secondObject, nullptr);
  EXPECT_EQ(LoadingDisplay::instance(), &first);
  EXPECT_FALSE(first.Object().IsDestroyed());
}

TEST_F(LoadingDisplayTest, TheOlderLoadingTextCyclesItsDotsEveryQuarterSecond) {
  engine::SceneObject& cameraObject = engine::SceneObject::Create("LoadingCamera");
  engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
  engine::SceneObject& o = engine::SceneObject::Create("Loading");
  o.SetActive(false);
  StoredOvTxt& label = o.AddComponent<StoredOvTxt>();
  Loading& loading = o.AddComponent<Loading>();
  loading.m_camera = &camera;
  loading.m_loadingLabel = &label;
  o.SetActive(true);
  EXPECT_FALSE(cameraObject.ActiveSelf());   // off until shown

  LogCapture log;
  loading.Show();
  EXPECT_TRUE(cameraObject.ActiveSelf());
  EXPECT_TRUE(o.IsPersistent());
  EXPECT_TRUE(log.HasContaining(LogLevel::Info, " Showing loading text."));
  // Each text is read before the clock moves, so the first is the state right after Show. Three
  // dots appear at 0.75 s and the cycle starts again without dots at 1.0 s.
  const char* texts[] = {"Loading", "Loading.", "Loading..", "Loading...", "Loading", "Loading."};
  for (const char* text : texts) {
    EXPECT_EQ(label.shown(), text);
    Step(1, 0.25);
  }
}

TEST_F(LoadingDisplayTest, LocalisationStartsInEnglish) {
  // Another language is set first, so reading English afterwards proves that the component changed
  // it.
  engine::ui::Strings::SetLanguage("French");
  engine::SceneObject::Create("Init").AddComponent<WidgetLocalizationInit>();
  Step();
  EXPECT_EQ(engine::ui::Strings::language(), "English");
}

}  // namespace
}  // namespace game
