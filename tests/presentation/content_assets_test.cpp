// The hero's placeholder art, the game's synthetic sounds and the forest tile set, loaded the way the game
// loads them. Every file must read without an error or a warning, and what code and other data rely on
// must hold: every form has every clip under the same name (a form change carries the clip over), the
// art stands on the bottom of the controller box it stands for, loops wrap without a jump or a click,
// effects end on their own, and the tile characters the rooms are written in mean what they say.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/bone/bone_renderer.h"
#include "engine/bone/bone_rig.h"
#include "engine/bone/skeleton_data.h"
#include "engine/core/app/screen.h"
#include "engine/core/data/instantiate.h"
#include "engine/core/data/template_asset.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/resources/resource_cache.h"
#include "engine/platform/json.h"
#include "engine/render/camera.h"
#include "engine/render/headless_backend.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_world.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/texture.h"
#include "engine/sprite/tile_map.h"
#include "engine/sprite/tile_set.h"
#include "presentation/anim/ov_bone_anim.h"
#include "presentation/anim/ov_ps_anim.h"
#include "presentation/audio/audio_singleton.h"
#include "tests/presentation/content_types.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::LogLevel;
using engine::bone::AttachmentData;
using engine::bone::ClipData;
using engine::bone::SkeletonData;

/// The forms as the hero template sizes their controllers: the art is one box of 2r x h.
struct Form {
  int index;
  float height, radius;
};
constexpr Form FORMS[] = {{1, 1.0f, 0.4f}, {2, 1.5f, 0.45f}, {3, 2.0f, 0.6f}};

/// The first form's colour, exactly: whole-game runs find the hero in screenshots by it.
constexpr std::uint8_t FORM1_RGB[] = {255, 0, 204};

/// Every clip the hero's code and graph play, with how long it may run.
struct ClipRule {
  const char* name;
  bool loop;
  float minLength, maxLength;   // seconds
};
constexpr ClipRule CLIPS[] = {
    {"idle", true, 0.4f, 1.0f},        {"walk", true, 0.4f, 1.0f},      {"run", true, 0.4f, 1.0f},
    {"jumpUpLoop", true, 0.4f, 1.0f},  {"jumpApex", false, 0.2f, 1.5f}, {"fall", true, 0.4f, 1.0f},
    {"land", false, 0.2f, 1.5f},       {"getHit", false, 0.2f, 1.5f},
    {"die", false, 1.5f, 2.5f},         // the death action waits 1.5 s: the clip must fill it
    {"celebrate", false, 0.2f, 1.5f},
    {"wallSlide", true, 0.2f, 1.0f},    {"ledgeGrab", true, 0.4f, 1.5f}, {"ledgePullUp", false, 0.2f, 0.6f},
    {"devoCharge", false, 0.5f, 0.7f},  // the charge lasts as long as this clip
    {"devoBlast", false, 0.2f, 1.5f},
    // The strikes and slams outlast their cancel times in the hero's graph, so a follow-up can cut them.
    {"attack", false, 0.3f, 0.6f},      {"strongAttack", false, 0.5f, 1.0f}, {"airAttack", false, 0.25f, 0.6f},
    {"slamFall", true, 0.2f, 1.0f},     {"slamLand", false, 0.3f, 0.6f},     {"groundSlam", false, 0.2f, 0.6f},
    {"groundSlamRecover", false, 0.25f, 0.6f},
    {"grab", true, 0.4f, 1.0f},         {"push", true, 0.4f, 1.0f},      {"pull", true, 0.4f, 1.0f},
    // In the water; the punch outlasts its cancel time as the strikes do.
    {"waterWalk", true, 0.3f, 1.0f},    {"bobStart", false, 0.1f, 0.6f},     {"bob", true, 0.4f, 1.5f},
    {"swimIdle", true, 0.4f, 1.5f},     {"swimFast", false, 0.2f, 0.8f},     {"swimSlow", true, 0.4f, 1.5f},
    {"swimPunch", false, 0.25f, 0.6f},
    {"depixel", false, 0.6f, 1.5f},     // the warp's dissolve: the hero stays gone when it ends
};

/// The clips in which the hands strike: only these may turn the "attack" collider on.
const std::set<std::string> STRIKE_CLIPS = {"attack",   "strongAttack", "airAttack", "slamFall",
                                           "slamLand", "groundSlam",   "swimPunch"};

std::string SkeletonPath(const Form& f) { return "resources/Skeletons/quib_form" + std::to_string(f.index) + ".json"; }
std::string AnimationPath(const Form& f) { return "templates/hero/quib_form" + std::to_string(f.index) + "_animation.json"; }
std::string DustPath(const Form& f) { return "templates/hero/effects/quib_form" + std::to_string(f.index) + "_land_dust.json"; }

std::string Lines(const engine::test::LogCapture& logs) {
  std::string text;
  for (const engine::LogEntry& e : logs.Entries()) text += e.text + "\n";
  return text;
}

/// The sprite renderers of one scene or template file that would draw the labelled placeholder, as
/// "where: object 'NAME'": every component of type SpriteRenderer, at any depth, whose "m_sprite" is not
/// a "<sheet>#<frame>" naming a frame with a texture. The name is that of the nearest object round it.
std::vector<std::string> RenderersWithoutPicture(const nlohmann::json& file, const std::string& where) {
  std::vector<std::string> found;
  const std::function<void(const nlohmann::json&, const std::string&)> walk = [&](const nlohmann::json& v,
                                                                                 std::string name) {
    if (v.is_array()) {
      for (const nlohmann::json& item : v) walk(item, name);
      return;
    }
    if (!v.is_object()) return;
    if (const auto n = v.find("name"); n != v.end() && n->is_string()) name = n->get<std::string>();
    if (const auto type = v.find("type"); type != v.end() && *type == "SpriteRenderer") {
      const nlohmann::json* sprite = v.contains("fields") && v["fields"].is_object() && v["fields"].contains("m_sprite")
                                         ? &v["fields"]["m_sprite"]
                                         : nullptr;
      const engine::SpriteRef picture =
          sprite != nullptr && sprite->is_string() ? engine::Sprite::Find(sprite->get<std::string>()) : nullptr;
      if (picture == nullptr || picture->texture() == nullptr) found.push_back(where + ": object '" + name + "'");
    }
    for (const auto& [key, value] : v.items())
      if (key != "fields") walk(value, name);
  };
  walk(file, "");
  return found;
}

