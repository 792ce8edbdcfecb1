#pragma once
// A method called by name on a scene object, with a constant argument, as data binds interface
// events: {"target": "../GameManager", "method": "Pause", "argument": true}. Every component of
// the target that declares the method is called; a target without it is no error.
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {

class SceneObject;

template <>
struct FieldTraits<Value> {
  static constexpr FieldKind kKind = FieldKind::String;
  static constexpr bool kHasRefs = false;
  static bool Read(Value& v, const Json& j, FieldContext&) {
    if (!(j.is_null() || j.is_boolean() || j.is_number() || j.is_string())) return false;
    v = Value::FromJson(j);
    return true;
  }
  static Json Write(const Value& v);
};

struct ClickBinding {
  Ref<SceneObject> target;
  std::string method;
  Value argument;

  static void DeclareFields(Fields<ClickBinding>& f) {
    f("target", &ClickBinding::target);
    f("method", &ClickBinding::method);
    f("argument", &ClickBinding::argument);
  }

  void Invoke() const;
};

void InvokeAll(const std::vector<ClickBinding>& bindings);

}  // namespace engine
