/*
 * Moves state-machine values between JSON and memory. ReadValue sorts a field into unset, bound to
 * a variable, or literal, and hands object values to ReadObject and the rest to ParseLiteral;
 * WriteLiteral is the way back for literals. Variable overrides are read without knowing their
 * variables' types: references are resolved at once, while the reading context is at hand, and
 * other values stay raw JSON. When fields are copied, live object references go through the copy
 * context's remapping.
 */
#include "engine/fsm/fsm_field_kinds.h"

#include "engine/core/reflect/field_kinds.h"
#include "engine/core/reflect/json_text.h"
#include "engine/core/reflect/ref_field_kinds.h"
#include "engine/fsm/graph.h"
#include "engine/fsm/literal.h"

namespace engine::fsm::detail {
namespace {

// Looks for the key only; the value under it is left to the Ref reader.
bool IsRef(const nlohmann::json& j) { return j.is_object() && j.contains("ref"); }

/// One object element: an asset path, or {"ref": n} where the file has objects to refer to.
bool ReadObject(const nlohmann::json& j, ObjectValue& out, FieldReadContext& ctx) {
  if (j.is_string()) {
    out = ObjectValue{{}, j.get<std::string>()};
    return true;
  }
  if (IsRef(j)) {
    if (ctx.References() == nullptr) {
      ctx.Fail("a scene object cannot be written in a graph, which many machines share; set it in the "
               "Fsm component's variables of the scene or template file");
      return false;
    }
    Ref<SceneObject> ref;
    if (!FieldTraits<Ref<SceneObject>>::Read(j, ref, ctx)) return false;
    out = ObjectValue{ref, {}};
    return true;
  }
  ctx.Fail("expected an asset path or {\"ref\": id}, got " + JsonSnippet(j));
  return false;
}

}  // namespace

// The result tells the caller which output to use: literal for Literal, variable for Bound,
// neither for None or Failed.
ValueRead ReadValue(const nlohmann::json& j, VarType type, VarValue& literal, std::string& variable,
                    FieldReadContext& ctx) {
  if (j.is_null()) return ValueRead::None;
  // Tested before the type, so an object field can be bound as well and {"var": "x"} does not
  // reach ReadObject.
  if (j.is_object() && j.contains("var")) {
    const auto var = j.find("var");
    if (j.size() != 1 || !var->is_string() || var->get<std::string>().empty()) {
      ctx.Fail("expected {\"var\": \"name\"}, got " + JsonSnippet(j));
      return ValueRead::Failed;
    }
    variable = var->get<std::string>();
    if (const Graph* graph = ctx.Extra<Graph>()) {
      // Not declared here is fine: a hosting graph may declare it, and the lint checks every host.
      if (const VariableDecl* decl = graph->FindVariable(variable); decl != nullptr && !(decl->type == type)) {
        ctx.Fail("variable '" + variable + "' is " + VarTypeName(decl->type) + ", the field is " + VarTypeName(type));
        return ValueRead::Failed;
      }
    }
    // Name and wanted type are recorded even when this graph does not declare the variable, so a
    // caller that attached a list can check them later.
    if (BoundVariables* bound = ctx.Extra<BoundVariables>()) bound->list.emplace_back(variable, type);
    return ValueRead::Bound;
  }
  if (type.kind == VarKind::Object) {
    if (!type.array) {
      ObjectValue value;
      if (!ReadObject(j, value, ctx)) return ValueRead::Failed;
      literal = std::move(value);
      return ValueRead::Literal;
    }
    if (!j.is_array()) {
      ctx.Fail("expected a list of asset paths or references, got " + JsonSnippet(j));
      return ValueRead::Failed;
    }
    // Filled as a local, so a bad third element leaves literal as it was.
    std::vector<ObjectValue> values(j.size());
    for (std::size_t i = 0; i < j.size(); ++i) {
      // Puts the index into the context's path, so an error points at the element.
      FieldReadContext::Scope scope(ctx, i);
      if (!ReadObject(j[i], values[i], ctx)) return ValueRead::Failed;
    }
    literal = std::move(values);
    return ValueRead::Literal;
  }
  const std::string error = ParseLiteral(j, type, literal);
  if (!error.empty()) {
    ctx.Fail(error);
    return ValueRead::Failed;
  }
  return ValueRead::Literal;
}

namespace {
nlohmann::json Element(bool v, FieldWriteContext&) { return v; }
nlohmann::json Element(int v, FieldWriteContext&) { return v; }
nlohmann::json Element(float v, FieldWriteContext&) { return engine::detail::WriteFloat(v); }
nlohmann::json Element(const std::string& v, FieldWriteContext&) { return v; }
nlohmann::json Element(Vec2 v, FieldWriteContext&) { return {v.x, v.y}; }
nlohmann::json Element(Vec3 v, FieldWriteContext&) { return {v.x, v.y, v.z}; }
nlohmann::json Element(EventName v, FieldWriteContext&) { return v.Name(); }
nlohmann::json Element(const ObjectValue& v, FieldWriteContext& ctx) {
  // A non-empty asset path wins; otherwise the reference is written, null or not.
  if (!v.asset.empty()) return v.asset;
  return FieldTraits<Ref<SceneObject>>::Write(v.object, ctx);
}
// Stands below the single-value overloads because argument-dependent lookup does not find them for
// bool, int or float; they must be declared before this template.
template <class T>
nlohmann::json Element(const std::vector<T>& values, FieldWriteContext& ctx) {
  nlohmann::json out = nlohmann::json::array();
  // vector<bool> hands out a proxy, not a bool; the cast gives the real element type, so the right
  // overload is picked.
  for (std::size_t i = 0; i < values.size(); ++i) out.push_back(Element(static_cast<T>(values[i]), ctx));
  return out;
}
}  // namespace

nlohmann::json WriteLiteral(const VarValue& value, FieldWriteContext& ctx) {
  return std::visit([&](const auto& v) { return Element(v, ctx); }, value);
}

void RemapObjects(ObjectValue& value, FieldCopyContext& ctx) {
  // An asset value has no object and stays unchanged, as does a null reference.
  if (SceneObject* target = value.object.Get()) value.object = ctx.Remap(target);
}

}  // namespace engine::fsm::detail

