/*
 * Ties a renderer to the render world and manages what the world reads from it: sorting layer,
 * world box, visibility and material slots. Enabling adds the renderer to the world's list;
 * disabling or destroying it takes it out. The layer name is resolved to an index on demand and
 * the index is cached. Material slots run beside a list of flags marking private copies: the
 * shared setters clear flags, material() and materials() copy into unflagged slots, and the plain
 * setters keep a flag when a copy is handed back.
 */
#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/core/log/log.h"
#include "engine/core/reflect/field_sink.h"
#include "engine/core/scene/scene_object.h"
#include "engine/render/render_field_kinds.h"
#include "engine/render/render_world.h"

namespace engine {

Renderer::Renderer() = default;

Renderer::~Renderer() {
  if (m_registration >= 0) {
    // CurrentOrNull rather than Current, so that tearing down a renderer never makes a new world
    // just to leave it.
    if (RenderWorld* world = RenderWorld::CurrentOrNull()) world->Remove(*this);
  }
}

void Renderer::Fields(FieldSink& f) {
  f.Add("m_materials", m_materials);
  f.Add("m_sortingLayerName", m_sortingLayerName);
  f.Add("m_sortingOrder", m_sortingOrder);
}

void Renderer::OnEnable() {
  // Registration comes first, so the subclass hook runs with the renderer already in the world's
  // list.
  RenderWorld::Current().Add(*this);
  OnRendererEnable();
}

void Renderer::OnDisable() {
  if (RenderWorld* world = RenderWorld::CurrentOrNull()) world->Remove(*this);
  OnRendererDisable();
}

void Renderer::OnDestroy() {
  m_materials.clear();
  m_instanced.clear();
}

void Renderer::SetSortingLayerName(std::string name) {
  m_sortingLayerName = std::move(name);
  // Dropping the cached index makes the next sortingLayerID() resolve the new name.
  m_sortingLayer = -1;
}

int Renderer::sortingLayerID() const {
  if (m_sortingLayer >= 0) return m_sortingLayer;
  RenderWorld* world = RenderWorld::CurrentOrNull();
  const int index = world != nullptr ? world->SortingLayerIndex(m_sortingLayerName) : -1;
  if (index < 0) {
    const_cast<Renderer*>(this)->WarnOnce("unknown sorting layer \"" + m_sortingLayerName + "\"; sorting as \"Default\"");
    const int fallback = world != nullptr ? world->SortingLayerIndex("Default") : 0;
    // The fallback index is cached like a found one, so later calls return at the top without
    // another search.
    const_cast<Renderer*>(this)->m_sortingLayer = std::max(0, fallback);
    return m_sortingLayer;
  }
  const_cast<Renderer*>(this)->m_sortingLayer = index;
  return index;
}

void Renderer::SetSortingLayerID(int id) {
  RenderWorld* world = RenderWorld::CurrentOrNull();
  // Valid ids run from 0 to the layer count minus one. The layer is kept by name; the id serves
  // just to look that name up.
  if (world == nullptr || id < 0 || std::size_t(id) >= world->SortingLayers().size()) {
    WarnOnce("sorting layer id " + std::to_string(id) + " does not exist; sorting as \"Default\"");
    SetSortingLayerName("Default");
    return;
  }
  SetSortingLayerName(world->SortingLayers()[std::size_t(id)]);
}

Bounds Renderer::bounds() const {
  Bounds local;
  const Transform& t = Object().GetTransform();
  if (!LocalBounds(local)) return Bounds(t.Position(), Vec3{1.0f, 1.0f, 0.0f});
  const Mat4& m = t.LocalToWorldMatrix();
  const Vec3 lo = local.Min(), hi = local.Max();
  Vec3 wlo{}, whi{};
  // Bits 0, 1 and 2 of i pick the high x, y and z, so i = 5 is (hi.x, lo.y, hi.z). Stopping at 4
  // leaves the z bit unset, which is enough when both z values are equal. A 2 x 1 box turned by 90
  // degrees comes out as 1 x 2.
  const int corners = lo.z == hi.z ? 4 : 8;   // flat art needs only its four corners
  for (int i = 0; i < corners; ++i) {
    const Vec3 corner{(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z};
    const Vec3 w = m.TransformPoint(corner);
    // The first corner seeds both ends; starting from zero would pull the world origin into the
    // box.
    if (i == 0) {
      wlo = whi = w;
    } else {
      wlo = Min(wlo, w);
      whi = Max(whi, w);
    }
  }
  return Bounds::FromMinMax(wlo, whi);
}

bool Renderer::isVisible() const {
  const RenderWorld* world = RenderWorld::CurrentOrNull();
  // Frame 0 means never drawn. Without that test a new renderer would count as visible before the
  // first frame, when both numbers are 0.
  return world != nullptr && m_drawnFrame != 0 && m_drawnFrame == world->FrameNumber();
}

Vec3 Renderer::SortPoint() const { return Object().GetTransform().Position(); }

void Renderer::SetSharedMaterial(MaterialRef material) {
  if (m_materials.empty()) {
    m_materials.push_back(std::move(material));
  } else {
    m_materials[0] = std::move(material);
  }
  // The flags may be fewer than the slots, so they are brought to the same length before slot 0 is
  // cleared.
  m_instanced.resize(m_materials.size(), false);
  m_instanced[0] = false;
}

void Renderer::SetSharedMaterials(std::vector<MaterialRef> materials) {
  m_materials = std::move(materials);
  m_instanced.assign(m_materials.size(), false);
}

MaterialRef Renderer::material() {
  if (m_materials.empty()) {
    m_materials.push_back(Material::Create(nullptr, "Default"));
    m_instanced.assign(1, false);
  }
  m_instanced.resize(m_materials.size(), false);
  // An unflagged slot holds a shared material and is copied, "Wood" becoming "Wood (Instance)"; a
  // null slot gets a new default material. Setting the flag makes the next call return the same
  // copy.
  if (!m_instanced[0] || m_materials[0] == nullptr) {
    const MaterialRef& source = m_materials[0];
    MaterialRef copy = source != nullptr ? std::make_shared<Material>(*source) : Material::Create(nullptr, "Default");
    copy->SetName(copy->name() + " (Instance)");
    m_materials[0] = std::move(copy);
    m_instanced[0] = true;
  }
  return m_materials[0];
}

void Renderer::SetMaterial(MaterialRef material) {
  // Worked out before the call below, which moves the argument away and clears the flag.
  const bool own = material != nullptr && !m_materials.empty() && m_instanced.size() > 0 && m_instanced[0] &&
                   m_materials[0] == material;
  SetSharedMaterial(std::move(material));
  m_instanced[0] = own;
}

std::vector<MaterialRef> Renderer::materials() {
  m_instanced.resize(m_materials.size(), false);
  for (std::size_t i = 0; i < m_materials.size(); ++i) {
    if (m_instanced[i] && m_materials[i] != nullptr) continue;
    const MaterialRef& source = m_materials[i];
    MaterialRef copy = source != nullptr ? std::make_shared<Material>(*source) : Material::Create(nullptr, "Default");
    copy->SetName(copy->name() + " (Instance)");
    m_materials[i] = std::move(copy);
    m_instanced[i] = true;
  }
  return m_materials;
}

void Renderer::SetMaterials(std::vector<MaterialRef> materials) {
  // A slot keeps its "own copy" mark when it is handed back the very copy it holds, so writers that
  // read materials(), change a value and assign the array back never multiply copies.
  std::vector<bool> instanced(materials.size(), false);
  for (std::size_t i = 0; i < materials.size(); ++i) {
    // The search covers all old slots, not just the same index, so handing copies A, B back as B,
    // A keeps both marks. The old arrays must stay in place until the loops end.
    for (std::size_t j = 0; j < m_materials.size(); ++j) {
      if (j < m_instanced.size() && m_instanced[j] && m_materials[j] == materials[i] && materials[i] != nullptr) {
        instanced[i] = true;
        break;
      }
    }
  }
  m_materials = std::move(materials);
  m_instanced = std::move(instanced);
}

void Renderer::WarnOnce(std::string_view what) {
  // Messages are compared by their full text, so two different warnings from one renderer are both
  // logged.
  for (const std::string& w : m_warned)
    if (w == what) return;
  m_warned.emplace_back(what);
  Log::Warning("renderer on '" + Object().Name() + "': " + std::string(what), &Object());
}

}  // namespace engine
