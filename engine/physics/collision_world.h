#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include <box2d/b2_dynamic_tree.h>

#include "engine/physics/geometry/convex_piece.h"
#include "engine/physics/geometry/piece_geometry.h"

namespace engine {

/// Which colliders a query looks at.
struct QueryFilter {
  std::uint32_t layerMask = 0xFFFFFFFFu;  // bit n = layer n
  bool includeTriggers = true;
  int skipBody = -1;                      // colliders attached to this body never count
};

/// One hit of a query, in double precision: the world shape hit, the distance travelled,
/// the point on that shape's surface and its unit outward normal there.
struct ShapeHit {
  int shape = -1;
  double distance = std::numeric_limits<double>::infinity();
  DVec2 point;
  double pointZ = 0.0;
  DVec2 normal;
  double normalZ = 0.0;  // only camera rays hit a face across the plane
};

/// A collider's shape in world space: convex pieces that together form one solid, and the
/// z extent used by bounds and by rays that cross the plane.
struct WorldShape {
  std::vector<ConvexPiece> pieces;
  int pieceCount = 0;   // pieces in use; the vector keeps spare ones so rebuilding never allocates
  double zMin = 0.0;
  double zMax = 0.0;
  double zCentre = 0.0;
  DAabb box;            // union of the pieces' boxes

  ConvexPiece& Piece(int i) { return pieces[i]; }
  const ConvexPiece& Piece(int i) const { return pieces[i]; }
  /// Makes room for n pieces and marks them in use.
  void SetPieceCount(int n);
};

/// The broad phase and every exact query of the physics: one b2DynamicTree of world shapes,
/// with our own double-precision tests on its candidates. It knows nothing of scene objects;
/// colliders write their world shapes and flags into it. Queries hit triggers unless told not
/// to, never report a shape that contains the ray's origin, report one hit per shape, and sort
/// all-hits lists by distance, ties by creation order.
class CollisionWorld {
 public:
  /// Internal length of an unlimited query.
  static constexpr double UNLIMITED = 1e6;

  CollisionWorld() {
    for (Region& r : m_regions) {  // a neighbourhood rarely holds more: no growth in play
      r.ids.reserve(64);
      r.boxes.reserve(64);
    }
  }
  CollisionWorld(const CollisionWorld&) = delete;
  CollisionWorld& operator=(const CollisionWorld&) = delete;

  /// Adds an empty shape (in no query until it has a shape and is queryable); returns its id.
  int Create(void* user);
  void Destroy(int id);

  /// The shape to rebuild in place; call CommitShape after editing it.
  WorldShape& EditShape(int id) { return m_entries[id].shape; }
  const WorldShape& Shape(int id) const { return m_entries[id].shape; }
  /// Recomputes the shape's box and moves its tree proxy.
  void CommitShape(int id);

  void SetLayer(int id, int layer) { m_entries[id].layer = m_flat[id].layer = layer; }
  void SetTrigger(int id, bool trigger) { m_entries[id].trigger = m_flat[id].trigger = trigger; }
  /// Disabled colliders and colliders of inactive objects are not queryable.
  void SetQueryable(int id, bool queryable) {
    m_entries[id].queryable = queryable;
    m_flat[id].open = queryable && m_entries[id].alive;
  }
  void SetBody(int id, int body) { m_entries[id].body = m_flat[id].body = body; }

  /// Where queries read a shape's layer: by default the layer set with SetLayer; a source reads
  /// it live from the shape's user (so a layer changed on the object is seen at once).
  using LayerSource = int (*)(void* user);
  void SetLayerSource(LayerSource source) { m_layerSource = source; }

  void* User(int id) const { return m_entries[id].user; }
  int Layer(int id) const { return m_entries[id].layer; }
  bool IsTrigger(int id) const { return m_entries[id].trigger; }
  bool IsQueryable(int id) const { return m_entries[id].queryable; }
  int Body(int id) const { return m_entries[id].body; }
  /// Creation order; ties in all-hits lists go to the older shape.
  std::uint64_t Serial(int id) const { return m_entries[id].serial; }
  /// True when the filter admits the shape (queryable, layer in the mask, trigger rule, body).
  bool Admits(int id, const QueryFilter& filter) const;

  /// Nearest hit of the ray o + t·d (d a unit vector), 0 < t <= maxDistance.
  bool RayNearest(DVec2 o, DVec2 d, double maxDistance, const QueryFilter& filter, ShapeHit& hit);
  /// Every shape the ray enters, one hit each, sorted; appended to hits after clearing it.
  void RayAll(DVec2 o, DVec2 d, double maxDistance, const QueryFilter& filter, std::vector<ShapeHit>& hits);
  /// The ray against one shape, with no filter but the shape's own presence in queries.
  bool RayShape(int id, DVec2 o, DVec2 d, double maxDistance, ShapeHit& hit);

  /// A ray with a z component (d a 3D unit vector, dz != 0): meets each shape in the plane
  /// z = its centre z, inside its outline; hits sorted by the 3D distance.
  void RayAcrossPlane(const double o[3], const double d[3], double maxDistance, const QueryFilter& filter,
                      std::vector<ShapeHit>& hits);

  /// Every shape meeting the probe piece (touching counts), once each, in creation order.
  void Overlap(const ConvexPiece& probe, const QueryFilter& filter, std::vector<int>& shapes);