class ContentAssetsTest : public engine::test::EngineTest {
protected:
  void SetUp() override {
    m_engine.App().GetState().contentPath = QUIB_CONTENT_DIR_DEFAULT;
    engine::TypeRegistry& registry = m_engine.Service<engine::TypeRegistry>();
    test::RegisterContentTypes(registry);
    engine::bone::ClearSkeletonCache();   // the cache is process-wide: read this test's files afresh
  }
  void TearDown() override { engine::bone::ClearSkeletonCache(); }

  static engine::AssetRef<engine::TemplateAsset> Template(const std::string& path) {
    return engine::ResourceCache::Current()->LoadFile<engine::TemplateAsset>(path);
  }
  /// A particle effect stays quiet until played, then emits at once; a one-shot is over within a second
  /// (the clean-up delays the hero's states give effects), a loop runs until stopped and then dies away.
  /// Its particles are a sprite of its own with see-through edges, not opaque squares.
  void ExpectPlaysWhenTold(Anim& effect, bool loops) {
    engine::ParticleSystem* system = effect.sceneObject().GetComponent<engine::ParticleSystem>();
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->texture(), nullptr) << "no particle sprite";
    const std::vector<engine::Color> pixels = system->texture()->GetPixels();
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](const engine::Color& c) { return c.a == 0.0f; }))
        << "a particle sprite clear round its shape";
    EXPECT_TRUE(std::any_of(pixels.begin(), pixels.end(), [](const engine::Color& c) { return c.a > 0.5f; }))
        << "a particle sprite that shows";
    EXPECT_EQ(system->loop(), loops);
    Step(2);
    EXPECT_EQ(system->particleCount(), 0) << "it waits to be played";
    effect.Play();
    Step(6);
    EXPECT_GT(system->particleCount(), 3);
    Step(60);
    if (loops) {
      EXPECT_GT(system->particleCount(), 0) << "a loop keeps going";
      effect.Stop();
      Step(60);
    }
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_FALSE(system->isPlaying());
  }
  /// The form's animation as the form controller makes it: a copy under a parent at the origin.
  OvBoneAnim* Animation(const Form& f) {
    const engine::AssetRef<engine::TemplateAsset> asset = Template(AnimationPath(f));
    if (!asset || asset->Root() == nullptr) return nullptr;
    engine::SceneObject& parent = engine::SceneObject::Create("Form" + std::to_string(f.index));
    engine::SceneObject* copy = engine::Instantiate(asset, &parent);
    return copy != nullptr ? copy->GetComponent<OvBoneAnim>() : nullptr;
  }
};

// Every form's skeleton: the two bones effects hang on, pictures that fill the box of the form's size
// standing on the feet, a body tinted a colour of its own that shows that colour exactly over most of
// what it draws (white there), and the same clips under the same names, each as long as its use needs.
TEST_F(ContentAssetsTest, EveryFormHasItsBoxAndTheSameClips) {
  engine::test::LogCapture logs;
  std::set<std::vector<float>> colours;
  std::vector<std::string> firstFormClips;
  for (const Form& form : FORMS) {
    SCOPED_TRACE(SkeletonPath(form));
    const std::shared_ptr<const SkeletonData> skeleton = engine::bone::LoadSkeleton(SkeletonPath(form));
    ASSERT_NE(skeleton, nullptr);

    const int root = skeleton->FindBone("root");
    const int hands = skeleton->FindBone("hands");
    ASSERT_EQ(root, 0);
    ASSERT_GE(hands, 0);
    EXPECT_EQ(skeleton->bones[std::size_t(root)].parent, -1);
    EXPECT_EQ(skeleton->bones[std::size_t(hands)].parent, root);
    EXPECT_EQ(skeleton->bones[std::size_t(root)].position, engine::Vec2{});   // the feet: the art's origin

    ASSERT_FALSE(skeleton->slots.empty());
    for (const engine::bone::SlotData& slot : skeleton->slots) {
      SCOPED_TRACE(slot.name);
      EXPECT_EQ(slot.bone, root);
      ASSERT_GE(slot.attachmentIndex, 0);
      const AttachmentData& picture = skeleton->attachments[std::size_t(slot.attachmentIndex)];
      EXPECT_EQ(picture.type, AttachmentData::Type::Sprite);
      EXPECT_NE(engine::Sprite::Find(picture.sprite), nullptr);
      ASSERT_TRUE(picture.size.has_value());
      EXPECT_FLOAT_EQ(picture.size->x, 2.0f * form.radius);
      EXPECT_FLOAT_EQ(picture.size->y, form.height);
      EXPECT_FLOAT_EQ(picture.offset.x, 0.0f);
      EXPECT_FLOAT_EQ(picture.offset.y, 0.5f * form.height);   // standing on the root, not centred on it
    }

    // The body is drawn first, under the face, and takes the form's colour from its slot.
    const engine::bone::SlotData& body = skeleton->slots[0];
    EXPECT_EQ(body.name, "body");
    EXPECT_FLOAT_EQ(body.color.a, 1.0f);
    colours.insert({body.color.r, body.color.g, body.color.b});
    if (form.index == 1) {
      EXPECT_EQ(std::lround(body.color.r * 255.0f), FORM1_RGB[0]);
      EXPECT_EQ(std::lround(body.color.g * 255.0f), FORM1_RGB[1]);
      EXPECT_EQ(std::lround(body.color.b * 255.0f), FORM1_RGB[2]);
    }
    // Only white pixels come out in the tint exactly; screenshots count them.
    const engine::SpriteRef bodyPicture = engine::Sprite::Find(skeleton->attachments[std::size_t(body.attachmentIndex)].sprite);
    ASSERT_NE(bodyPicture, nullptr);
    ASSERT_NE(bodyPicture->texture(), nullptr);
    const engine::Rect r = bodyPicture->rect();
    int white = 0, drawn = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
      for (int x = int(r.x); x < int(r.x + r.width); ++x) {
        const engine::Color c = bodyPicture->texture()->GetPixel(x, y);
        drawn += c.a > 0.0f;
        white += c.r == 1.0f && c.g == 1.0f && c.b == 1.0f && c.a == 1.0f;
      }
    EXPECT_GT(white, drawn / 2) << "the form's colour over most of the body, outline and shading round it";

    std::vector<std::string> names;
    for (const ClipData& clip : skeleton->clips) names.push_back(clip.name);
    if (form.index == 1) firstFormClips = names;
    EXPECT_EQ(names, firstFormClips) << "every form lists the same clips";
    for (const ClipRule& rule : CLIPS) {
      SCOPED_TRACE(rule.name);
      const int index = skeleton->FindClip(rule.name);
      ASSERT_GE(index, 0) << "missing clip";
      const ClipData& clip = skeleton->clips[std::size_t(index)];
      EXPECT_EQ(clip.loop, rule.loop);
      EXPECT_GE(clip.length, rule.minLength);
      EXPECT_LE(clip.length, rule.maxLength);
      EXPECT_FALSE(clip.bones.empty()) << "a clip without keys shows nothing happening";
    }
    EXPECT_EQ(skeleton->clips[std::size_t(skeleton->defaultClip)].name, "idle");
  }
  EXPECT_EQ(colours.size(), std::size(FORMS)) << "each form has a colour of its own";
  EXPECT_EQ(logs.Count(LogLevel::Error) + logs.Count(LogLevel::Warning), 0) << Lines(logs);
}

