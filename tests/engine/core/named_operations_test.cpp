// Finding and calling component operations by class and name, as clip events and UI callbacks do.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <typeinfo>

#include "engine/core/reflect/named_operations.h"
#include "engine/core/reflect/type_registry.h"
#include "engine/core/scene/component.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

// Each method leaves its class and name in last, so a test can see exactly which one ran. Door and
// Chest share the name Open, which makes a lookup that ignores the class show up.
class Door final : public Component {
public:
  void Open() { last = "Door.Open"; }
  void OpenWide() { last = "Door.OpenWide"; }
  std::string last;
};

class Chest final : public Component {
public:
  void Open() { last = "Chest.Open"; }
  void OpenAgain() { last = "Chest.OpenAgain"; }
  std::string last;
};

TEST(NamedOperations, FindsByClassAndExactName) {
  TypeRegistry registry;
  RegisterOperation<Door>(registry, "Open", &Door::Open);
  RegisterOperation<Door>(registry, "OpenWide", &Door::OpenWide);
  RegisterOperation<Chest>(registry, "Open", &Chest::Open);

  // Names come out of event and callback text as views into longer strings.
  const std::string text = "OpenWide,Open";
  // Characters 0 to 7 are "OpenWide", followed by a comma and not by a terminator. A lookup that
  // treated the view as a C string would read on and miss.
  const std::string_view wide = std::string_view(text).substr(0, 8);
  // Starts at 9 to step over the comma at index 8, which leaves "Open".
  const std::string_view open = std::string_view(text).substr(9);
  struct Case {
    const char* name;
    const std::type_info& type;
    std::string_view operation;
    const char* called;   // null: not found
  };
  const Case cases[] = {
      {"a view of the first name", typeid(Door), wide, "Door.OpenWide"},
      {"a view at the end of the text", typeid(Door), open, "Door.Open"},
      {"the same name on another class", typeid(Chest), open, "Chest.Open"},
      {"a name only the other class has", typeid(Chest), wide, nullptr},
      {"a prefix of a name", typeid(Door), "Ope", nullptr},
      {"a name past one", typeid(Door), "OpenWider", nullptr},
      {"another case", typeid(Door), "open", nullptr},
      {"empty", typeid(Door), "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NamedOperations::Entry* entry = FindOperation(registry, c.type, c.operation);
    // Hit or miss must agree with the table. After this check a null entry is an expected miss,
    // and a found entry has a non-null called to compare with.
    ASSERT_EQ(entry != nullptr, c.called != nullptr);
    if (entry == nullptr) continue;
    // New objects for each case, so last is empty until this case's call fills it.
    Door door;
    Chest chest;
    // Door and Chest are unrelated types, so one branch is cast to Component& to give the
    // conditional a common type. The entry takes the base reference and has to reach the right
    // class from it.
    Component& target = c.type == typeid(Door) ? static_cast<Component&>(door) : chest;
    entry->invoke(target, {});
    EXPECT_EQ(c.type == typeid(Door) ? door.last : chest.last, c.called);
  }
}

TEST(NamedOperations, ASecondRegistrationIsRefusedAndTheFirstKept) {
  TypeRegistry registry;
  test::LogCapture log;
  RegisterOperation<Chest>(registry, "Open", &Chest::Open);
  // Same class and name but a different method, so the value of last shows which registration won.
  RegisterOperation<Chest>(registry, "Open", &Chest::OpenAgain);
  EXPECT_TRUE(log.Has(LogLevel::Error, "operation 'Open' registered twice for one class; the first is kept"));

  Chest chest;
  const NamedOperations& table = registry.Extension<NamedOperations>();
  EXPECT_TRUE(table.Invoke(chest, typeid(Chest), "Open", {}));
  EXPECT_EQ(chest.last, "Chest.Open");
  // An unknown name makes Invoke return false, so callers can tell a miss from a call.
  EXPECT_FALSE(table.Invoke(chest, typeid(Chest), "Shut", {}));
}

TEST(NamedOperations, ARegistryWithoutOperationsFindsNothing) {
  // Nothing was registered and the registry is const, so the lookup has to report a plain miss
  // without adding anything to it.
  const TypeRegistry registry;
  EXPECT_EQ(FindOperation(registry, typeid(Door), "Open"), nullptr);
}

}  // namespace
}  // namespace engine
