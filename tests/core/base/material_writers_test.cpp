/*
 * Checks the components that write a colour, an alpha or a float into a renderer's materials. Each
 * test sets the writer's public fields and calls LateUpdate directly, so no frame has to run, then
 * reads the materials back. The recurring question is which material was written: the shared one,
 * which other renderers may use too, or the renderer's own copy. Since sharedMaterials() returns
 * whatever the slots hold now, it shows the copies once they have been made.
 */
#include "core/base/visual/material_writers.h"

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

TEST(SetMaterialColor, WritesOnlyMaterialsWithThePropertyAndLogsChanges) {
  engine::Engine engine;
  engine::SceneObject& o = engine.CreateObject("tinted");
  engine::MeshRenderer& renderer = o.AddComponent<engine::MeshRenderer>();
  const engine::MaterialRef material = engine::Material::Create(engine::Shader::Default(), "plain");
  ASSERT_TRUE(material->HasProperty("_Color"));
  // The second slot is empty on purpose: the writer has to pass over a null material and still
  // hand back an array of two.
  renderer.SetSharedMaterials({material, nullptr});
  SetMaterialColor& writer = o.AddComponent<SetMaterialColor>();
  writer.m_useSharedMaterial = true;

  writer.m_propertyName = "_NoSuchProperty";
  const engine::Color before = material->GetColor("_Color");
  writer.LateUpdate();
  EXPECT_EQ(material->GetColor("_Color").r, before.r);
  ASSERT_EQ(renderer.sharedMaterials().size(), 2u) << "the array goes back whole";
  EXPECT_EQ(renderer.sharedMaterials()[0], material);

  writer.m_propertyName = "_Color";
  // Capturing starts only now, so the count of 1 belongs to the first SetColorValue alone. That
  // call stores and logs the colour, and the LateUpdate further down brings it into the material.
  engine::test::LogCapture log;
  writer.SetColorValue({0.25f, 0.5f, 0.75f, 1});
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 1);
  EXPECT_TRUE(log.HasContaining(engine::LogLevel::Info, " Changing color value from "));
  writer.SetColorValue({0.25f, 0.5f, 0.75f, 1});
  EXPECT_EQ(log.Count(engine::LogLevel::Info), 1) << "the same colour is stored silently";
  writer.LateUpdate();
  EXPECT_FLOAT_EQ(material->GetColor("_Color").g, 0.5f);
}

