/*
 * Keeps world shapes in a box tree and answers rays, sweeps and overlaps on them with exact
 * double-precision tests. A shape is created empty, filled through EditShape, and can be found
 * once CommitShape has refreshed its box, flat copy, tree proxy and regions and it is marked
 * queryable. Queries gather candidate ids by box, drop those the filter refuses, test the rest
 * exactly and order results by distance, then by serial. Short rays take their candidates from
 * cached regions, so commits and Destroy must keep these in step. Scratch vectors are shared, so
 * queries must neither nest nor run on two threads at once.
 */
#include "engine/physics/collision_world.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr double INF = std::numeric_limits<double>::infinity();

void* IdToUser(int id) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(id)); }

/// A float box that surely contains the double box (the tree stores floats).
b2AABB ToTreeBox(const DAabb& box) {
  b2AABB out;
  auto down = [](double v) {
    float f = static_cast<float>(v);
    // The cast rounds to the nearest float, which may land inside the box. 0.1 becomes about
    // 0.1000000015, above the true minimum, so the next float below it is taken; `up` mirrors this
    // for the maximum.
    return static_cast<double>(f) > v ? std::nextafter(f, -INFINITY) : f;
  };
  auto up = [](double v) {
    float f = static_cast<float>(v);
    return static_cast<double>(f) < v ? std::nextafter(f, INFINITY) : f;
  };
  out.lowerBound.Set(down(box.min.x), down(box.min.y));
  out.upperBound.Set(up(box.max.x), up(box.max.y));
  return out;
}

}  // namespace

void WorldShape::SetPieceCount(int n) {
  // The vector never shrinks, so a piece brought back into use still has its former contents until
  // the builder overwrites them.
  if (static_cast<int>(pieces.size()) < n) pieces.resize(n);
  pieceCount = n;
}

int CollisionWorld::Create(void* user) {
  int id;
  // Freed ids are reused first, last freed first, through a list threaded through the dead
  // entries' nextFree. m_flat grows together with m_entries, so one id indexes both.
  if (m_freeList >= 0) {
    id = m_freeList;
    m_freeList = m_entries[id].nextFree;
  } else {
    id = static_cast<int>(m_entries.size());
    m_entries.emplace_back();
    m_flat.emplace_back();
  }
  // Taken only after the possible emplace_back, which may move all entries. For the same reason a
  // reference from EditShape or Shape must not be kept across Create.
  Entry& e = m_entries[id];
  e.shape.SetPieceCount(0);
  e.shape.box = DAabb{};
  e.user = user;
  // A reused id gets a new serial, so ties follow the order of creation and not the order of ids.
  e.serial = m_nextSerial++;
  e.proxy = -1;
  e.layer = 0;
  e.body = -1;
  e.trigger = false;
  e.queryable = false;
  e.alive = true;
  e.nextFree = -1;
  m_flat[id] = FlatShape{};
  m_flat[id].user = user;
  ++m_live;
  return id;
}

void CollisionWorld::Destroy(int id) {
  // Refusing dead ids keeps a second Destroy from putting the id on the free list twice, which
  // would later give two shapes the same id.
  if (id < 0 || id >= static_cast<int>(m_entries.size()) || !m_entries[id].alive) return;
  Entry& e = m_entries[id];
  if (e.proxy >= 0) m_tree.DestroyProxy(e.proxy);
  e.proxy = -1;
  e.alive = false;
  e.queryable = false;
  e.user = nullptr;
  m_flat[id] = FlatShape{};
  // The id may come back for another shape: no region may keep it.
  for (Region& r : m_regions) r.valid = false;
  e.nextFree = m_freeList;
  m_freeList = id;
  --m_live;
}

