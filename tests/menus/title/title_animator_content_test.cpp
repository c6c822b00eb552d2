// The shipped title animator: every combination of its eight flags enters exactly one state from "Any",
// so no two transitions can take turns and flicker the panels; and the combinations the title, the slot
// menu, the options and the credits produce each show their own panels.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace {

// The position is the flag's bit in the test over all combinations, from bit 0 for "save" to bit 7
// for "copy". A name used in the animator's conditions but absent here makes flags.at throw.
const char* const FLAGS[] = {"save", "confirm", "options", "credits", "start", "friends", "selected", "copy"};

// Parsing with exceptions off turns a missing or malformed file into a discarded value, which the
// caller has to check for.
nlohmann::json ReadData(const std::string& path) {
  std::ifstream file(std::string(QUIB_CONTENT_DIR_DEFAULT) + "/" + path);
  return nlohmann::json::parse(file, nullptr, false);
}

class TitleAnimatorContent : public ::testing::Test {
protected:
  void SetUp() override {
    m_animator = ReadData("resources/Animators/title.json");
    // A fatal failure in SetUp keeps the test body from running, so the helpers can index the
    // animator without checking it again.
    ASSERT_TRUE(m_animator.is_object()) << "data/resources/Animators/title.json reads";
  }
  /// The states whose "Any" transition holds for `flags`.
  std::vector<std::string> Entered(const std::map<std::string, bool>& flags) const {
    std::vector<std::string> states;
    for (const nlohmann::json& t : m_animator["transitions"]) {
      // Transitions between two named states are passed over; only those from "Any" can fire
      // whatever state is current.
      if (t.value("from", "") != "Any") continue;
      bool holds = true;
      for (const nlohmann::json& c : t["conditions"])
        holds = holds && flags.at(c["parameter"].get<std::string>()) == (c["mode"].get<std::string>() == "true");
      if (holds) states.push_back(t["to"].get<std::string>());
    }
    return states;
  }
  /// The objects a state's clip leaves active.
  std::set<std::string> Shown(const std::string& state) const {
    std::set<std::string> shown;
    for (const nlohmann::json& s : m_animator["states"]) {
      if (s["name"] != state) continue;
      const nlohmann::json clip = ReadData(s["clip"].get<std::string>());
      // Only curves on the "active" property count, and of those only the value in the first key.
      for (const nlohmann::json& c : clip["curves"])
        if (c["property"] == "active" && c["keys"][0][1].get<bool>()) shown.insert(c["path"].get<std::string>());
    }
    return shown;
  }
  nlohmann::json m_animator;
};

TEST_F(TitleAnimatorContent, EveryFlagCombinationEntersExactlyOneState) {
  for (int bits = 0; bits < 256; ++bits) {
    std::map<std::string, bool> flags;
    // Each bit of the counter sets one flag: 5 is binary 101 and sets "save" and "options".
    // Counting to 255 covers all combinations of the eight.
    for (int i = 0; i < 8; ++i) flags[FLAGS[i]] = (bits >> i) & 1;
    SCOPED_TRACE(bits);
    // Zero would leave a combination without a screen, and two or more could alternate.
    EXPECT_EQ(Entered(flags).size(), 1u);
  }
}

TEST_F(TitleAnimatorContent, EachScreenShowsItsOwnPanels) {
  const std::string slots = "Slot Menu UI/FileSelect/";
  struct Case {
    const char* name;
    std::map<std::string, bool> set;   // the others are false
    const char* state;
    std::set<std::string> shown;
  };
  const std::set<std::string> menu{slots + "Slots", slots + "Back", slots + "Options"};
  // Works on a copy of the three common panels, so each case adds its own without changing the
  // base set.
  auto with = [&](std::initializer_list<std::string> more) {
    std::set<std::string> s = menu;
    s.insert(more);
    return s;
  };
  // The shown sets are compared whole, so a panel left on by mistake fails a case just as a
  // missing one does.
  const Case cases[] = {
      {"press start", {{"start", true}, {"friends", true}}, "PressStart", {"UI Root/Start", "Friends"}},
      {"the slots, still over the start flag", {{"start", true}, {"save", true}}, "Slots", menu},
      {"a slot's sub-menu", {{"save", true}, {"selected", true}}, "SubMenu", with({slots + "SubMenu"})},
      {"the question", {{"save", true}, {"selected", true}, {"confirm", true}}, "SlotsQuestion",
       with({slots + "Confirm"})},
      {"copy mode", {{"save", true}, {"copy", true}}, "Copy", with({slots + "CopyScrim"})},
      {"the overwrite question", {{"save", true}, {"copy", true}, {"confirm", true}}, "CopyQuestion",
       with({slots + "CopyScrim", slots + "Confirm"})},
      {"options", {{"options", true}}, "Options", {"UI Root/Options"}},
      {"credits over hidden options", {{"credits", true}}, "Credits", {"UI Root/CreditsPanel/Credits"}},
      {"loading", {}, "Loading", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<std::string, bool> flags;
    // Entered looks flags up with at, which throws for a missing key, so all eight are filled in
    // before the case sets its own.
    for (const char* f : FLAGS) flags[f] = false;
    for (const auto& [k, v] : c.set) flags[k] = v;
    const std::vector<std::string> entered = Entered(flags);
    // Fatal, because the next line reads the first element.
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0], c.state);
    EXPECT_EQ(Shown(c.state), c.shown);
  }
}

}  // namespace
