// Type names as log lines print them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/util/type_name.h"

namespace game {
struct TitleSceneModel {};
template <typename T>
struct MBGenericPresenter {
  // Makes the type polymorphic. Without a virtual member, a lookup through a base reference would
  // yield the static type, and the test of live objects would not see TitlePresenter.
  virtual ~MBGenericPresenter() = default;
};
struct TitlePresenter : MBGenericPresenter<TitleSceneModel> {};
namespace inner {
struct Deep {};
}  // namespace inner
}  // namespace game

namespace {
struct Hidden {};
}  // namespace

namespace engine {
namespace {

// A simple name drops the namespaces inside template arguments as well as the leading ones, but
// keeps the rest of the type, such as the star in Deep*.
TEST(TypeName, FullAndSimpleNames) {
  EXPECT_EQ(FullTypeName<game::MBGenericPresenter<game::TitleSceneModel>>(),
            "game::MBGenericPresenter<game::TitleSceneModel>");
  EXPECT_EQ(SimpleTypeName<game::MBGenericPresenter<game::TitleSceneModel>>(), "MBGenericPresenter<TitleSceneModel>");
  EXPECT_EQ(SimpleTypeName<game::inner::Deep>(), "Deep");
  EXPECT_EQ(SimpleTypeName<Hidden>(), "Hidden");
  EXPECT_EQ(SimpleTypeName<int>(), "int");
  EXPECT_EQ(SimpleTypeName<game::MBGenericPresenter<game::inner::Deep*>>(), "MBGenericPresenter<Deep*>");
}

TEST(TypeName, LiveObjectGivesItsDynamicType) {
  const game::TitlePresenter presenter;
  // The reference has the template base as its static type, so the expected name can come only
  // from the object behind it.
  const game::MBGenericPresenter<game::TitleSceneModel>& base = presenter;
  EXPECT_EQ(FullTypeNameOf(base), "game::TitlePresenter");
  EXPECT_EQ(SimpleTypeNameOf(base), "TitlePresenter");
}

// Works on plain text, so the cases cover spellings that differ between compilers, such as the
// space in "> >", which is kept. The anonymous namespace contains a space and brackets but has to
// go as a single qualifier.
TEST(TypeName, StripQualifiersInsideTemplateArguments) {
  struct Case { const char* in; const char* out; };
  const Case cases[] = {
      {"std::vector<game::A, std::allocator<game::A> >", "vector<A, allocator<A> >"},
      {"a::b::c::D", "D"},
      {"(anonymous namespace)::Thing", "Thing"},
      {"game::Map<int, engine::Ref<game::Hero>>", "Map<int, Ref<Hero>>"},
      {"Plain", "Plain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(StripQualifiers(c.in), c.out);
  }
}

}  // namespace
}  // namespace engine
