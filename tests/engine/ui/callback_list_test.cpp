/*
 * Checks a callback list filled in two ways: from code with Add, and from JSON entries that name a
 * target, a component, an operation and perhaps an argument. Read resolves the target id through
 * Ids and the names through the registry, and Execute then calls the handlers in list order.
 * Recorder notes each call as text, so a test compares the whole sequence at once. The cases also
 * change the list during a run, destroy owners and targets, and copy a button with its entries.
 */
#include "engine/ui/callback_list.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/data/instantiate.h"
#include "engine/core/reflect/field_context.h"
#include "engine/core/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/core/reflect/named_operations.h"
#include "tests/engine/ui/ui_test_support.h"

namespace engine::ui {
namespace {

using engine::test::LogCapture;

/// A component whose operations scene data calls.
class Recorder final : public Component {
public:
  void Bump() { calls.push_back("Bump"); }
  // The cast drops the fraction, so 3 is noted as "SetLevel 3" and not with the six decimals
  // std::to_string gives a float.
  void SetLevel(float level) { calls.push_back("SetLevel " + std::to_string(int(level))); }
  void SetShown(bool shown) { calls.push_back(shown ? "SetShown on" : "SetShown off"); }
  void Say(const std::string& text) { calls.push_back("Say " + text); }
  std::vector<std::string> calls;
};

/// Objects of the file being "read", by id.
class Ids final : public ReferenceResolver {
public:
  // An id that isn't in the map gives null, which is how the "unknown target" case with id 9 comes
  // about.
  SceneObject* FindObject(int id, std::string_view) override {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : it->second;
  }
  std::map<int, SceneObject*> objects;
};

class CallbackListTest : public test::UiTest {
protected:
  // The JSON in the tests finds the component and its operations by these strings, so a name
  // changed here must change there too. The four operations cover no argument, a number, a bool
  // and a string.
  CallbackListTest() {
    m_registry.AddComponent<Recorder>("Recorder");
    RegisterOperation<Recorder>(m_registry, "Bump", &Recorder::Bump);
    RegisterOperation<Recorder>(m_registry, "SetLevel", &Recorder::SetLevel);
    RegisterOperation<Recorder>(m_registry, "SetShown", &Recorder::SetShown);
    RegisterOperation<Recorder>(m_registry, "Say", &Recorder::Say);
  }

  // Reads the JSON as if it were the onClick field of scenes/menu.json. The file name and the key
  // scope make up the front of the error text, such as "scenes/menu.json: onClick[0].target". Ids
  // used in the JSON must be in m_ids before the call.
  bool Read(CallbackList& list, const char* json) {
    FieldReadContext ctx("scenes/menu.json", &m_registry);
    ctx.SetReferences(&m_ids);
    FieldReadContext::Scope key(ctx, "onClick");
    return FieldTraits<CallbackList>::Read(nlohmann::json::parse(json), list, ctx);
  }