void CollisionWorld::CommitShape(int id) {
  Entry& e = m_entries[id];
  WorldShape& s = e.shape;
  // Saved before the reset below, because the displacement passed to the tree is measured from the
  // previously committed box.
  const DAabb before = s.box;
  s.box = DAabb{};
  for (int i = 0; i < s.pieceCount; ++i) s.box.Include(s.pieces[i].box);
  FlatShape& flat = m_flat[id];
  const ConvexPiece* only = s.pieceCount == 1 ? &s.pieces[0] : nullptr;
  // Only a lone sharp-edged polygon of three or four corners is copied. Zero corners sends rays
  // back to the entry's pieces, and it must be set again at each commit because the piece count or
  // radius may have changed.
  flat.corners = only != nullptr && only->radius == 0.0 && only->Count() >= 3 && only->Count() <= 4 ? only->Count() : 0;
  for (int i = 0; i < flat.corners; ++i) {
    flat.vertices[i] = only->vertices[i];
    flat.normals[i] = only->normals[i];
  }
  if (s.box.IsEmpty()) {
    // An empty shape has no place in the tree. Its proxy is dropped here and created afresh by the
    // next commit that has pieces.
    if (e.proxy >= 0) m_tree.DestroyProxy(e.proxy);
    e.proxy = -1;
    AddToRegions(id);   // joins none; regions listing it keep the empty box
    return;
  }
  // These limits only grow, so they cover each committed shape without a rescan. SweptCandidates
  // uses the extent to shorten long casts, RayAcrossPlane the z range to clip its ray.
  m_extent.Include(s.box);
  m_zLow = std::min(m_zLow, s.zMin);
  m_zHigh = std::max(m_zHigh, s.zMax);
  const b2AABB box = ToTreeBox(s.box);
  if (e.proxy < 0) {
    e.proxy = m_tree.CreateProxy(box, IdToUser(id));
  } else {
    // The tree stretches a moved box ahead by a multiple of this move: the shape's own move since its last
    // commit, never the distance from the stretched box's centre, which grows with each stretch until the
    // box spans the world.
    const b2Vec2 displacement =
        before.IsEmpty() ? b2Vec2_zero : box.GetCenter() - ToTreeBox(before).GetCenter();
    m_tree.MoveProxy(e.proxy, box, displacement);
  }
  AddToRegions(id);
}

void CollisionWorld::AddToRegions(int id) {
  const DAabb& box = m_entries[id].shape.box;
  for (Region& r : m_regions) {
    if (!r.valid) continue;
    // Looking for the id before appending keeps it listed once per region; a second listing would
    // make RayAll report the same shape twice.
    const auto at = std::find(r.ids.begin(), r.ids.end(), id);
    if (at != r.ids.end()) {
      r.boxes[static_cast<std::size_t>(at - r.ids.begin())] = box;
    } else if (r.box.Overlaps(box, TOUCH_TOLERANCE)) {
      r.ids.push_back(id);
      r.boxes.push_back(box);
    }
  }
}

const CollisionWorld::Region* CollisionWorld::RegionFor(const DAabb& rayBox) {
  // Both sides of the ray's box must be within the limit, since a region gathered around a long
  // ray would list too many shapes.
  if (rayBox.max.x - rayBox.min.x > REGION_MAX_SPAN || rayBox.max.y - rayBox.min.y > REGION_MAX_SPAN) return nullptr;
  ++m_regionClock;
  Region* oldest = &m_regions[0];
  for (Region& r : m_regions) {
    if (r.valid && r.box.min.x <= rayBox.min.x && r.box.min.y <= rayBox.min.y && rayBox.max.x <= r.box.max.x &&
        rayBox.max.y <= r.box.max.y) {
      r.lastUse = m_regionClock;
      return &r;
    }
    // An unused region is taken before any valid one; otherwise the one used longest ago is
    // replaced.
    if (!r.valid || (oldest->valid && r.lastUse < oldest->lastUse)) oldest = &r;
  }
  Region& r = *oldest;
  r.box = rayBox;
  // The margin lets nearby rays reuse the region. A ray from (0, 0) to (3, 0) gathers about x -2
  // to 5 and y -2 to 2, so a ray from (1, 0) to (4, 0) finds it ready.
  r.box.Grow(REGION_MARGIN);
  r.ids.clear();
  r.boxes.clear();
  QueryBox(r.box, [this, &r](int id) {
    r.ids.push_back(id);
    r.boxes.push_back(m_entries[id].shape.box);
  });
  r.valid = true;
  r.lastUse = m_regionClock;
  return &r;
}

bool CollisionWorld::Admits(int id, const QueryFilter& filter) const {
  const Entry& e = m_entries[id];
  if (!e.alive || !e.queryable) return false;
  // With the full mask the layer is not looked up at all, which saves the call to the layer
  // source.
  if (filter.layerMask != 0xFFFFFFFFu) {
    const int layer = m_layerSource != nullptr ? m_layerSource(e.user) : e.layer;
    // Only the low five bits of the layer count, which keeps the shift within 32 bits: layer 33
    // tests bit 1.
    if ((filter.layerMask & (1u << (layer & 31))) == 0) return false;
  }
  if (e.trigger && !filter.includeTriggers) return false;
  if (filter.skipBody >= 0 && e.body == filter.skipBody) return false;
  return true;
}