TEST(SetMaterialAlpha, SharedOrOwnMaterialsOfTheRendererOrOfEveryRendererBelow) {
  struct Case {
    const char* name;
    bool shared, allChildren;
    // sharedWritten looks at the material first given to the parent; childWritten looks at
    // whatever the child's slot holds afterwards, which in the last case is a copy and not
    // childShared.
    bool sharedWritten, childWritten;
  };
  const Case cases[] = {
      {"own renderer, shared material", true, false, true, false},
      {"own renderer, its own copy", false, false, false, false},
      {"every renderer below, inactive ones too", false, true, false, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    engine::Engine engine;
    const engine::MaterialRef shared = engine::Material::Create(engine::Shader::Default(), "shared");
    const engine::MaterialRef childShared = engine::Material::Create(engine::Shader::Default(), "child");
    engine::SceneObject& o = engine.CreateObject("faded");
    engine::MeshRenderer& renderer = o.AddComponent<engine::MeshRenderer>();
    renderer.SetSharedMaterial(shared);
    engine::SceneObject& child = engine.CreateObject("child", &o);
    engine::MeshRenderer& childRenderer = child.AddComponent<engine::MeshRenderer>();
    childRenderer.SetSharedMaterial(childShared);
    // An inactive child shows that the search for renderers below does not skip switched-off
    // objects.
    child.SetActive(false);

    SetMaterialAlpha& writer = o.AddComponent<SetMaterialAlpha>();
    writer.m_useSharedMaterial = k.shared;
    writer.m_setAllChildrenMaterials = k.allChildren;
    writer.m_alphaValue = 0.25f;
    writer.LateUpdate();
    // Comparing floats with == is exact here, because 0.25 has an exact binary form and is stored
    // unchanged.
    EXPECT_EQ(shared->GetColor("_Color").a == 0.25f, k.sharedWritten);
    // Holds in every case, so writing to all renderers below includes the one on the writer's own
    // object.
    EXPECT_FLOAT_EQ(renderer.sharedMaterial()->GetColor("_Color").a, 0.25f) << "what the renderer draws with";
    EXPECT_EQ(childRenderer.sharedMaterial()->GetColor("_Color").a == 0.25f, k.childWritten);
    EXPECT_NE(childShared->GetColor("_Color").a, 0.25f) << "the child's shared material is never touched here";
  }
}

TEST(SetMaterialFloat, WritingSharedMaterialsKeepsTheRenderersOwnCopy) {
  // A renderer whose slot is its own copy (UvPan asks for it every frame) and a writer of the shared
  // materials on the same object: the copy stays the one copy, frame after frame.
  engine::Engine engine;
  engine::SceneObject& o = engine.CreateObject("panned");
  engine::MeshRenderer& renderer = o.AddComponent<engine::MeshRenderer>();
  renderer.SetSharedMaterial(engine::Material::Create(engine::Shader::Default(), "water"));
  // Asking for material() puts the renderer's own copy into the slot, and from then on that copy
  // is what the writer finds among the shared materials.
  const engine::MaterialRef own = renderer.material();
  SetMaterialFloat& writer = o.AddComponent<SetMaterialFloat>();
  writer.m_useSharedMaterial = true;
  writer.m_propertyName = "_ColorPercent";
  writer.m_floatValue = 0.5f;
  for (int frame = 0; frame < 3; ++frame) {
    writer.LateUpdate();
    // If handing the array back made the slot count as shared again, this call would make a fresh
    // copy each frame, and both the identity and the values written earlier would be lost.
    EXPECT_EQ(renderer.material(), own) << "frame " << frame;
  }
  EXPECT_FLOAT_EQ(own->GetFloat("_ColorPercent"), 0.5f) << "the slot's material, the copy, was written";
}

TEST(SetMaterialFloat, OwnCopiesOfEverySlotAreMadeOnceAndWrittenEachFrame) {
  // One slot and two slots take different ways to their copies; both keep the copy of the first frame.
  for (int slots : {1, 2}) {
    SCOPED_TRACE(slots);
    engine::Engine engine;
    engine::SceneObject& o = engine.CreateObject("panned");
    engine::MeshRenderer& renderer = o.AddComponent<engine::MeshRenderer>();
    std::vector<engine::MaterialRef> shared;
    for (int i = 0; i < slots; ++i) shared.push_back(engine::Material::Create(engine::Shader::Default(), "water"));
    renderer.SetSharedMaterials(shared);
    SetMaterialFloat& writer = o.AddComponent<SetMaterialFloat>();
    writer.m_propertyName = "_ColorPercent";
    writer.m_floatValue = 0.5f;
    writer.LateUpdate();
    // Taken after the first LateUpdate, so these are the copies. Comparing the whole vector after
    // the second pass compares identities, while the change from 0.5 to 0.75 proves that the same
    // copies are still being written.
    const std::vector<engine::MaterialRef> copies = renderer.sharedMaterials();
    ASSERT_EQ(copies.size(), std::size_t(slots));
    writer.m_floatValue = 0.75f;
    writer.LateUpdate();
    EXPECT_EQ(renderer.sharedMaterials(), copies) << "no second copy";
    for (int i = 0; i < slots; ++i) {
      EXPECT_NE(copies[std::size_t(i)], shared[std::size_t(i)]);
      EXPECT_FLOAT_EQ(copies[std::size_t(i)]->GetFloat("_ColorPercent"), 0.75f);
      EXPECT_NE(shared[std::size_t(i)]->GetFloat("_ColorPercent"), 0.75f) << "the shared material is left alone";
    }
  }
}

}  // namespace
}  // namespace game
