/*
 * Checks that physics components built from JSON get the right values, and that bad values are
 * logged and dropped or replaced. FromFile looks a component up in the registry, attaches it to a
 * sleeping object, reads its fields and wakes the object; the tests then look at bounds, flags and
 * ray hits. LogLines gathers what was logged meanwhile, so it must exist before the first FromFile
 * call.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_context.h"
#include "engine/core/reflect/json_field_reader.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/physics/register_physics_types.h"
#include "tests/engine/physics/physics_scene.h"

namespace engine {
namespace {

// Collects log entries for as long as it lives and keeps them off standard error. The destructor
// switches standard error back on whatever its state was before.
struct LogLines final : LogSink {
  std::vector<LogEntry> entries;
  LogLines() {
    Log::AddSink(this);
    Log::SetStandardErrorEnabled(false);
  }
  ~LogLines() override {
    Log::SetStandardErrorEnabled(true);
    Log::RemoveSink(this);
  }
  void Write(const LogEntry& e) override { entries.push_back(e); }
};

/// Builds one component by its registered name from a JSON fields object, as a scene file does:
/// made asleep, fields read, then woken.
template <class T>
T& FromFile(test::PhysicsScene& s, const TypeRegistry& registry, const char* name, const char* fields,
            Vec3 position = {}) {
  // The object must sleep until its fields are read, so that the component wakes with the values
  // from the file and not with its defaults.
  SceneObject& o = s.engine.CreateObjectAsleep("from file");
  o.GetTransform().SetPosition(position);
  const ComponentType* type = registry.FindComponent(name);
  EXPECT_NE(type, nullptr) << name;
  Component& c = o.AttachComponent(type->create(), type->hooks);
  FieldReadContext ctx("scene.json");
  // This name and the reader's own keys form the path seen in messages, such as
  // "fields.pieces[1]".
  FieldReadContext::Scope scope(ctx, "fields");
  const nlohmann::json json = nlohmann::json::parse(fields);
  JsonFieldReader reader(json, ctx);
  type->fields(c, reader);
  reader.Finish();
  s.engine.WakeTree(o);
  // A registered name that creates some other type than T makes this cast throw std::bad_cast.
  return dynamic_cast<T&>(c);
}

TEST(PhysicsFields, CollidersAndBodiesReadFromFiles) {
  test::PhysicsScene s;
  TypeRegistry registry;
  RegisterPhysicsTypes(registry);
  LogLines log;

  BoxCollider& box = FromFile<BoxCollider>(s, registry, "BoxCollider",
                                           R"({"isTrigger": true, "center": [1, 0, 0], "size": [2, 4, 0]})");
  EXPECT_TRUE(box.IsTrigger());
  EXPECT_EQ(box.GetBounds().center, Vec3(1, 0, 0));
  // Extents are half the size, so [2, 4, 0] gives (1, 2, 0); a depth of zero is kept as it is.
  EXPECT_EQ(box.GetBounds().extents, Vec3(1, 2, 0));

  Rigidbody& body = FromFile<Rigidbody>(s, registry, "Rigidbody",
                                        R"({"isKinematic": true, "useGravity": false, "freezeRotation": false})");
  EXPECT_TRUE(body.IsKinematic());
  EXPECT_FALSE(body.UseGravity());
  EXPECT_FALSE(body.FreezeRotation());

  CapsuleCollider& capsule = FromFile<CapsuleCollider>(
      s, registry, "CapsuleCollider", R"({"radius": 0.25, "height": 2, "direction": 0, "center": [0, 1, 0]})");
  // Direction 0 lays the capsule along x: half of height 2 on that axis and the radius 0.25 on the
  // others.
  EXPECT_EQ(capsule.GetBounds().extents, Vec3(1, 0.25f, 0.25f));
  SphereCollider& sphere = FromFile<SphereCollider>(s, registry, "SphereCollider", R"({"radius": 2})");
  EXPECT_EQ(sphere.GetBounds().extents, Vec3(2, 2, 2));
  // The four valid components must log nothing, so the entries counted below come from the mesh
  // alone.
  EXPECT_TRUE(log.entries.empty());

  // A bent piece and a two-vertex piece are reported with the file and key and dropped; the rest stays.
  MeshCollider& mesh = FromFile<MeshCollider>(s, registry, "MeshCollider", R"({"depth": 4, "pieces": [
      [[0, 0], [2, 0], [2, 2], [0, 2]],
      [[0, 0], [2, 0], [1, 0.5], [2, 2], [0, 2]],
      [[5, 5], [6, 6]]]})",
                                              {10, 0, 0});
  ASSERT_EQ(log.entries.size(), 2u);
  EXPECT_EQ(log.entries[0].level, LogLevel::Error);
  EXPECT_NE(log.entries[0].text.find("scene.json"), std::string::npos) << log.entries[0].text;
  EXPECT_NE(log.entries[0].text.find("fields.pieces[1]"), std::string::npos) << log.entries[0].text;
  EXPECT_NE(log.entries[1].text.find("fields.pieces[2]"), std::string::npos) << log.entries[1].text;
  // Only the square from 0 to 2 is left; at x = 10 its centre is (11, 1, 0), and depth 4 gives a z
  // extent of 2.
  EXPECT_EQ(mesh.GetBounds().center, Vec3(11, 1, 0));
  EXPECT_EQ(mesh.GetBounds().extents, Vec3(1, 1, 2));
  RaycastHit hit;
  EXPECT_TRUE(Physics::Raycast({11, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &mesh);
}

// Direction 2 is refused with one log entry and the capsule stands along y, but the height of 4
// from the same object is still used, giving a y extent of 2.
TEST(PhysicsFields, BadCapsuleDirectionIsLoggedAndUpright) {
  test::PhysicsScene s;
  TypeRegistry registry;
  RegisterPhysicsTypes(registry);
  LogLines log;
  CapsuleCollider& capsule =
      FromFile<CapsuleCollider>(s, registry, "CapsuleCollider", R"({"direction": 2, "height": 4})");
  ASSERT_EQ(log.entries.size(), 1u);
  EXPECT_NE(log.entries[0].text.find("direction 2"), std::string::npos);
  EXPECT_EQ(capsule.Direction(), CapsuleCollider::Y_AXIS);
  EXPECT_EQ(capsule.GetBounds().extents, Vec3(0.5f, 2, 0.5f));
}

}  // namespace
}  // namespace engine