// The hands carry the one collider the form controllers relay to the strikes: tagged exactly "attack" on
// the friendly attack layer. The bone runtime leaves a collider on in a clip without a key for it, so
// every clip keys it: on for a part of each strike and slam, off from the start of every other clip (or
// the standing hero would strike whatever he touches).
TEST_F(ContentAssetsTest, TheHandsStrikeOnlyInTheStrikeAndSlamClips) {
  for (const Form& form : FORMS) {
    SCOPED_TRACE(SkeletonPath(form));
    const std::shared_ptr<const SkeletonData> skeleton = engine::bone::LoadSkeleton(SkeletonPath(form));
    ASSERT_NE(skeleton, nullptr);
    ASSERT_EQ(skeleton->colliders.size(), 1u);
    const engine::bone::ColliderData& collider = skeleton->colliders[0];
    EXPECT_EQ(collider.tag, "attack");
    EXPECT_EQ(collider.layer, 22);
    EXPECT_EQ(collider.bone, skeleton->FindBone("hands"));
    for (const ClipData& clip : skeleton->clips) {
      SCOPED_TRACE(clip.name);
      ASSERT_EQ(clip.colliders.size(), 1u) << "every clip keys the collider";
      const std::vector<engine::bone::BoolKey>& keys = clip.colliders[0].enabled;
      ASSERT_FALSE(keys.empty());
      const bool strikes = std::any_of(keys.begin(), keys.end(), [](const engine::bone::BoolKey& k) { return k.value; });
      EXPECT_EQ(strikes, STRIKE_CLIPS.count(clip.name) == 1);
      if (!strikes) {
        EXPECT_FLOAT_EQ(keys.front().time, 0.0f);
      }
    }
  }
}

// The hero template sizes each form's controller and names its art: the art must be the box of exactly
// that size, or the hero is drawn larger or smaller than he collides.
TEST_F(ContentAssetsTest, TheHeroTemplatesFormsWearArtOfTheirOwnSize) {
  using Json = engine::platform::json::Json;
  const std::optional<Json> hero =
      engine::platform::json::ReadFile(std::filesystem::path(QUIB_CONTENT_DIR_DEFAULT) / "templates/hero/quib.json");
  ASSERT_TRUE(hero.has_value());
  // Every object of the file by its id, and every form controller's fields in file order.
  std::map<int, const Json*> objects;
  std::vector<const Json*> forms;
  const std::function<void(const Json&)> walk = [&](const Json& object) {
    if (object.contains("id") && object["id"].is_number_integer()) objects[object["id"].get<int>()] = &object;
    const auto components = object.find("components");
    if (components != object.end() && components->is_array())
      for (const Json& c : *components)
        if (c.value("type", "") == "QuibAnimationController" && c.contains("fields")) forms.push_back(&c["fields"]);
    const auto children = object.find("children");
    if (children != object.end() && children->is_array())
      for (const Json& child : *children) walk(child);
  };
  walk((*hero)["object"]);
  ASSERT_EQ(forms.size(), std::size(FORMS));
  std::set<std::string> skeletons;
  for (std::size_t i = 0; i < forms.size(); ++i) {
    const Json& fields = *forms[i];
    SCOPED_TRACE("form " + std::to_string(i + 1));
    const float height = fields.value("m_controllerHeight", 0.0f);
    const float radius = fields.value("m_controllerRadius", 0.0f);
    const int artId = fields.value("m_characterAnimationTemplate", Json::object()).value("ref", -1);
    ASSERT_TRUE(objects.count(artId)) << "the art reference names no object of the file";
    const std::string artTemplate = objects[artId]->value("template", "");
    ASSERT_FALSE(artTemplate.empty()) << "the art is an instance of an animation template";

    const engine::AssetRef<engine::TemplateAsset> art = Template(artTemplate);
    ASSERT_TRUE(art);
    const engine::bone::BoneRig* rig = art->Root()->GetComponent<engine::bone::BoneRig>();
    ASSERT_NE(rig, nullptr);
    skeletons.insert(rig->skeletonPath());
    const std::shared_ptr<const SkeletonData> skeleton = engine::bone::LoadSkeleton(rig->skeletonPath());
    ASSERT_FALSE(skeleton->attachments.empty());
    const AttachmentData& box = skeleton->attachments[0];
    ASSERT_TRUE(box.size.has_value());
    EXPECT_FLOAT_EQ(box.size->x, 2.0f * radius);
    EXPECT_FLOAT_EQ(box.size->y, height);
  }
  EXPECT_EQ(skeletons.size(), std::size(FORMS)) << "each form wears its own art";
}

