// The type registry: names to classes for data files, duplicates, aliases, and the execution order it
// hands to the Engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflect/type_registry.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

// A global because the registry creates these components itself, leaving no place to hand them a
// log. It is null outside a TypeRegistryTest, and Update uses it unchecked.
test::CallLog* g_calls = nullptr;

class Early final : public Component {
public:
  void Update() override { g_calls->Add("Early"); }
};
class Plain final : public Component {
public:
  void Update() override { g_calls->Add("Plain"); }
};
class Passive final : public Component {};

enum class Mode { Off, On };

class TypeRegistryTest : public test::EngineTest {
protected:
  TypeRegistryTest() { g_calls = &m_calls; }
  ~TypeRegistryTest() override { g_calls = nullptr; }
  test::CallLog m_calls;
  TypeRegistry m_registry;
};

TEST_F(TypeRegistryTest, DuplicateNamesAreErrorsAndTheFirstStays) {
  test::LogCapture log;
  m_registry.AddComponent<Plain>("Mover");
  m_registry.AddComponent<Passive>("Mover");
  m_registry.AddEnum<Mode>("Mode", {{"Off", Mode::Off}});
  m_registry.AddEnum<Mode>("Mode", {{"On", Mode::On}});
  EXPECT_EQ(log.Texts(LogLevel::Error),
            (std::vector<std::string>{"TypeRegistry: component name 'Mover' is registered twice; keeping the first",
                                      "TypeRegistry: enum name 'Mode' is registered twice; keeping the first"}));
  ASSERT_NE(m_registry.FindComponent("Mover"), nullptr);
  EXPECT_EQ(*m_registry.FindComponent("Mover")->type, typeid(Plain));
  // The refused registration leaves no trace by type either, so Passive is unknown although
  // AddComponent was called for it.
  EXPECT_EQ(m_registry.FindComponent(typeid(Passive)), nullptr);
  std::int64_t v = -1;
  // The second list of values is not merged into the first: Mode still knows Off but not On.
  EXPECT_FALSE(m_registry.FindEnum(typeid(Mode))->ValueOf("On", v));
}

TEST_F(TypeRegistryTest, AnOldNameStaysAnAliasOfTheClass) {
  m_registry.AddComponent<Plain>("Plain");
  // The same class under a second name is not a duplicate. Both names find it when reading, and
  // only a name that is already taken is refused.
  m_registry.AddComponent<Plain>("OldPlain");
  EXPECT_EQ(m_registry.FindComponent("OldPlain")->type, m_registry.FindComponent("Plain")->type);
  Plain p;
  EXPECT_EQ(*m_registry.ComponentName(p), "Plain");   // writers use the first name
}

TEST_F(TypeRegistryTest, CreatedComponentsRunByTheRegisteredExecutionOrder) {
  m_registry.AddComponent<Plain>("Plain");
  m_registry.AddComponent<Early>("Early", -100);
  // Registering a component also tells the engine its order, without a separate call. A type that
  // was never registered counts as 0.
  EXPECT_EQ(m_engine.ExecutionOrder(typeid(Early)), -100);
  EXPECT_EQ(m_registry.ExecutionOrder(typeid(Passive)), 0);

  SceneObject& object = m_engine.CreateObject("Host");
  // Plain is attached first on purpose. Attachment order would give Plain, Early, so the expected
  // result can come only from -100 running before 0.
  for (const char* name : {"Plain", "Early"}) {
    const ComponentType* type = m_registry.FindComponent(name);
    object.AttachComponent(type->create(), type->hooks);
  }
  Step();
  EXPECT_EQ(m_calls.Take(), (std::vector<std::string>{"Early", "Plain"}));
}

TEST_F(TypeRegistryTest, ExtensionsLiveWithTheRegistry) {
  struct ActionNames {
    std::vector<std::string> names;
  };
  // Extension creates the entry on first use and returns the same one later, keyed by type.
  // FindExtension only looks, and gives null for a type that was never added.
  m_registry.Extension<ActionNames>().names.push_back("IdleAction");
  ASSERT_NE(m_registry.FindExtension<ActionNames>(), nullptr);
  EXPECT_EQ(m_registry.FindExtension<ActionNames>()->names, std::vector<std::string>{"IdleAction"});
  EXPECT_EQ(m_registry.FindExtension<int>(), nullptr);
}

}  // namespace
}  // namespace engine