bool CollisionWorld::Before(const ShapeHit& a, std::uint64_t serialA, const ShapeHit& b, std::uint64_t serialB) {
  // Distances are compared exactly, without a tolerance, which keeps the order consistent for
  // std::sort.
  if (a.distance != b.distance) return a.distance < b.distance;
  return serialA < serialB;
}

bool CollisionWorld::Nearer(const ShapeHit& a, const ShapeHit& b) const {
  if (a.distance != b.distance) return a.distance < b.distance;
  return m_entries[a.shape].serial < m_entries[b.shape].serial;
}

void CollisionWorld::SortHits(std::vector<ShapeHit>& hits) const {
  std::sort(hits.begin(), hits.end(), [this](const ShapeHit& a, const ShapeHit& b) {
    return Before(a, m_entries[a.shape].serial, b, m_entries[b.shape].serial);
  });
}

bool CollisionWorld::RayEnter(const WorldShape& shape, DVec2 o, DVec2 d, double maxDistance, double& t,
                              DVec2& normal) {
  if (shape.pieceCount == 1) return RayPieceEntry(shape.pieces[0], o, d, maxDistance, t, normal);
  // Several pieces form one solid: merge the stretches the ray spends inside each piece, so
  // that an edge shared by two pieces is no entry, and report the first stretch that does
  // not contain the origin.
  DAabb rayBox;
  rayBox.Include(o);
  rayBox.Include(o + d * maxDistance);
  m_intervals.clear();
  for (int i = 0; i < shape.pieceCount; ++i) {
    const ConvexPiece& p = shape.pieces[i];
    if (!p.IsSolid() || !p.box.Overlaps(rayBox, TOUCH_TOLERANCE)) continue;
    if (p.radius > 0.0) {
      double tt;
      DVec2 n;
      if (RayPieceEntry(p, o, d, maxDistance, tt, n)) m_intervals.push_back({tt, tt, n});
      else if (PieceContains(p, o)) m_intervals.push_back({-INF, 0.0, {}});
      continue;
    }
    double tIn, tOut;
    int edge;
    if (!LinePolygonInterval(p, o, d, tIn, tOut, edge)) continue;
    // Stretches that end behind the origin or begin past the ray's reach cannot hold an entry.
    if (tOut < 0.0 || tIn > maxDistance) continue;
    m_intervals.push_back({tIn, tOut, p.normals[edge]});
  }
  if (m_intervals.empty()) return false;
  std::sort(m_intervals.begin(), m_intervals.end(), [](const Interval& a, const Interval& b) { return a.tIn < b.tIn; });
  std::size_t i = 0;
  while (i < m_intervals.size()) {
    const Interval& start = m_intervals[i];
    double end = start.tOut;
    std::size_t j = i + 1;
    // Touching stretches are joined within the tolerance. From origin 0, pieces at 1 to 2 and 2 to
    // 3 merge into 1 to 3 and give one entry at 1. From origin 1.5 they merge into -0.5 to 1.5,
    // which holds the origin, so there is no hit.
    while (j < m_intervals.size() && m_intervals[j].tIn <= end + TOUCH_TOLERANCE) {
      end = std::max(end, m_intervals[j].tOut);
      ++j;
    }
    if (start.tIn > 0.0) {
      if (start.tIn > maxDistance) return false;
      t = start.tIn;
      normal = start.normal;
      return true;
    }
    i = j;  // this stretch holds the origin: the ray starts inside the solid
  }
  return false;
}

// Shapes with a flat copy are filtered and tested without touching their entry; others go through
// Admits and RayEnter. Both ways must apply the same filter rules, so a change to Admits belongs
// here too.
bool CollisionWorld::RayCandidate(int id, const QueryFilter& filter, DVec2 o, DVec2 d, double maxDistance,
                                  ShapeHit& hit) {
  const FlatShape& f = m_flat[id];
  if (f.corners > 0) {
    // Admits and RayPieceEntry of a lone polygon, on the copies.
    if (!f.open) return false;
    if (filter.layerMask != 0xFFFFFFFFu) {
      const int layer = m_layerSource != nullptr ? m_layerSource(f.user) : f.layer;
      if ((filter.layerMask & (1u << (layer & 31))) == 0) return false;
    }
    if (f.trigger && !filter.includeTriggers) return false;
    if (filter.skipBody >= 0 && f.body == filter.skipBody) return false;
    double tIn, tOut;
    int edge;
    if (!LinePolygonInterval(f.vertices, f.normals, f.corners, o, d, tIn, tOut, edge)) return false;
    // tIn <= 0 means the origin is inside (or the polygon lies behind it).
    if (tIn <= 0.0 || tIn > maxDistance) return false;
    hit = ShapeHit{};
    hit.shape = id;
    hit.distance = tIn;
    hit.normal = f.normals[edge];
    return true;
  }
  if (!Admits(id, filter)) return false;
  double t;
  DVec2 n;
  if (!RayEnter(m_entries[id].shape, o, d, maxDistance, t, n)) return false;
  hit = ShapeHit{};
  hit.shape = id;
  hit.distance = t;
  hit.normal = n;
  return true;
}