// A looping clip wraps from its end to its start: every track must start at 0, end at the clip's end and
// hold the same value at both, or the art jumps once a cycle.
TEST_F(ContentAssetsTest, LoopingClipsWrapWithoutAJump) {
  const auto same = [](engine::Vec2 a, engine::Vec2 b) { return std::abs(a.x - b.x) < 1e-5f && std::abs(a.y - b.y) < 1e-5f; };
  for (const Form& form : FORMS) {
    const std::shared_ptr<const SkeletonData> skeleton = engine::bone::LoadSkeleton(SkeletonPath(form));
    for (const ClipData& clip : skeleton->clips) {
      if (!clip.loop) continue;
      for (const engine::bone::BoneTrack& track : clip.bones) {
        SCOPED_TRACE(SkeletonPath(form) + " " + clip.name + " " + skeleton->bones[std::size_t(track.bone)].name);
        for (const auto* keys : {&track.position, &track.scale}) {
          if (keys->empty()) continue;
          EXPECT_FLOAT_EQ(keys->front().time, 0.0f);
          EXPECT_FLOAT_EQ(keys->back().time, clip.length);
          EXPECT_TRUE(same(keys->front().value, keys->back().value));
        }
        if (track.rotation.empty()) continue;
        EXPECT_FLOAT_EQ(track.rotation.front().time, 0.0f);
        EXPECT_FLOAT_EQ(track.rotation.back().time, clip.length);
        EXPECT_FLOAT_EQ(track.rotation.front().value, track.rotation.back().value);
      }
    }
  }
}

// The animation templates the form controllers instantiate: a bone animation facade over the form's
// skeleton, playing "idle" by itself, with every clip reachable through the facade and the drawn box
// standing on the copy's origin (the art offset puts that origin at the bottom of the controller box).
TEST_F(ContentAssetsTest, AnimationTemplatesStandOnTheirOrigin) {
  engine::test::LogCapture logs;
  for (const Form& form : FORMS) {
    SCOPED_TRACE(AnimationPath(form));
    OvBoneAnim* anim = Animation(form);
    ASSERT_NE(anim, nullptr);
    ASSERT_NE(anim->anim(), nullptr);
    engine::bone::BoneRig* rig = anim->GetComponent<engine::bone::BoneRig>();
    ASSERT_NE(rig, nullptr);
    EXPECT_EQ(rig->skeletonPath(), SkeletonPath(form));
    for (const ClipRule& rule : CLIPS) EXPECT_TRUE(anim->HasClip(rule.name)) << rule.name;
    Step();
    EXPECT_EQ(anim->currentClip().value_or(""), "idle");

    const engine::bone::BoneRenderer* renderer = rig->renderer();
    ASSERT_NE(renderer, nullptr);
    const engine::Bounds drawn = renderer->bounds();
    EXPECT_NEAR(drawn.Min().y, 0.0f, 1e-4f);
    EXPECT_NEAR(drawn.center.x, 0.0f, 1e-4f);
    EXPECT_NEAR(drawn.Size().x, 2.0f * form.radius, 0.02f * form.radius);   // idle breathes a little
    EXPECT_NEAR(drawn.Size().y, form.height, 0.02f * form.height);
    EXPECT_NE(OvBoneAnim::GetBoneTransform(anim, "hands"), nullptr);
  }
  EXPECT_EQ(logs.Count(LogLevel::Error) + logs.Count(LogLevel::Warning), 0) << Lines(logs);
}

// What whole-game runs look for in screenshots: the first form's box reaches the picture in its exact
// colour, through the skeleton's default material and the headless renderer.
TEST_F(ContentAssetsTest, TheFirstFormDrawsInItsExactColour) {
  engine::Screen::SetSize(320, 180);
  engine::SceneObject& eye = m_engine.CreateObject("Main");
  eye.GetTransform().SetPosition({0.0f, 0.5f, -10.0f});
  eye.SetTag("MainCamera");
  engine::Camera& camera = eye.AddComponent<engine::Camera>();
  camera.SetOrthographicSize(2.0f);
  camera.SetBackgroundColor(engine::Color(0.1f, 0.1f, 0.1f));
  OvBoneAnim* anim = Animation(FORMS[0]);
  ASSERT_NE(anim, nullptr);
  Step();
  engine::RenderWorld::Current().BuildFrame();
  engine::HeadlessBackend backend;
  std::vector<std::uint8_t> pixels;
  ASSERT_TRUE(backend.Render(engine::RenderWorld::Current().List(), 320, 180, pixels));
  const std::size_t centre = (std::size_t(90) * 320 + 160) * 4;
  ASSERT_GT(pixels.size(), centre + 3);
  EXPECT_EQ(pixels[centre + 0], FORM1_RGB[0]);
  EXPECT_EQ(pixels[centre + 1], FORM1_RGB[1]);
  EXPECT_EQ(pixels[centre + 2], FORM1_RGB[2]);
}