  Ids m_ids;
};

TEST_F(CallbackListTest, AuthoredEntriesCallTheNamedOperationWithTheArgument) {
  SceneObject& target = m_engine.CreateObject("Target");
  Recorder& recorder = target.AddComponent<Recorder>();
  m_ids.objects[4] = &target;
  CallbackList list;
  ASSERT_TRUE(Read(list, R"([
      {"target": {"ref": 4}, "component": "Recorder", "operation": "Bump"},
      {"target": {"ref": 4}, "component": "Recorder", "operation": "SetLevel", "argument": 3},
      {"target": {"ref": 4}, "component": "Recorder", "operation": "SetShown", "argument": true},
      {"target": {"ref": 4}, "component": "Recorder", "operation": "Say", "argument": "hi"}])"));
  list.Execute();
  EXPECT_EQ(recorder.calls, (std::vector<std::string>{"Bump", "SetLevel 3", "SetShown on", "Say hi"}));
}

TEST_F(CallbackListTest, BadAuthoredEntriesAreReportedWithFileAndKeyAndDropped) {
  SceneObject& target = m_engine.CreateObject("Target");
  Recorder& recorder = target.AddComponent<Recorder>();
  m_ids.objects[1] = &target;
  struct Case { const char* name; const char* entry; const char* key; };
  const Case cases[] = {
      {"unknown operation", R"({"target": {"ref": 1}, "component": "Recorder", "operation": "Explode"})",
       "scenes/menu.json: onClick[0].operation"},
      {"unknown component", R"({"target": {"ref": 1}, "component": "Nope", "operation": "Bump"})",
       "scenes/menu.json: onClick[0].component"},
      {"unknown target", R"({"target": {"ref": 9}, "component": "Recorder", "operation": "Bump"})",
       "scenes/menu.json: onClick[0].target"},
      {"wrong argument", R"({"target": {"ref": 1}, "component": "Recorder", "operation": "SetLevel", "argument": "x"})",
       "scenes/menu.json: onClick[0].argument"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case, so the count of one error belongs to this entry alone.
    LogCapture log;
    CallbackList list;
    // The bad entry comes first and a good one follows, so the error names index 0 and the reader
    // has to carry on past it. Read returns false although the good entry is kept.
    EXPECT_FALSE(Read(list, (std::string("[") + c.entry + R"(, {"target": {"ref": 1}, "component": "Recorder",
                                                                "operation": "Bump"}])").c_str()));
    ASSERT_EQ(log.Count(LogLevel::Error), 1);
    // rfind with position 0 matches at the very start or not at all, so this is a test for the
    // prefix.
    EXPECT_EQ(log.Texts(LogLevel::Error)[0].rfind(c.key, 0), 0u) << log.Texts(LogLevel::Error)[0];
    EXPECT_EQ(list.Count(), 1u);   // the good entry stays
    // The recorder is shared by the cases, so calls from the case before have to go first.
    recorder.calls.clear();
    list.Execute();
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"Bump"});
  }
}

TEST_F(CallbackListTest, HandlersMayChangeTheListWhileItRuns) {
  SceneObject& owner = m_engine.CreateObject("Owner");
  Recorder& a = owner.AddComponent<Recorder>();
  std::vector<std::string> calls;
  CallbackList list;
  // This handler removes itself while it is being called, removes one that is still to come and
  // adds another. The run in progress skips "second" and doesn't reach "later", which has its
  // first turn in the next Execute.
  list.Add(&a, "first", [&] {
    calls.push_back("first");
    list.Remove(&a, "first");
    list.Remove(&a, "second");   // not reached yet: skipped
    list.Add(&a, "later", [&] { calls.push_back("later"); });
  });
  list.Add(&a, "second", [&] { calls.push_back("second"); });
  list.Add(&a, "third", [&] { calls.push_back("third"); });
  list.Execute();
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third"}));
  calls.clear();
  list.Execute();
  EXPECT_EQ(calls, (std::vector<std::string>{"third", "later"}));
}

// An entry is identified by its owner and key together. Five Adds therefore leave four entries, as
// the second "tap" of the same owner is ignored. With d destroyed, the first run calls "tap",
// "object tap" and "once"; the one-shot is then gone, so the second run calls two and two remain.
TEST_F(CallbackListTest, IdentitiesOneShotsAndDestroyedOwners) {
  SceneObject& keeper = m_engine.CreateObject("Keeper");
  SceneObject& doomed = m_engine.CreateObject("Doomed");
  Recorder& k = keeper.AddComponent<Recorder>();
  Recorder& d = doomed.AddComponent<Recorder>();
  std::vector<std::string> calls;
  CallbackList list;
  list.Add(&k, "tap", [&] { calls.push_back("tap"); });
  list.Add(&k, "tap", [&] { calls.push_back("duplicate"); });   // same identity: changes nothing
  list.Add(&keeper, "tap", [&] { calls.push_back("object tap"); });   // another owner, same key
  list.Add(&k, "once", [&] { calls.push_back("once"); }, true);
  list.Add(&d, "doomed", [&] { calls.push_back("doomed"); });
  EXPECT_EQ(list.Count(), 4u);
  DestroyNow(d);
  list.Execute();
  list.Execute();
  EXPECT_EQ(calls, (std::vector<std::string>{"tap", "object tap", "once", "tap", "object tap"}));
  EXPECT_EQ(list.Count(), 2u);
}

TEST_F(CallbackListTest, ACopiedButtonCallsIntoItsOwnCopy) {
  SceneObject& button = m_engine.CreateObject("Button");
  // Being a child of the button, this object is copied along with it, while Outside is not. The
  // two entries read below point at one of each, to show which reference is redirected to the
  // copy.
  SceneObject& inside = m_engine.CreateObject("Inside", &button);
  Recorder& original = inside.AddComponent<Recorder>();
  SceneObject& outside = m_engine.CreateObject("Outside");
  Recorder& shared = outside.AddComponent<Recorder>();
  Button& b = button.AddComponent<Button>();
  m_ids.objects[1] = &inside;
  m_ids.objects[2] = &outside;
  ASSERT_TRUE(Read(b.onClick, R"([{"target": {"ref": 1}, "component": "Recorder", "operation": "Bump"},
                                  {"target": {"ref": 2}, "component": "Recorder", "operation": "Say", "argument": "x"}])"));
  SceneObject* copy = Instantiate(&button);
  ASSERT_NE(copy, nullptr);
  copy->GetComponent<Button>()->onClick.Execute();
  EXPECT_EQ(copy->FindChild("Inside")->GetComponent<Recorder>()->calls, std::vector<std::string>{"Bump"});
  EXPECT_EQ(original.calls, std::vector<std::string>{});        // references inside the copy follow it
  EXPECT_EQ(shared.calls, std::vector<std::string>{"Say x"});   // references outside stay
}

TEST_F(CallbackListTest, AuthoredEntriesOfADestroyedTargetAreSkipped) {
  SceneObject& target = m_engine.CreateObject("Target");
  target.AddComponent<Recorder>();
  m_ids.objects[2] = &target;
  CallbackList list;
  ASSERT_TRUE(Read(list, R"([{"target": {"ref": 2}, "component": "Recorder", "operation": "Bump"}])"));
  DestroyNow(target);
  list.Execute();   // nothing to call into; no crash under the sanitizers
  // The entry counts no longer once its target is destroyed and the list has run.
  EXPECT_EQ(list.Count(), 0u);
}

}  // namespace
}  // namespace engine::ui