namespace {

// The distance is a length along d, so d must be a unit vector. RayNearest calls this for the
// winner only.
void FinishRayHit(ShapeHit& hit, DVec2 o, DVec2 d) { hit.point = o + d * hit.distance; }

}  // namespace

namespace {

DAabb RayBox(DVec2 o, DVec2 d, double maxDistance) {
  DAabb box;
  box.Include(o);
  box.Include(o + d * maxDistance);
  // A ray along an axis has a box of no thickness; growing it keeps shapes that merely touch the
  // ray among the candidates.
  box.Grow(TOUCH_TOLERANCE);
  return box;
}

}  // namespace

bool CollisionWorld::RayNearest(DVec2 o, DVec2 d, double maxDistance, const QueryFilter& filter, ShapeHit& hit) {
  hit = ShapeHit{};
  if (m_live == 0) return false;
  const DAabb rayBox = RayBox(o, d, maxDistance);
  if (const Region* region = RegionFor(rayBox)) {
    bool found = false;
    for (std::size_t i = 0; i < region->ids.size(); ++i) {
      const int id = region->ids[i];
      ShapeHit h;
      // The region's copy of the box is tested first, which throws out shapes that are listed but
      // lie away from this ray, or have left the region, before any exact work.
      if (!region->boxes[i].Overlaps(rayBox) || !RayCandidate(id, filter, o, d, maxDistance, h)) continue;
      if (!found || Nearer(h, hit)) {
        hit = h;
        found = true;
      }
    }
    if (!found) return false;
    FinishRayHit(hit, o, d);
    return true;
  }
  // Longer rays take the tree's candidates by box, not by the tree's own ray walk: that walk tests each
  // node against the ray in float, and a node grown enormous by one huge shape (a backdrop, a bound of the
  // world) rounds its centre by whole units and is passed by, with every small shape below it.
  bool found = false;
  m_candidates.clear();
  QueryBox(rayBox, [this](int id) { m_candidates.push_back(id); });
  for (int id : m_candidates) {
    ShapeHit h;
    if (!RayCandidate(id, filter, o, d, maxDistance, h)) continue;
    // `found` is checked first because Nearer indexes entries by the hit's shape on a tie, and
    // that is -1 until a hit is stored.
    if (!found || Nearer(h, hit)) {
      hit = h;
      found = true;
    }
  }
  if (!found) return false;
  FinishRayHit(hit, o, d);
  return true;
}

void CollisionWorld::RayAll(DVec2 o, DVec2 d, double maxDistance, const QueryFilter& filter,
                            std::vector<ShapeHit>& hits) {
  hits.clear();
  if (m_live == 0) return;
  const DAabb rayBox = RayBox(o, d, maxDistance);
  if (const Region* region = RegionFor(rayBox)) {
    for (std::size_t i = 0; i < region->ids.size(); ++i) {
      const int id = region->ids[i];
      ShapeHit h;
      if (!region->boxes[i].Overlaps(rayBox) || !RayCandidate(id, filter, o, d, maxDistance, h)) continue;
      FinishRayHit(h, o, d);
      hits.push_back(h);
    }
    // Candidates come in the order in which they joined the region, so sorting is what gives
    // callers a stable list.
    SortHits(hits);
    return;
  }
  // By box, as RayNearest does.
  m_candidates.clear();
  QueryBox(rayBox, [this](int id) { m_candidates.push_back(id); });
  for (int id : m_candidates) {
    ShapeHit h;
    if (!RayCandidate(id, filter, o, d, maxDistance, h)) continue;
    FinishRayHit(h, o, d);
    hits.push_back(h);
  }
  SortHits(hits);
}