// The landing dust of each form, hung on the feet bone as the landing state does: it starts where the
// feet are, puffs at once, and is over within a second, so a one-second clean-up never cuts it short.
TEST_F(ContentAssetsTest, LandingDustPuffsAtTheFeetAndEnds) {
  engine::test::LogCapture logs;
  for (const Form& form : FORMS) {
    SCOPED_TRACE(DustPath(form));
    OvBoneAnim* body = Animation(form);
    ASSERT_NE(body, nullptr);
    body->Object().GetTransform().SetPosition({3.0f, 2.0f, 0.0f});
    engine::Transform* feet = OvBoneAnim::GetBoneTransform(body, "root");
    ASSERT_NE(feet, nullptr);

    const engine::AssetRef<engine::TemplateAsset> asset = Template(DustPath(form));
    ASSERT_TRUE(asset);
    ASSERT_NE(asset->Root(), nullptr);
    OvAnim* prototype = asset->Root()->GetComponent<OvPSAnim>();
    ASSERT_NE(prototype, nullptr);
    Anim* dust = OvAnim::InstantiateAnim(prototype, feet);
    ASSERT_NE(dust, nullptr);
    const engine::Vec3 at = dust->transform().Position();
    EXPECT_NEAR(at.x, 3.0f, 1e-5f);
    EXPECT_NEAR(at.y, 2.0f, 1e-5f);

    ExpectPlaysWhenTold(*dust, false);
  }
  EXPECT_EQ(logs.Count(LogLevel::Error) + logs.Count(LogLevel::Warning), 0) << Lines(logs);
}

// The effects of the hero's form changes and blast: each waits to be played, and each one-shot is over
// within a second; the charge glow lasts until it is stopped and then dies away.
TEST_F(ContentAssetsTest, HeroEffectsPlayWhenToldAndEnd) {
  struct Effect {
    const char* path;
    bool loops;
  };
  const Effect effects[] = {
      {"templates/hero/effects/quib_devo_blast.json", false},
      {"templates/hero/effects/quib_devo_charge.json", true},
      {"templates/hero/effects/quib_ding.json", false},
      {"templates/hero/effects/quib_devolve.json", false},
      {"templates/hero/effects/quib_bruiser_land.json", false},
      {"templates/hero/effects/quib_slam_spark.json", false},
  };
  engine::test::LogCapture logs;
  for (const Effect& e : effects) {
    SCOPED_TRACE(e.path);
    const engine::AssetRef<engine::TemplateAsset> asset = Template(e.path);
    ASSERT_TRUE(asset);
    ASSERT_NE(asset->Root(), nullptr);
    engine::SceneObject& hero = engine::SceneObject::Create("Hero");
    Anim* effect = OvAnim::InstantiateAnim(asset->Root()->GetComponent<OvPSAnim>(), &hero.GetTransform());
    ASSERT_NE(effect, nullptr);
    ExpectPlaysWhenTold(*effect, e.loops);
  }
  EXPECT_EQ(logs.Count(LogLevel::Error) + logs.Count(LogLevel::Warning), 0) << Lines(logs);
}

// The hit spark is copied under each enemy the hero strikes and nothing plays it: it must burst as soon
// as the copy wakes, then die away.
TEST_F(ContentAssetsTest, TheHitSparkBurstsWhenCopiedAndEnds) {
  engine::test::LogCapture logs;
  const engine::AssetRef<engine::TemplateAsset> asset = Template("templates/hero/effects/quib_hit_spark.json");
  ASSERT_TRUE(asset);
  ASSERT_NE(asset->Root(), nullptr);
  engine::SceneObject& enemy = engine::SceneObject::Create("Enemy");
  engine::SceneObject* copy = engine::Instantiate(asset, &enemy);
  ASSERT_NE(copy, nullptr);
  engine::ParticleSystem* system = copy->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(system, nullptr);
  ASSERT_NE(system->texture(), nullptr);
  Step(4);
  EXPECT_GT(system->particleCount(), 0);
  Step(60);
  EXPECT_EQ(system->particleCount(), 0);
  EXPECT_EQ(logs.Count(LogLevel::Error) + logs.Count(LogLevel::Warning), 0) << Lines(logs);
}