namespace engine {

bool FieldTraits<fsm::VariableOverrides>::Read(const nlohmann::json& j, fsm::VariableOverrides& v,
                                               FieldReadContext& ctx) {
  if (!j.is_object()) {
    ctx.Fail("expected {\"variable\": value, ...}, got " + JsonSnippet(j));
    return false;
  }
  fsm::VariableOverrides out;
  // Where the entries came from is kept with them, since their values are not checked against any
  // variable here.
  out.source = ctx.Source();
  out.key = ctx.Path();
  for (auto it = j.begin(); it != j.end(); ++it) {
    FieldReadContext::Scope scope(ctx, it.key());
    fsm::VariableOverrides::Entry entry;
    entry.name = it.key();
    const bool single = fsm::detail::IsRef(*it);
    bool list = it->is_array() && !it->empty();
    // list starts true only for a non-empty array and stays true only while each element is a
    // reference: [{"ref": 1}, {"ref": 2}] gives two refs, while [] and ["a", "b"] are kept as raw
    // JSON.
    for (const nlohmann::json& e : *it) list = list && it->is_array() && fsm::detail::IsRef(e);
    if (single || list) {
      entry.isRef = true;
      const std::size_t n = single ? 1 : it->size();
      entry.refs.resize(n);
      for (std::size_t i = 0; i < n; ++i) {
        const nlohmann::json& e = single ? *it : (*it)[i];
        FieldTraits<Ref<SceneObject>>::Read(e, entry.refs[i], ctx);   // an unresolved one stays null, reported
      }
    } else {
      entry.value = *it;
    }
    out.entries.push_back(std::move(entry));
  }
  v = std::move(out);
  return true;
}

nlohmann::json FieldTraits<fsm::VariableOverrides>::Write(const fsm::VariableOverrides& v, FieldWriteContext& ctx) {
  // source and key are not written; Read sets them from its context.
  nlohmann::json out = nlohmann::json::object();
  for (const fsm::VariableOverrides::Entry& e : v.entries) {
    if (!e.isRef) {
      out[e.name] = e.value;
    } else if (e.refs.size() == 1) {
      out[e.name] = FieldTraits<Ref<SceneObject>>::Write(e.refs[0], ctx);
    } else {
      nlohmann::json list = nlohmann::json::array();
      for (const Ref<SceneObject>& r : e.refs) list.push_back(FieldTraits<Ref<SceneObject>>::Write(r, ctx));
      out[e.name] = std::move(list);
    }
  }
  return out;
}

void FieldTraits<fsm::VariableOverrides>::Copy(const fsm::VariableOverrides& from, fsm::VariableOverrides& to,
                                               FieldCopyContext& ctx) {
  // Raw values, source and key are copied as they are; after that only live references are
  // remapped, and a null one stays null.
  to = from;
  for (fsm::VariableOverrides::Entry& e : to.entries)
    for (Ref<SceneObject>& r : e.refs)
      if (SceneObject* target = r.Get()) r = ctx.Remap(target);
}

}  // namespace engine