bool CollisionWorld::RayShape(int id, DVec2 o, DVec2 d, double maxDistance, ShapeHit& hit) {
  hit = ShapeHit{};
  if (id < 0 || id >= static_cast<int>(m_entries.size())) return false;
  const Entry& e = m_entries[id];
  // The layer, trigger and body rules are left out here, but a shape that is not queryable still
  // gives no hit.
  if (!e.alive || !e.queryable) return false;
  double t;
  DVec2 n;
  if (!RayEnter(e.shape, o, d, maxDistance, t, n)) return false;
  hit.shape = id;
  hit.distance = t;
  hit.normal = n;
  FinishRayHit(hit, o, d);
  return true;
}

void CollisionWorld::RayAcrossPlane(const double o[3], const double d[3], double maxDistance,
                                    const QueryFilter& filter, std::vector<ShapeHit>& hits) {
  hits.clear();
  if (m_live == 0 || d[2] == 0.0) return;
  // Only the stretch of the ray within the z range of the shapes can meet one.
  double t0 = (m_zLow - o[2]) / d[2];
  double t1 = (m_zHigh - o[2]) / d[2];
  // A ray towards negative z reaches the high limit first, so the two distances are swapped to
  // keep t0 the nearer.
  if (t0 > t1) std::swap(t0, t1);
  t0 = std::max(t0, 0.0);
  t1 = std::min(t1, maxDistance);
  if (t0 > t1) return;
  DAabb box;
  box.Include({o[0] + d[0] * t0, o[1] + d[1] * t0});
  box.Include({o[0] + d[0] * t1, o[1] + d[1] * t1});
  m_candidates.clear();
  QueryBox(box, [this](int id) { m_candidates.push_back(id); });
  for (int id : m_candidates) {
    if (!Admits(id, filter)) continue;
    const WorldShape& s = m_entries[id].shape;
    // Each shape is met in its centre plane only. With o.z = -10, d.z = 0.5 and shapes from z -1
    // to 1, the box covers t 18 to 22, and a shape centred at z = 0 is tested at t = 20.
    const double t = (s.zCentre - o[2]) / d[2];
    if (t < 0.0 || t > maxDistance) continue;
    const DVec2 p{o[0] + d[0] * t, o[1] + d[1] * t};
    bool inside = false;
    for (int i = 0; i < s.pieceCount && !inside; ++i) inside = PieceContains(s.pieces[i], p);
    if (!inside) continue;
    ShapeHit hit;
    hit.shape = id;
    hit.distance = t;
    hit.point = p;
    hit.pointZ = s.zCentre;
    hit.normalZ = d[2] > 0.0 ? -1.0 : 1.0;  // the face turned towards the ray
    hits.push_back(hit);
  }
  SortHits(hits);
}

void CollisionWorld::Overlap(const ConvexPiece& probe, const QueryFilter& filter, std::vector<int>& shapes) {
  shapes.clear();
  if (m_live == 0 || probe.Count() == 0) return;
  DAabb box = probe.box;
  box.Grow(TOUCH_TOLERANCE);
  m_candidates.clear();
  QueryBox(box, [this](int id) { m_candidates.push_back(id); });
  for (int id : m_candidates) {
    if (!Admits(id, filter)) continue;
    const WorldShape& s = m_entries[id].shape;
    for (int i = 0; i < s.pieceCount; ++i) {
      if (PiecesOverlap(probe, s.pieces[i])) {
        shapes.push_back(id);
        // One overlapping piece is enough; going on would list the shape again for each further
        // piece.
        break;
      }
    }
  }
  std::sort(shapes.begin(), shapes.end(), [this](int a, int b) { return m_entries[a].serial < m_entries[b].serial; });
}

bool CollisionWorld::ShapesOverlap(int a, int b) const {
  const WorldShape& sa = m_entries[a].shape;
  const WorldShape& sb = m_entries[b].shape;
  // The whole boxes are compared before the piece pairs. Neither the ids nor the queryable flags
  // are checked, so both ids must be valid.
  if (!sa.box.Overlaps(sb.box, TOUCH_TOLERANCE)) return false;
  for (int i = 0; i < sa.pieceCount; ++i) {
    for (int j = 0; j < sb.pieceCount; ++j) {
      if (PiecesOverlap(sa.pieces[i], sb.pieces[j])) return true;
    }
  }
  return false;
}