// The game's sounds decode through the engine as shipped: mono 22.05 kHz, of a length fit for their use,
// and silent at both ends, so one-shots start without a click and loops wrap without one.
TEST_F(ContentAssetsTest, SoundsDecodeAndLoopsWrapOnSilence) {
  struct Sound {
    const char* name;
    bool loop;
    float minLength, maxLength;   // seconds
  };
  const Sound sounds[] = {
      {"QuibJump1", false, 0.05f, 0.5f},     {"QuibJump2", false, 0.05f, 0.5f},   {"QuibJump3", false, 0.05f, 0.5f},
      {"QuibEvolve", false, 0.2f, 1.5f},     {"QuibLowHealthLoop", true, 0.5f, 2.0f},
      {"Death", false, 0.3f, 1.5f},          {"TypewriterBeep", false, 0.01f, 0.2f},
      {"QuibBatProjectile", false, 0.05f, 0.5f},
      {"QuibWallSlideLoop", true, 0.2f, 1.0f},
      {"WaterSplash", false, 0.1f, 0.8f},    {"SwimStroke", false, 0.05f, 0.5f},  {"SwimPunch", false, 0.05f, 0.5f},
      {"ForestLoop", true, 2.0f, 10.0f},     {"ForestClimbLoop", true, 2.0f, 10.0f},
      {"PushBlockScrapeLoop", true, 0.3f, 2.0f},
      {"HiddenAreaReveal", false, 0.2f, 1.0f}, {"PlatformCrumble", false, 0.1f, 0.6f},
      {"JumpPadBoing", false, 0.1f, 0.6f},
      {"HeartCollect", false, 0.2f, 1.0f},   {"TreasureOpen", false, 0.2f, 1.0f}, {"WarpOut", false, 0.1f, 0.8f},
      {"GhostAppear", false, 0.5f, 2.0f},    {"VillagerRescued", false, 0.2f, 1.0f},
      {"SignOpen", false, 0.05f, 0.4f},
      {"PlatePress", false, 0.05f, 0.5f},    {"PlateRelease", false, 0.05f, 0.5f},
      {"ShooterFire", false, 0.05f, 0.5f},
      {"SpikesRise", false, 0.1f, 0.6f},    {"SpikesSink", false, 0.1f, 0.6f},
      {"MeteorImpact", false, 0.2f, 1.0f},  {"SpikeRattle", false, 0.1f, 0.8f},
      {"SpikeBreak", false, 0.1f, 0.8f},
      {"CheckpointChime", false, 0.3f, 1.5f},  {"WarpHumLoop", true, 0.5f, 3.0f},
      {"PlatformGrindLoop", true, 0.3f, 2.0f}, {"QuibDepixel", false, 0.3f, 2.0f},
      {"Enemies/EnemyGetHit", false, 0.05f, 0.5f}, {"Enemies/EnemyDeath", false, 0.2f, 1.0f},
      {"TallyTick", false, 0.01f, 0.05f},    {"TallyVillager", false, 0.1f, 0.4f},
      {"SmashBlockHit", false, 0.1f, 0.6f},  {"BushRustle", false, 0.1f, 0.6f},  {"VinesSnap", false, 0.1f, 0.6f},
      {"ButtonClick", false, 0.01f, 0.1f},
      {"CoinCollected", false, 0.05f, 0.5f},
      {"TreasureDetected", false, 0.1f, 0.5f}, {"VillagerDetected", false, 0.2f, 0.6f},
      {"AchievementFanfare", false, 0.3f, 1.2f},
      {"MapLoop", true, 3.0f, 8.0f},        {"MapRoadLoop", true, 0.2f, 1.0f},
      {"MapNodeReached", false, 0.05f, 0.3f}, {"MapLevelUnlock", false, 0.3f, 1.5f},
  };
  constexpr int NEAR_SILENT = 328;   // 1% of full scale
  engine::test::LogCapture logs;
  std::uintmax_t bytes = 0;
  for (const Sound& s : sounds) {
    const std::string path = std::string("resources/Audio/") + s.name + ".wav";
    SCOPED_TRACE(path);
    const engine::AudioClip clip = engine::AudioClip::Load(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip.frequency(), 22050);
    EXPECT_EQ(clip.channels(), 1);
    EXPECT_GE(clip.length(), s.minLength);
    EXPECT_LE(clip.length(), s.maxLength);
    const std::vector<std::int16_t>& pcm = clip.Data()->pcm;
    ASSERT_GE(pcm.size(), 4u);
    int peak = 0;
    for (std::int16_t v : pcm) peak = std::max(peak, std::abs(int(v)));
    EXPECT_GT(peak, 3000) << "audible";
    EXPECT_LE(std::abs(int(pcm.front())), NEAR_SILENT);
    EXPECT_LE(std::abs(int(pcm.back())), NEAR_SILENT);
    if (s.loop) {
      // The last sample runs into the first: no step between them either.
      EXPECT_LE(std::abs(int(pcm.back()) - int(pcm.front())), NEAR_SILENT);
    }
    bytes += std::filesystem::file_size(std::filesystem::path(QUIB_CONTENT_DIR_DEFAULT) / path);
  }
  EXPECT_LT(bytes, 1500000u) << "the placeholder sounds stay small";
  EXPECT_EQ(logs.Count(LogLevel::Error) + logs.Count(LogLevel::Warning), 0) << Lines(logs);
}

// The shared-sound table holds the shared sounds the hero, the water, the doors, the cheat object and the
// ghost play, once each, with clips that decode.
TEST_F(ContentAssetsTest, SharedSoundTableHoldsTheHerosSounds) {
  engine::test::LogCapture logs;
  const engine::AssetRef<engine::TemplateAsset> asset = Template("templates/audio/audio_singleton.json");
  ASSERT_TRUE(asset);
  engine::SceneObject* copy = engine::Instantiate(asset);
  ASSERT_NE(copy, nullptr);
  AudioSingleton* table = copy->GetComponent<AudioSingleton>();
  ASSERT_NE(table, nullptr);
  for (AudioSingletonEnum id : {AudioSingletonEnum::Death, AudioSingletonEnum::TypewriterBeep,
                                AudioSingletonEnum::QuibBatProjectile, AudioSingletonEnum::WaterSplash,
                                AudioSingletonEnum::HiddenAreaReveal,
                                AudioSingletonEnum::GhostAppear, AudioSingletonEnum::TreasureOpen,
                                AudioSingletonEnum::WarpOut, AudioSingletonEnum::ButtonClick}) {
    SCOPED_TRACE(AudioSingletonEnumName(id));
    const auto& list = table->audioList();
    const auto count = std::count_if(list.begin(), list.end(), [&](const AudioSingletonData& d) { return d.m_id == id; });
    EXPECT_EQ(count, 1);
    const auto it = std::find_if(list.begin(), list.end(), [&](const AudioSingletonData& d) { return d.m_id == id; });
    ASSERT_NE(it, list.end());
    EXPECT_TRUE(it->m_clip);
    EXPECT_GT(it->m_clip.length(), 0.0f);
  }
  EXPECT_EQ(logs.Count(LogLevel::Error) + logs.Count(LogLevel::Warning), 0) << Lines(logs);
}

