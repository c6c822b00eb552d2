#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/vec2.h"
#include "engine/core/scene/ref.h"
#include "engine/physics/collision.h"

namespace engine {

class Collider;

/// One point of a solid contact as the pair's first collider (lower serial) sees the second:
/// the normal points from the first towards the second.
struct PairPoint {
  Vec2 point;
  Vec2 normal;
  float separation = 0.0f;
};

/// Turns the pairs found in each physics step into begin, stay and end calls, and delivers them:
/// trigger calls first, then collision calls, each ordered by the two colliders' serials, the
/// first collider's receivers before the second's. A call goes to every component (disabled ones
/// too) of the collider's object and, when its body sits on another object, of the body's object.
/// Pairs whose collider left (disabled, deactivated, filtered) end at the next step; a collider that
/// is destroyed ends its pairs during its destruction, while it can still be named.
class ContactTracker {
public:
  /// Starts collecting this step's pairs.
  void BeginStep();
  /// A pair found this step; `a` must have the lower serial. Points (solid pairs) go through AddPoint
  /// right after, as a sees b.
  void AddPair(Collider& a, Collider& b, bool trigger);
  void AddPoint(const PairPoint& point);
  /// Diffs this step's pairs with the last step's into calls.
  void EndStep();
  /// Delivers the calls of the last EndStep. Handlers may destroy, disable and move anything.
  void Dispatch();
  /// The collider is being destroyed: its pairs end now, to the sides still active.
  void ColliderDestroyed(Collider& collider);

  /// Pairs in contact after the last step (for tests and diagnostics).
  std::size_t PairCount() const { return m_previous.size(); }

private:
  struct Pair {
    std::uint64_t lo = 0, hi = 0;   // serials, lo < hi
    bool trigger = false;
    Ref<Collider> a, b;              // a has serial lo
    std::uint32_t first = 0, count = 0;  // points in m_points
  };
  enum class Phase : std::uint8_t { Enter, Stay, Exit };
  struct Event {
    Pair pair;
    Phase phase;
  };

  static bool Less(const Pair& x, const Pair& y);
  void MergeDuplicates();
  void Deliver(const Pair& pair, Phase phase, bool sideA);
  void DeliverTo(Collider& self, Collider& other, const Pair& pair, Phase phase, bool sideA, bool checkOther);
  void CallObject(SceneObject& object, bool trigger, Phase phase, Collider& other, const Collision* collision,
                  const Ref<Collider>* otherRef);

  std::vector<Pair> m_current;
  std::vector<Pair> m_previous;
  std::vector<Pair> m_merged;
  std::vector<PairPoint> m_points;        // this step's points
  std::vector<PairPoint> m_mergedPoints;
  std::vector<Event> m_events;
  std::vector<ContactPoint> m_delivery;   // one side's points during a call
  int m_dispatchDepth = 0;
};

}  // namespace engine