bool CollisionWorld::CastShape(int id, const ConvexPiece* moving, int movingCount, DVec2 ref, DVec2 d,
                               double maxDistance, ShapeHit& hit) {
  const WorldShape& s = m_entries[id].shape;
  double best = INF;
  DVec2 bestNormal;
  int bestTarget = -1, bestMoving = -1;
  for (int i = 0; i < s.pieceCount; ++i) {
    const ConvexPiece& target = s.pieces[i];
    if (!target.IsSolid()) continue;
    for (int j = 0; j < movingCount; ++j) {
      // The sweep becomes a ray: ref enters the combined piece at the distance where the moving
      // piece first touches the target. A circle of radius 0.5 at ref (0, 0) moving along +x
      // towards one of radius 1 at (10, 0) meets a combined radius of 1.5, so the travel is 8.5.
      MinkowskiDifference(target, moving[j], ref, m_hullScratch, m_sum);
      // This gives up the whole shape, even if another pair has already produced a hit.
      if (PieceContains(m_sum, ref)) return false;  // overlapping at the start: skipped, as rays skip their start solid
      double t;
      DVec2 n;
      if (RayPieceEntry(m_sum, ref, d, maxDistance, t, n) && t < best) {
        best = t;
        bestNormal = n;
        bestTarget = i;
        bestMoving = j;
      }
    }
  }
  if (bestTarget < 0) return false;
  // The contact point: where the moved shape touches the target's surface.
  const ConvexPiece& m = moving[bestMoving];
  const DVec2 shift = d * best;
  m_moved.vertices.clear();
  for (const DVec2& v : m.vertices) m_moved.vertices.push_back(v + shift);
  m_moved.radius = m.radius;
  m_moved.Finish();
  hit.shape = id;
  hit.distance = best;
  hit.normal = bestNormal;
  hit.point = SurfacePointTowards(s.pieces[bestTarget], m_moved);
  return true;
}

void CollisionWorld::SweptCandidates(const ConvexPiece* moving, int movingCount, DVec2 d, double maxDistance) {
  DAabb start;
  for (int j = 0; j < movingCount; ++j) start.Include(moving[j].box);
  // An unlimited sweep cannot reach past everything there is.
  double reach = maxDistance;
  if (!m_extent.IsEmpty()) {
    // The sum bounds the travel needed to pass everything. For an extent of (0, 0) to (30, 40) and
    // a start box of (-3, -4) to (0, 0) it is 50 + 5 + 5 = 60, so a far longer cast queries only
    // 60 units ahead.
    const double span = (m_extent.max - m_extent.min).Length() + (start.max - start.min).Length() +
                        (start.min - m_extent.min).Length();
    reach = std::min(reach, span);
  }
  DAabb swept = start;
  DAabb end = start;
  end.min += d * reach;
  end.max += d * reach;
  swept.Include(end);
  swept.Grow(TOUCH_TOLERANCE);
  m_candidates.clear();
  QueryBox(swept, [this](int id) { m_candidates.push_back(id); });
}

bool CollisionWorld::CastNearest(const ConvexPiece* moving, int movingCount, DVec2 ref, DVec2 d, double maxDistance,
                                 const QueryFilter& filter, ShapeHit& hit) {
  hit = ShapeHit{};
  if (m_live == 0 || movingCount <= 0) return false;
  SweptCandidates(moving, movingCount, d, maxDistance);
  bool found = false;
  for (int id : m_candidates) {
    if (!Admits(id, filter)) continue;
    ShapeHit h;
    if (!CastShape(id, moving, movingCount, ref, d, maxDistance, h)) continue;
    // The `found` test must come first, since hit.shape is -1 until the first hit and would index
    // outside the entries.
    if (!found || Before(h, m_entries[id].serial, hit, m_entries[hit.shape].serial)) {
      hit = h;
      found = true;
    }
  }
  return found;
}

void CollisionWorld::CastAll(const ConvexPiece* moving, int movingCount, DVec2 ref, DVec2 d, double maxDistance,
                             const QueryFilter& filter, std::vector<ShapeHit>& hits) {
  hits.clear();
  if (m_live == 0 || movingCount <= 0) return;
  SweptCandidates(moving, movingCount, d, maxDistance);
  for (int id : m_candidates) {
    if (!Admits(id, filter)) continue;
    ShapeHit h;
    // CastShape already reduces all piece pairs to the nearest, so a shape adds at most one hit.
    if (CastShape(id, moving, movingCount, ref, d, maxDistance, h)) hits.push_back(h);
  }
  SortHits(hits);
}

}  // namespace engine