// The forest tile set: each character means what the rooms are written with, every tile that draws has
// its picture, and each slope's picture fills the side its collider fills.
TEST_F(ContentAssetsTest, ForestTilesMeanWhatRoomsAreWrittenWith) {
  engine::test::LogCapture logs;
  const engine::AssetRef<engine::TileSet> set =
      engine::ResourceCache::Current()->LoadFile<engine::TileSet>("resources/Tiles/forest.json");
  ASSERT_TRUE(set);
  // Corners of a picture: 0 left or bottom, 1 right or top.
  struct Corner {
    int x, y;
  };
  struct Tile {
    char c;
    engine::TileShape shape;
    bool draws;
    std::vector<Corner> filled, clear;
  };
  const Tile tiles[] = {
      {'#', engine::TileShape::Solid, true, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}, {}},
      {'/', engine::TileShape::SlopeUpRight, true, {{1, 0}}, {{0, 1}}},
      {'\\', engine::TileShape::SlopeUpLeft, true, {{0, 0}}, {{1, 1}}},
      {'.', engine::TileShape::Empty, false, {}, {}},
  };
  for (const Tile& t : tiles) {
    SCOPED_TRACE(std::string(1, t.c));
    const engine::TileDef* tile = set->Find(t.c);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->Shape(), t.shape);
    EXPECT_EQ(tile->Draws(), t.draws);
    EXPECT_FALSE(tile->spriteMissing);
    if (!t.draws) continue;
    ASSERT_NE(tile->sprite, nullptr);
    ASSERT_NE(tile->sprite->texture(), nullptr);
    const engine::Rect r = tile->sprite->rect();
    const engine::Texture& texture = *tile->sprite->texture();
    const auto alpha = [&](Corner c) {
      return texture.GetPixel(int(r.x) + c.x * (int(r.width) - 1), int(r.y) + c.y * (int(r.height) - 1)).a;
    };
    for (Corner c : t.filled) EXPECT_GT(alpha(c), 0.5f) << "corner " << c.x << ", " << c.y;
    for (Corner c : t.clear) EXPECT_LT(alpha(c), 0.5f) << "corner " << c.x << ", " << c.y;
  }

  // A strip of every character builds into one textured renderer and one terrain collider: a tile whose
  // picture failed would draw through a second, untextured placeholder group.
  engine::SceneObject& object = engine::SceneObject::Create("Tilemap");
  engine::TileMap& map = object.AddComponent<engine::TileMap>();
  map.SetTileSet(set);
  engine::TileMapLayer ground;
  ground.name = "Ground";
  ground.rows = {"..../\\....", "##########"};
  map.SetLayers({ground});
  map.Build();
  EXPECT_EQ(map.Renderers().size(), 1u);
  EXPECT_EQ(map.Colliders().size(), 1u);
  EXPECT_EQ(logs.Count(LogLevel::Error) + logs.Count(LogLevel::Warning), 0) << Lines(logs);
}


// Solid forest ground joins up: the earth picture has no rim (a rim of its own colour draws a grid line
// across every tile), and grass is an edge picture laid over the top of ground open to the sky, clear
// below its band so the earth shows through.
TEST_F(ContentAssetsTest, ForestGroundJoinsWithoutAGrid) {
  const engine::AssetRef<engine::TileSet> set =
      engine::ResourceCache::Current()->LoadFile<engine::TileSet>("resources/Tiles/forest.json");
  ASSERT_TRUE(set);
  const engine::TileDef* ground = set->Find('#');
  ASSERT_NE(ground, nullptr);
  ASSERT_NE(ground->sprite, nullptr);
  ASSERT_NE(ground->sprite->texture(), nullptr);
  const auto key = [](engine::Color c) {
    return std::vector<long>{std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255), std::lround(c.a * 255)};
  };
  const engine::Rect r = ground->sprite->rect();
  const engine::Texture& texture = *ground->sprite->texture();
  const int x0 = int(r.x), y0 = int(r.y), w = int(r.width), h = int(r.height);
  std::set<std::vector<long>> inside;
  for (int y = 1; y < h - 1; ++y)
    for (int x = 1; x < w - 1; ++x) inside.insert(key(texture.GetPixel(x0 + x, y0 + y)));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (x > 0 && y > 0 && x < w - 1 && y < h - 1) continue;
      EXPECT_TRUE(inside.count(key(texture.GetPixel(x0 + x, y0 + y))))
          << "the earth's edge pixel " << x << ", " << y << " is a colour its inside never has";
    }
  }

  ASSERT_NE(ground->edges.top, nullptr);
  ASSERT_NE(ground->edges.top->texture(), nullptr);
  const engine::Rect t = ground->edges.top->rect();
  const engine::Texture& grass = *ground->edges.top->texture();
  for (int x = 0; x < int(t.width); ++x) {
    EXPECT_GT(grass.GetPixel(int(t.x) + x, int(t.y + t.height) - 1).a, 0.5f) << "grass along the top, column " << x;
    EXPECT_LT(grass.GetPixel(int(t.x) + x, int(t.y) + int(t.height) / 2).a, 0.5f) << "clear below, column " << x;
  }
  for (const engine::SpriteRef* side : {&ground->edges.left, &ground->edges.right, &ground->edges.innerTopLeft,
                                        &ground->edges.innerTopRight})
    EXPECT_NE(*side, nullptr);
}


