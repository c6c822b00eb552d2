#pragma once

namespace game {

class Poolable;

/// The two ways a pooled object leaves the caller's hands.
struct PoolableUtil {
  /// Gives `a` back to its pool through its deletion delegate; without one, destroys the scene object
  /// of a live component. A plain object without a delegate is left alone.
  static void Delete(Poolable* a);
  /// Clears the delegate first, so the object is destroyed rather than returned.
  static void Destroy(Poolable* a);
};

}  // namespace game
