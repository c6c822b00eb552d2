/*
 * Covers materials from loading to release: one shared object per file, private copies made on
 * demand, properties that depend on the shader, and errors for bad files. A renderer's
 * sharedMaterial() returns what it holds, while material() first replaces a shared one with a copy
 * of its own. The tests tell these apart by pointer, name, instance id and the count of live
 * materials. Draw commands then show which values a frame really used.
 */
#include <gtest/gtest.h>

#include "engine/render/material.h"
#include "engine/render/material_asset.h"
#include "engine/render/mesh_renderer.h"
#include "render_test_support.h"
#include "tests/support/log_capture.h"

namespace engine::test {
namespace {

class MaterialTest : public RenderTest {
protected:
  MeshRenderer& AddRenderer(const std::string& name) { return SceneObject::Create(name).AddComponent<MeshRenderer>(); }
};

TEST_F(MaterialTest, OneFileIsOneSharedMaterial) {
  WriteContent("resources/Materials/Glow.json",
               R"({"shader": "Sprites/Default", "colors": {"_Color": [1, 0.5, 0]}, "floats": {"_ColorPercent": 0.25}})");
  MaterialRef a = Material::Load("Materials/Glow");
  MaterialRef b = Material::LoadFile("resources/Materials/Glow.json");
  ASSERT_NE(a, nullptr);
  // The resource path and the file path must resolve to the same object, so this compares pointers
  // and not contents.
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->name(), "Glow");
  // The file gives three colour components; alpha is filled in as 1.
  EXPECT_EQ(a->color(), Color(1, 0.5f, 0, 1));
  EXPECT_FLOAT_EQ(a->GetFloat("_ColorPercent"), 0.25f);

