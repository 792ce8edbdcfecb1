#include "engine/ui/ClickBinding.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

Json FieldTraits<Value>::Write(const Value& v) {
  if (v.empty()) return Json();
  // The stored kind is not exposed; the string form round-trips through FromJson for strings,
  // and numbers and flags keep their kind through these checks.
  if (v == Value(true)) return true;
  if (v == Value(false)) return false;
  if (v == Value(v.AsInt())) return v.AsInt();
  if (v == Value(v.AsFloat())) return v.AsFloat();
  return v.AsString();
}

void ClickBinding::Invoke() const {
  SceneObject* o = target.get();
  if (!o || method.empty() || o->IsDestroyed()) return;
  SendNamed(*o, method, argument);
}

void InvokeAll(const std::vector<ClickBinding>& bindings) {
  // Copy: a call may change the list (a panel rebinding its buttons).
  std::vector<ClickBinding> copy = bindings;
  for (auto& b : copy) b.Invoke();
}

}  // namespace engine
