// Component searches, object paths, recursive layers, the atomic binary write, the hardware address,
// singletons, type ids, name sorting and the destroy probe.
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/scene/transform.h"
#include "engine/platform/files.h"
#include "engine/platform/network.h"
#include "framework/utils/ov_destroy_event_probe.h"
#include "framework/utils/ov_type_id.h"
#include "framework/utils/ov_utils.h"
#include "framework/utils/singleton.h"
#include "framework/utils/sort_components_by_name.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace game {
namespace {

using engine::SceneObject;

// Not a Component itself: a search for it can succeed only through a component that also derives
// from it, as Marked does.
class IMarker {
public:
  virtual ~IMarker() = default;
};
class Marked final : public engine::Component, public IMarker {};
class Plain final : public engine::Component {};

class OvUtilsTest : public engine::test::EngineTest {
protected:
  /// Root/A/A1, Root/B (B carries a Marked), A1 inactive.
  OvUtilsTest()
      : m_root(SceneObject::Create("Root")), m_a(SceneObject::Create("A", &m_root)),
        m_a1(SceneObject::Create("A1", &m_a)), m_b(SceneObject::Create("B", &m_root)) {}
  // Members are initialised in the order declared here, whatever the constructor's list says. Each
  // parent must therefore stay above its children, or a child would be created with a reference
  // that is not yet bound.
  SceneObject& m_root;
  SceneObject& m_a;
  SceneObject& m_a1;
  SceneObject& m_b;
};

TEST_F(OvUtilsTest, PathsFromTheTopOrFromARoot) {
  struct Case {
    const char* name;
    const engine::Transform* t;
    const engine::Transform* root;
    const char* expected;
  };
  // The root's own name is left out of the path, so an object taken as its own root gives an empty
  // string. A root that is not an ancestor is ignored, and the path then runs from the top.
  const Case cases[] = {
      {"a top-level object", &m_root.GetTransform(), nullptr, "Root"},
      {"from the top", &m_a1.GetTransform(), nullptr, "Root/A/A1"},
      {"below a root", &m_a1.GetTransform(), &m_root.GetTransform(), "A/A1"},
      {"t as its own root", &m_a.GetTransform(), &m_a.GetTransform(), ""},
      {"a root that is not an ancestor", &m_a1.GetTransform(), &m_b.GetTransform(), "Root/A/A1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(OvUtils::FullNameFrom(*c.t, c.root), c.expected);
  }
  EXPECT_EQ(OvUtils::FullName(m_a1), "Root/A/A1");
}

TEST_F(OvUtilsTest, SearchesByInterfaceDownAndUp) {
  Marked& onRoot = m_root.AddComponent<Marked>();
  EXPECT_EQ(OvUtils::GetComponentInChildren<IMarker>(m_root.GetTransform()), nullptr) << "the object itself is skipped";
  EXPECT_EQ(OvUtils::GetComponent<IMarker>(m_root), &onRoot) << "an interface through GetComponent";
  Marked& deep = m_a1.AddComponent<Marked>();
  m_a1.SetActive(false);
  Marked& onB = m_b.AddComponent<Marked>();
  // A comes before B among the children, and its whole branch is searched first, so A1 wins
  // although B is nearer to the root.
  EXPECT_EQ(OvUtils::GetComponentInChildren<IMarker>(m_root.GetTransform()), &deep) << "depth first, inactive too";
  // Looks one level down only: A has no Marked, and the one on A1 is too deep to count.
  EXPECT_EQ(OvUtils::GetComponentInDirectChildren<Marked>(m_root.GetTransform()), &onB);
  EXPECT_EQ(OvUtils::GetComponentsInChildren<IMarker>(m_root.GetTransform()),
            (std::vector<IMarker*>{&deep, &onB}));
  // The Marked on A1 itself is passed over and A has none, so the search climbs to Root.
  EXPECT_EQ(OvUtils::GetAncestor<Marked>(m_a1.GetTransform()), &onRoot);
  EXPECT_EQ(OvUtils::GetAncestor<Marked>(m_root.GetTransform()), nullptr) << "the object itself is skipped";
  EXPECT_EQ(OvUtils::FindObjectsOfType<Marked>(), (std::vector<Marked*>{&onRoot, &onB})) << "active objects only";

  // The first type is what is looked for, the second what would be added. onB already provides
  // IMarker, so nothing new is created.
  IMarker& existing = OvUtils::AddIfMissing<IMarker, Marked>(onB);
  EXPECT_EQ(&existing, &onB);
  Plain& added = OvUtils::AddIfMissing<Plain>(onB);
  // The second call has to find the component that the first one added, not add another.
  EXPECT_EQ(&OvUtils::AddIfMissing<Plain>(onB), &added);
}

TEST_F(OvUtilsTest, SetLayerRecursivelyFollowsItsInactiveFlag) {
  m_a.SetActive(false);
  OvUtils::SetLayerRecursively(m_root, 5, false);
  EXPECT_EQ(m_root.Layer(), 5);
  EXPECT_EQ(m_b.Layer(), 5);
  // An inactive object is skipped together with everything below it: A1 was not switched off
  // itself, yet it keeps layer 0.
  EXPECT_EQ(m_a.Layer(), 0);
  EXPECT_EQ(m_a1.Layer(), 0);
  OvUtils::SetLayerRecursively(m_root, 7, true);
  EXPECT_EQ(m_a1.Layer(), 7);
}

TEST_F(OvUtilsTest, NotEmptyTrims) {
  std::string text = "  padded \t";
  // Takes a pointer because the text is trimmed in place, which the next check reads back. Null is
  // accepted and counts as empty.
  EXPECT_TRUE(OvUtils::NotEmpty(&text));
  EXPECT_EQ(text, "padded");
  std::string blank = "   ";
  EXPECT_FALSE(OvUtils::NotEmpty(&blank));
  EXPECT_FALSE(OvUtils::NotEmpty(nullptr));
}

TEST_F(OvUtilsTest, WriteBinaryKeepsTheOldFileOnFailureAndTheFileReadsBackByUrl) {
  using engine::platform::Files;
  const std::vector<std::uint8_t> old{1, 2, 3};
  ASSERT_TRUE(OvUtils::WriteBinary("cache/blob.bin", old));
  // 4096 bytes are far more than the limit of 64 set below, so this write cannot finish.
  const std::vector<std::uint8_t> big(4096, 0xAB);
  engine::test::LogCapture capture;
  std::signal(SIGXFSZ, SIG_IGN);   // a write past the size limit fails instead of killing the process
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlim_t before = limit.rlim_cur;
  // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
  // soft one again afterwards.
  limit.rlim_cur = 64;
  setrlimit(RLIMIT_FSIZE, &limit);
  // The result is kept and checked later: the limit applies to the whole process, so it and the
  // signal handling are restored before any expectation can fail and write output.
  const bool written = OvUtils::WriteBinary("cache/blob.bin", big);
  limit.rlim_cur = before;
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, SIG_DFL);
  EXPECT_FALSE(written);
  // The old bytes must survive whole, so a failed write may neither truncate nor partly overwrite
  // the file.
  EXPECT_EQ(Files::ReadAllBytes("cache/blob.bin"), old);
  EXPECT_GE(capture.Count(engine::LogLevel::Error), 1);

  const std::optional<std::string> url = OvUtils::FileToUrl("cache/blob.bin");
  ASSERT_TRUE(url.has_value());
  // rfind with position 0 can match only at the very start, which makes this a test for the
  // prefix.
  EXPECT_EQ(url->rfind("file:///", 0), 0u);
  // A path that climbs out with ".." gets no URL.
  EXPECT_FALSE(OvUtils::FileToUrl("../outside").has_value());

  std::unique_ptr<engine::platform::WebRequest> request = OvUtils::FileToWWW("cache/blob.bin");
  ASSERT_NE(request, nullptr);
  // The request advances only as it is pumped here. The cap of 1000 rounds turns a stuck request
  // into a failure at the next check instead of a hang.
  for (int i = 0; i < 1000 && !request->isDone(); ++i) engine::platform::WebRequest::PumpAll();
  ASSERT_TRUE(request->isDone());
  EXPECT_EQ(request->error(), "");
  EXPECT_EQ(request->bytes(), old);
}

TEST_F(OvUtilsTest, MacAddressSkipsEmptyAndZeroAddresses) {
  using engine::platform::Network;
  Network::SetInterfacesForTests(std::vector<engine::platform::NetworkInterface>{
      {"lo", ""}, {"tun0", "000000000000"}, {"eth0", "A1B2C3D4E5F6"}, {"wlan0", "112233445566"}});
  // The empty and the all-zero address are passed over, and the first usable one wins: eth0 comes
  // before wlan0.
  EXPECT_EQ(OvUtils::GetMacAddress(), "A1B2C3D4E5F6");
  // 0000AB is turned down as well, although not all of its digits are zero.
  Network::SetInterfacesForTests(std::vector<engine::platform::NetworkInterface>{{"lo", ""}, {"tun0", "0000AB"}});
  EXPECT_FALSE(OvUtils::GetMacAddress().has_value());
  // Takes the made-up list away again, so that it does not reach the tests that run later in this
  // process.
  Network::SetInterfacesForTests(std::nullopt);
}

class Awards final : public Singleton<Awards> {};

TEST_F(OvUtilsTest, ASecondSingletonOnlyLogs) {
  engine::test::LogCapture capture;
  Awards& first = m_a.AddComponent<Awards>();
  Awards& second = m_b.AddComponent<Awards>();
  EXPECT_EQ(Awards::Instance(), &first);
  // The text holds the full type name, so renaming Awards or moving it to another namespace
  // changes the expected message.
  EXPECT_EQ(capture.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Two instances of the same singleton for type game::(anonymous namespace)::Awards"}));
  // The second one never became the instance, so destroying it must not clear the first. Only the
  // end of the first resets Instance() to null.
  engine::DestroyNow(second);
  EXPECT_EQ(Awards::Instance(), &first);
  engine::DestroyNow(first);
  EXPECT_EQ(Awards::Instance(), nullptr);
}

class ItemTypeId final : public OvTypeIdOf<ItemTypeId> {
public:
  using OvTypeIdOf::OvTypeIdOf;
};

TEST(OvTypeId, IdsCompareWithoutCaseAndByClassInOneDirection) {
  const OvTypeId upper("Abc"), lower("abc", "Shown");
  EXPECT_TRUE(upper.Equals(&lower));
  // Ids that are equal must have equal hashes, or a hashed container would keep "Abc" and "abc" as
  // two keys.
  EXPECT_EQ(std::hash<OvTypeId>{}(upper), std::hash<OvTypeId>{}(lower));
  EXPECT_EQ(upper.ToString(), "abc");
  // Without a display name of its own, an id shows the spelling it was given, while ToString()
  // gives the lower-case form.
  EXPECT_EQ(upper.DisplayName(), "Abc");
  EXPECT_EQ(lower.DisplayName(), "Shown");
  EXPECT_FALSE(upper.Equals(nullptr));
  const ItemTypeId item("ABC");
  EXPECT_TRUE(upper.Equals(&item)) << "a base-class id accepts a derived one";
  EXPECT_FALSE(item.Equals(&upper)) << "but not the other way round";
  // The cast allows the address of a temporary to be taken. The temporary lives until the end of
  // the full expression, so the pointer is valid during the call.
  EXPECT_FALSE(upper.Equals(&static_cast<const OvTypeId&>(OvTypeId("abd"))));
  try {
    OvTypeId bad(static_cast<const char*>(nullptr));
    // Reached only if the constructor did not throw; without it a missing exception would pass
    // unnoticed.
    ADD_FAILURE() << "no error";
  } catch (const std::invalid_argument& e) {
    EXPECT_STREQ(e.what(), "id cannot be null");
  }
}

TEST_F(OvUtilsTest, SortByNameIgnoresCase) {
  Plain& b = SceneObject::Create("banana").AddComponent<Plain>();
  Plain& a = SceneObject::Create("Apple").AddComponent<Plain>();
  Plain& c = SceneObject::Create("cherry").AddComponent<Plain>();
  std::vector<Plain*> all{&c, &b, &a};
  std::sort(all.begin(), all.end(), SortComponentsByName<Plain>{});
  EXPECT_EQ(all, (std::vector<Plain*>{&a, &b, &c}));
  // std::sort needs a comparison that is false for an element against itself, which fits equal
  // names comparing as 0.
  EXPECT_EQ(SortComponentsByName<Plain>{}.Compare(a, a), 0);
}

struct ProbeWatcher final : Trackable {
  void OnGone() { ++calls; }
  int calls = 0;
};

TEST_F(OvUtilsTest, TheDestroyProbeTellsOnce) {
  OvDestroyEventProbe& probe = m_b.AddComponent<OvDestroyEventProbe>();
  ProbeWatcher watcher;
  probe.Destroyed.Add(watcher, &ProbeWatcher::OnGone);
  // Destroys the root and not B, so the probe has to tell of an end that comes from an ancestor.
  // The fixture's object references must not be used after the steps below.
  engine::Destroy(m_root);
  // The second frame gives a repeated notification the chance to show up in the count.
  Step(2);
  EXPECT_EQ(watcher.calls, 1);
}

}  // namespace
}  // namespace game