// The search for renderers that would fall back to the placeholder finds each way a file can leave one
// without its picture, in a scene and nested in a template, and passes one that has it.
TEST_F(ContentAssetsTest, TheSearchFindsEveryRendererWithoutAPicture) {
  struct Case {
    const char* name;
    const char* file;
    std::vector<std::string> found;
  };
  const Case cases[] = {
      {"no fields", R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "SpriteRenderer"}]}]})",
       {"f.json: object 'A'"}},
      {"a frame the sheet lacks",
       R"({"objects": [{"id": 1, "name": "B", "components": [{"type": "SpriteRenderer",
           "fields": {"m_sprite": "resources/Sprites/title.json#nothing"}}]}]})",
       {"f.json: object 'B'"}},
      {"no sheet", R"({"object": {"id": 1, "name": "C", "components": [{"type": "SpriteRenderer",
           "fields": {"m_sprite": "resources/Sprites/none.json#none"}}]}})",
       {"f.json: object 'C'"}},
      {"nested in a child of a template",
       R"({"object": {"id": 1, "name": "Root", "children": [{"id": 2, "name": "Leaf",
           "components": [{"type": "SpriteRenderer", "fields": {"m_sprite": 3}}]}]}})",
       {"f.json: object 'Leaf'"}},
      {"with its picture", R"({"objects": [{"id": 1, "name": "D", "components": [{"type": "SpriteRenderer",
           "fields": {"m_sprite": "resources/Sprites/title.json#title"}}, {"type": "Camera"}]}]})",
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::test::LogCapture logs;   // a missing sheet or frame is logged as an error; here it is expected
    EXPECT_EQ(RenderersWithoutPicture(nlohmann::json::parse(c.file), "f.json"), c.found);
  }
}

// Every sprite renderer of the shipped scenes and templates has its picture, so none draws the labelled
// placeholder in play.
TEST_F(ContentAssetsTest, EveryShippedSpriteRendererHasItsPicture) {
  engine::test::LogCapture logs;
  const std::filesystem::path data = QUIB_CONTENT_DIR_DEFAULT;
  std::vector<std::string> missing;
  int files = 0;
  for (const char* folder : {"scenes", "templates"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(data / folder)) {
      if (entry.path().extension() != ".json") continue;
      const std::string where = std::filesystem::relative(entry.path(), data).generic_string();
      std::ifstream in(entry.path());
      const nlohmann::json file = nlohmann::json::parse(in, nullptr, false);
      ASSERT_FALSE(file.is_discarded()) << where;
      ++files;
      for (std::string& m : RenderersWithoutPicture(file, where)) missing.push_back(std::move(m));
    }
  }
  EXPECT_GT(files, 0);
  EXPECT_EQ(missing, std::vector<std::string>{});
  EXPECT_EQ(logs.Count(LogLevel::Error), 0) << Lines(logs);
}

// Screenshots find the hero by his forms' exact colours, so no shipped picture may use one of them.
TEST_F(ContentAssetsTest, NoPictureUsesTheHerosFormColours) {
  const std::vector<long> forms[] = {{255, 0, 204}, {0, 204, 255}, {255, 102, 0}};
  const std::filesystem::path data = QUIB_CONTENT_DIR_DEFAULT;
  int pictures = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "resources")) {
    if (entry.path().extension() != ".png") continue;
    const std::string path = std::filesystem::relative(entry.path(), data).generic_string();
    SCOPED_TRACE(path);
    const engine::TextureRef texture = engine::Texture::LoadFile(path);
    ASSERT_NE(texture, nullptr);
    ++pictures;
    int uses = 0;
    for (const engine::Color& c : texture->GetPixels()) {
      if (c.a <= 0.0f) continue;
      const std::vector<long> rgb{std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255)};
      uses += int(std::count(std::begin(forms), std::end(forms), rgb));
    }
    EXPECT_EQ(uses, 0) << "pixels in a form colour";
  }
  EXPECT_GT(pictures, 0);
}

// The touch runs find the on-screen controls by their exact colour, and the shipped set-up's run checks
// it is absent: so the controls' picture must hold it, and no other picture may.
TEST_F(ContentAssetsTest, OnlyTheTouchControlsDrawInTheirColour) {
  const std::vector<long> controls{0, 255, 153};
  const std::filesystem::path data = QUIB_CONTENT_DIR_DEFAULT;
  const std::string own = "resources/Sprites/touch_controls.png";
  bool ownSeen = false;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(data / "resources")) {
    if (entry.path().extension() != ".png") continue;
    const std::string path = std::filesystem::relative(entry.path(), data).generic_string();
    const engine::TextureRef texture = engine::Texture::LoadFile(path);
    ASSERT_NE(texture, nullptr) << path;
    int uses = 0;
    for (const engine::Color& c : texture->GetPixels())
      if (c.a > 0.0f && std::vector<long>{std::lround(c.r * 255), std::lround(c.g * 255), std::lround(c.b * 255)} == controls)
        ++uses;
    if (path == own) {
      ownSeen = true;
      EXPECT_GT(uses, 0) << path;
    } else {
      EXPECT_EQ(uses, 0) << path << ": pixels in the touch controls' colour";
    }
  }
  EXPECT_TRUE(ownSeen) << own;
}

// The end card's fade: see-through when it is spawned, wider and taller than the card's camera shows (ten
// units at sixteen by nine), and opaque once a second has gone by, so the title loads behind a dark screen.
TEST_F(ContentAssetsTest, TheEndCardsFadeCoversTheScreenAndDarkensInASecond) {
  engine::test::LogCapture logs;
  const engine::AssetRef<engine::TemplateAsset> asset = Template("templates/fx/EndFadeOut.json");
  ASSERT_TRUE(asset);
  engine::SceneObject* copy = engine::Instantiate(asset);
  ASSERT_NE(copy, nullptr);
  engine::SpriteRenderer* dark = copy->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(dark, nullptr);
  ASSERT_TRUE(dark->sprite());
  const engine::Bounds box = dark->bounds();
  EXPECT_GE(box.Size().x, 10.0f * 16.0f / 9.0f);
  EXPECT_GE(box.Size().y, 10.0f);
  Step();
  EXPECT_LT(dark->color().a, 0.1f);
  Step(70);
  EXPECT_FLOAT_EQ(dark->color().a, 1.0f);
  EXPECT_EQ(logs.Count(LogLevel::Error) + logs.Count(LogLevel::Warning), 0) << Lines(logs);
}

}  // namespace
}  // namespace game
