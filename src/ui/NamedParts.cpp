/*
 * Looks components up by registered type name and reaches their fields and methods by name as
 * well, so callers need no header of the part. Find answers null for a missing part, and the other
 * functions turn that into the fallback or false.
 */
#include "ui/NamedParts.h"

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeInfo.h"

namespace game::parts {

engine::Component* Find(std::string_view typeName) {
  // An unregistered name can match nothing, which spares the walk over the objects.
  if (!engine::Types::Find(typeName)) return nullptr;
  engine::Component* found = nullptr;
  engine::Runtime::Get().ForEachObject([&](engine::SceneObject& o) {
    // The return inside the lambda ends only one object's visit; this check makes the first match
    // win.
    if (found) return;
    for (auto& c : o.components())
      if (!c->IsDestroyed() && engine::Types::Of(*c).name == typeName) {
        found = c.get();
        return;
      }
  });
  return found;
}

bool ReadBool(const engine::Component* c, std::string_view field, bool fallback) {
  if (!c) return fallback;
  const engine::FieldInfo* f = engine::Types::Of(*c).FindField(field);
  if (!f || f->kind != engine::FieldKind::Bool) return fallback;
  // The names are from the data's side: write makes JSON from the field, while read in WriteBool
  // stores JSON into it.
  engine::Json v = f->write(static_cast<const void*>(c));
  return v.is_boolean() ? v.get<bool>() : fallback;
}

bool WriteBool(engine::Component* c, std::string_view field, bool value) {
  if (!c) return false;
  const engine::FieldInfo* f = engine::Types::Of(*c).FindField(field);
  if (!f || f->kind != engine::FieldKind::Bool) return false;
  engine::FieldContext ctx;
  return f->read(static_cast<void*>(c), engine::Json(value), ctx);
}

bool Call(engine::Component* c, std::string_view method) {
  return c && c->Call(method);
}

}  // namespace game::parts