  /// Sweeps the moving pieces (placed where they are now, carried by their reference point ref)
  /// along d. Shapes they overlap at the start are skipped; the distance is the travel.
  bool CastNearest(const ConvexPiece* moving, int movingCount, DVec2 ref, DVec2 d, double maxDistance,
                   const QueryFilter& filter, ShapeHit& hit);
  void CastAll(const ConvexPiece* moving, int movingCount, DVec2 ref, DVec2 d, double maxDistance,
               const QueryFilter& filter, std::vector<ShapeHit>& hits);

  /// Calls fn(id) for each shape whose tree box meets the box (candidates, no exact test).
  template <typename Fn>
  void QueryBox(const DAabb& box, Fn&& fn) const;

  /// Number of live shapes.
  int Count() const { return m_live; }

  /// True when the exact shapes of a and b meet (touching counts).
  bool ShapesOverlap(int a, int b) const;

 private:
  struct Entry {
    WorldShape shape;
    void* user = nullptr;
    std::uint64_t serial = 0;
    int proxy = -1;  // tree proxy, -1 while the shape is empty
    int layer = 0;
    int body = -1;
    bool trigger = false;
    bool queryable = false;
    bool alive = false;
    int nextFree = -1;
  };
  /// A ray's view of one shape, kept beside the others' so that the candidates of a ray are read from
  /// one place instead of through the entry, its pieces and their vertex lists: the filter's fields
  /// (copies of the entry's) and, for a shape of one polygon of at most four corners (every box), the
  /// polygon itself.
  struct FlatShape {
    void* user = nullptr;
    int layer = 0;
    int body = -1;
    bool open = false;     // alive and queryable
    bool trigger = false;
    int corners = 0;       // 0: not such a polygon; rays read the entry's pieces
    DVec2 vertices[4];
    DVec2 normals[4];
  };
  struct Interval {
    double tIn, tOut;
    DVec2 normal;
  };

  /// The first entry of the ray into the shape's solid after leaving any part containing the origin.
  bool RayEnter(const WorldShape& shape, DVec2 o, DVec2 d, double maxDistance, double& t, DVec2& normal);
  /// Shape `id` as a candidate of a ray query: passes the filter and the ray enters it, giving the hit's
  /// shape, distance and normal (its point is set once the query is done).
  bool RayCandidate(int id, const QueryFilter& filter, DVec2 o, DVec2 d, double maxDistance, ShapeHit& hit);
  /// The cast of the moving pieces against one shape; false when missed or overlapped at the start.
  bool CastShape(int id, const ConvexPiece* moving, int movingCount, DVec2 ref, DVec2 d, double maxDistance,
                 ShapeHit& hit);
  void SweptCandidates(const ConvexPiece* moving, int movingCount, DVec2 d, double maxDistance);
  static bool Before(const ShapeHit& a, std::uint64_t serialA, const ShapeHit& b, std::uint64_t serialB);
  /// Before() of two hits on this world's shapes, reading their entries only for a tie of distances.
  bool Nearer(const ShapeHit& a, const ShapeHit& b) const;
  void SortHits(std::vector<ShapeHit>& hits) const;

  /// The candidates of one neighbourhood: every shape whose box met `box` when it was gathered or
  /// met it at a later commit. Short rays inside a region test its few shapes instead of walking the
  /// tree; a character's probes all fall in the region around it. Shapes that left the region stay
  /// listed (their box test fails), so a region is never missing a shape, only holding extra ones.
  struct Region {
    DAabb box;
    std::vector<int> ids;
    std::vector<DAabb> boxes;  // boxes[i]: the box of ids[i] as last committed, read without its entry
    std::uint64_t lastUse = 0;
    bool valid = false;
  };
  static constexpr int REGION_COUNT = 4;          // a few characters moving at once each keep theirs
  static constexpr double REGION_MARGIN = 2.0;    // world units added around the ray that gathers a region
  static constexpr double REGION_MAX_SPAN = 4.0;  // rays whose box is wider go through the tree

  /// The region holding `rayBox`, gathered now when none does; null for rays too long to be worth one.
  const Region* RegionFor(const DAabb& rayBox);
  /// A committed shape joins every region its box meets; regions holding it take its new box.
  void AddToRegions(int id);

  b2DynamicTree m_tree;
  Region m_regions[REGION_COUNT];
  std::uint64_t m_regionClock = 0;
  LayerSource m_layerSource = nullptr;
  std::vector<Entry> m_entries;
  std::vector<FlatShape> m_flat;        // by id, beside m_entries
  int m_freeList = -1;
  int m_live = 0;
  std::uint64_t m_nextSerial = 1;
  DAabb m_extent;                       // grows only: every box a shape ever had (bounds unlimited casts)
  double m_zLow = 1e300, m_zHigh = -1e300;   // likewise for z
  std::vector<Interval> m_intervals;    // scratch of RayEnter
  std::vector<int> m_candidates;        // scratch of casts and overlaps
  std::vector<DVec2> m_hullScratch;
  ConvexPiece m_sum;                    // scratch Minkowski piece
  ConvexPiece m_moved;                  // scratch moved piece
};

template <typename Fn>
void CollisionWorld::QueryBox(const DAabb& box, Fn&& fn) const {
  struct Callback {
    const b2DynamicTree* tree;
    Fn* fn;
    bool QueryCallback(int proxy) {
      (*fn)(static_cast<int>(reinterpret_cast<std::intptr_t>(tree->GetUserData(proxy))));
      return true;
    }
  } callback{&m_tree, &fn};
  b2AABB aabb;
  aabb.lowerBound.Set(static_cast<float>(box.min.x), static_cast<float>(box.min.y));
  aabb.upperBound.Set(static_cast<float>(box.max.x), static_cast<float>(box.max.y));
  m_tree.Query(&callback, aabb);
}

}  // namespace engine