  MeshRenderer& left = AddRenderer("Left");
  MeshRenderer& right = AddRenderer("Right");
  left.SetSharedMaterial(a);
  right.SetSharedMaterial(b);
  left.sharedMaterial()->SetColor(Color::Red());
  EXPECT_EQ(right.sharedMaterial()->color(), Color::Red()) << "a write to a shared material shows everywhere";
}

TEST_F(MaterialTest, InstanceIsOneNamedCopyThatReassigningKeeps) {
  MaterialRef shared = Material::Create(nullptr, "Body");
  MeshRenderer& r = AddRenderer("Hero");
  MeshRenderer& other = AddRenderer("Other");
  r.SetSharedMaterial(shared);
  other.SetSharedMaterial(shared);

  // The first call makes the copy and puts it in the renderer's slot, so sharedMaterial() returns
  // the copy from then on. The other renderer keeps the original.
  MaterialRef own = r.material();
  EXPECT_NE(own, shared);
  EXPECT_EQ(own->name(), "Body (Instance)");
  EXPECT_NE(own->instanceId(), shared->instanceId());
  EXPECT_EQ(r.material(), own) << "the copy is made once";
  EXPECT_EQ(r.sharedMaterial(), own);
  own->SetColor(Color::Green());
  EXPECT_EQ(other.sharedMaterial()->color(), Color::White()) << "the copy is the renderer's own";

  // Writers that read the array, change it and assign it back make no further copies.
  std::vector<MaterialRef> all = r.materials();
  // The renderer must recognise its own copy when it is handed back. Otherwise each read and write
  // would copy again, and the pointer and the name checked below would change.
  r.SetMaterials(all);
  r.SetMaterials(r.materials());
  EXPECT_EQ(r.material(), own);
  EXPECT_EQ(r.material()->name(), "Body (Instance)");

  // A shared material handed back in is shared again: the next material() copies once more.
  r.SetSharedMaterial(shared);
  MaterialRef second = r.material();
  EXPECT_NE(second, own);
  EXPECT_NE(second, shared);
}

TEST_F(MaterialTest, PropertiesFollowTheShaderAndSurviveAShaderChange) {
  Material m(Shader::Find("Sprites/Default"), "M");
  EXPECT_TRUE(m.HasProperty("_Color"));
  EXPECT_TRUE(m.HasProperty("_ColorPercent"));
  EXPECT_FALSE(m.HasProperty("_TintColor"));
  EXPECT_EQ(m.color(), Color::White()) << "the shader's default";

  m.SetColor("_TintColor", Color(0.1f, 0.2f, 0.3f, 0.4f));   // undeclared: kept, no effect
  m.SetFloat("_ColorPercent", 0.5f);
  // HasProperty() asks the current shader, while the values stay in the material. The tint set
  // under the first shader therefore appears once a shader declares it, and _ColorPercent survives
  // a shader that does not.
  m.SetShader(Shader::Find("Bone/Default"));
  EXPECT_TRUE(m.HasProperty("_TintColor"));
  EXPECT_EQ(m.GetColor("_TintColor"), Color(0.1f, 0.2f, 0.3f, 0.4f));
  EXPECT_FLOAT_EQ(m.GetFloat("_ColorPercent"), 0.5f);
  m.SetShader(Shader::Find("OVK/Particles/Alpha Blended"));
  EXPECT_FALSE(m.HasProperty("_ColorPercent"));
  EXPECT_FLOAT_EQ(m.GetFloat("_ColorPercent"), 0.5f) << "kept for a later shader that declares it";

  EXPECT_EQ(Shader::Find("No/Such Shader"), nullptr);
  for (const char* name : {"Sprites/Default", "Bone/Default", "Mobile/Transparent/Vertex Color",
                           "OVK/Mobile/Transparent/Vertex Color", "OVK/Particles/Alpha Blended", "Orvane/Holes",
                           "Lava/Tiled"})
    EXPECT_NE(Shader::Find(name), nullptr) << name;

  Material copy(m);
  EXPECT_EQ(copy.name(), "M");
  EXPECT_NE(copy.instanceId(), m.instanceId());
  EXPECT_FLOAT_EQ(copy.GetFloat("_ColorPercent"), 0.5f);
  // Changed after the copy was made, to show that the two materials share no state.
  m.SetMainTextureOffset({1, 0});
  EXPECT_EQ(copy.mainTextureOffset(), Vec2(0, 0));
  EXPECT_EQ(m.mainTextureScale(), Vec2(1, 1));
}

TEST_F(MaterialTest, EachDrawReadsTheMaterialAsItIsThen) {
  // Sprites alternate between two materials, and a material changes between frames and between the
  // shaders that draw it: every quad shows the values its material has when it is drawn.
  AddCamera("Main");
  MaterialRef red = Material::Create(nullptr, "Red");
  MaterialRef blue = Material::Create(nullptr, "Blue");
  red->SetColor(Color::Red());
  blue->SetColor(Color::Blue());
  const char* names[] = {"a", "b", "c"};
  // The z values 0, -1 and -2 make the drawing order a, b, c from far to near, which gives red,
  // blue, red. The sprites overlap, so grouping the two red ones into one batch would change the
  // picture.
  for (int i = 0; i < 3; ++i)
    AddSprite(names[i], {float(i) * 0.1f, 0, float(-i)}).SetSharedMaterial(i == 1 ? blue : red);
  // Calls Frame() on every use, so each call reads the materials as they are at that moment.
  auto tints = [this] {
    std::vector<Color> out;
    for (const DrawCommand& c : Frame().Commands())
      if (c.kind == DrawCommandKind::Quad) out.push_back(c.color);
    return out;
  };
  EXPECT_EQ(tints(), (std::vector<Color>{Color::Red(), Color::Blue(), Color::Red()}));
  red->SetColor(Color::Green());
  EXPECT_EQ(tints(), (std::vector<Color>{Color::Green(), Color::Blue(), Color::Green()}));
  red->SetMainTextureScale({2, 1});   // repeat is off: the red quads cover only their left half
  std::vector<float> widths;
  for (const DrawCommand& c : Frame().Commands())
    if (c.kind == DrawCommandKind::Quad) widths.push_back(c.rect.width);
  ASSERT_EQ(widths.size(), 3u);
  // With a scale of 2 the texture ends halfway across the quad, so the width halves. The blue quad
  // in the middle is untouched and serves as the measure.
  EXPECT_FLOAT_EQ(widths[0], widths[1] * 0.5f);
  EXPECT_FLOAT_EQ(widths[2], widths[1] * 0.5f);
  red->SetShader(Shader::Find("OVK/Particles/Alpha Blended"));   // tinted by _TintColor, grey by default
  EXPECT_EQ(tints()[0], Color(0.5f, 0.5f, 0.5f, 0.5f));
}

TEST_F(MaterialTest, CopiesAreFreedWhenTheLastHolderLetsGo) {
  // Taken before any material of this test exists, so the final count shows that shared ones and
  // copies are all gone.
  const int before = Material::LiveCount();
  // A weak pointer watches the copy without keeping it alive; a MaterialRef here would prevent the
  // release being tested.
  std::weak_ptr<Material> copy;
  {
    MeshRenderer& r = AddRenderer("Pooled");
    r.SetSharedMaterial(Material::Create(nullptr, "Shared"));
    // The returned reference ends with this statement, which leaves the renderer as the only
    // holder.
    copy = r.material();
    EXPECT_FALSE(copy.expired());
    r.SetSharedMaterial(Material::Create(nullptr, "Replacement"));
    EXPECT_TRUE(copy.expired()) << "a replaced copy nobody holds is freed";
    copy = r.material();
    // Destroys the object at once, so the check after the block needs no further frame. The
    // reference r must not be used after this.
    DestroyNow(r.Object());
  }
  EXPECT_TRUE(copy.expired()) << "freed with its renderer";
  EXPECT_EQ(Material::LiveCount(), before);
}

TEST_F(MaterialTest, BadMaterialFilesAreReportedWithFileAndKey) {
  LogCapture log;
  WriteContent("resources/Materials/Broken.json",
               R"({"shader": "Nope/Missing", "colors": {"_Color": "red"}, "textures": {"_MainTex": "resources/Textures/none.png"}, "wobble": 1})");
  MaterialRef m = Material::Load("Materials/Broken");
  // A faulty file still yields a usable material: each bad entry falls back to its default and is
  // logged, and none of them stops the load.
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->shader()->name(), "Sprites/Default");
  EXPECT_EQ(m->color(), Color::White());
  EXPECT_EQ(m->mainTexture(), nullptr);
  const std::vector<std::string> errors = log.Texts(LogLevel::Error);
  // File and key must occur in the same message; finding them in two separate errors does not
  // count.
  auto has = [&](const std::string& part) {
    for (const std::string& e : errors)
      if (e.find("data/resources/Materials/Broken.json") != std::string::npos && e.find(part) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(has("shader")) << testing::PrintToString(errors);
  // Nested entries are reported by their dotted path, so the message leads to the exact key.
  EXPECT_TRUE(has("colors._Color"));
  EXPECT_TRUE(has("textures._MainTex"));
  // An unknown key is an error too, which keeps a misspelt setting from being ignored silently.
  EXPECT_TRUE(has("wobble"));
}

}  // namespace
}  // namespace engine::test
