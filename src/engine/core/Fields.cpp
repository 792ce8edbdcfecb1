/*
 * Moves values between JSON and described fields. ReadFields walks the keys of the data, hands
 * each to its field's reader and reports problems through the context, which knows the file and
 * path. The value readers return false on a wrong type and leave the target as it was, so bad data
 * costs one field and not the whole object. The writers produce forms that the matching readers
 * accept, except that object references are written as bare names for the loader to resolve.
 */
#include "engine/core/Fields.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"

namespace engine {

// Path parts are joined with slashes, so parts "a", "0" and "b" in level.json give "level.json:
// /a/0/b".
std::string FieldContext::Where() const {
  std::string w = file.empty() ? std::string("<data>") : file;
  w += ": /";
  for (size_t i = 0; i < path.size(); ++i) {
    if (i) w += '/';
    w += path[i];
  }
  return w;
}

void FieldContext::Warn(const std::string& message) {
  ++warnings;
  log::Warn("{}: {}", Where(), message);
}

// This default never calls the setter. A loader that can find objects overrides it.
void FieldContext::ResolveObject(const Json&, std::function<void(SceneObject*)>) {
  Warn("object references cannot be resolved here");
}

void FieldContext::ResolveComponent(const Json&, const std::type_info&, std::function<bool(Component*)>) {
  Warn("component references cannot be resolved here");
}

std::shared_ptr<void> FieldContext::LoadAsset(const std::type_info&, const std::string& p) {
  Warn("assets cannot be loaded here: " + p);
  // Null makes the asset field's reader keep the asset it already had.
  return nullptr;
}

int FieldContext::LayerIndex(const std::string& name) {
  return Layers::Index(name);
}

void ReadFields(void* obj, const std::vector<FieldInfo>& fields, const Json& j, FieldContext& ctx) {
  if (!j.is_object()) {
    ctx.Warn("expected an object");
    return;
  }
  for (auto it = j.begin(); it != j.end(); ++it) {
    const FieldInfo* f = FindField(fields, it.key());
    // Pushed before the lookup so that warnings, including those from nested reads, name this key.
    // The pop below must match it on each pass.
    ctx.path.push_back(it.key());
    if (!f) {
      if (ctx.warnUnknownFields) ctx.Warn("unknown field \"" + it.key() + "\"");
    } else if (!f->read(obj, it.value(), ctx)) {
      ctx.Warn("wrong value type for \"" + it.key() + "\", keeping " + f->write(obj).dump());
    }
    ctx.path.pop_back();
  }
}

Json WriteFields(const void* obj, const std::vector<FieldInfo>& fields) {
  Json j = Json::object();
  for (auto& f : fields) j[f.name] = f.write(obj);
  return j;
}

// The result points into the given list and is valid only while that list is unchanged.
const FieldInfo* FindField(const std::vector<FieldInfo>& fields, std::string_view name) {
  for (auto& f : fields)
    if (f.name == name) return &f;
  return nullptr;
}

// A finite number that fits a float (a larger one is refused rather than cast out of range).
static bool FloatOf(const Json& j, float& out) {
  if (!j.is_number()) return false;
  double d = j.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
    return false;
  out = static_cast<float>(d);
  return true;
}

bool ReadFloats(const Json& j, float* out, int n, std::initializer_list<const char*> keys) {
  // Values gather here first, so a failure halfway leaves the output untouched. The size limits n
  // to 4.
  float tmp[4];
  if (j.is_array()) {
    // An array must have exactly n numbers, while an object may leave some out.
    if (static_cast<int>(j.size()) != n) return false;
    for (int i = 0; i < n; ++i) {
      if (!FloatOf(j[i], tmp[i])) return false;
    }
  } else if (j.is_object()) {
    int i = 0;
    for (const char* k : keys) {
      if (i >= n) break;
      // A missing key keeps the current number: {"y": 5} read over (1, 2, 3) gives (1, 5, 3).
      tmp[i] = out[i];
      if (j.contains(k)) {
        if (!FloatOf(j[k], tmp[i])) return false;
      }
      ++i;
    }
  } else {
    return false;
  }
  for (int i = 0; i < n; ++i) out[i] = tmp[i];
  return true;
}

static int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool ReadColor(const Json& j, Color& out) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return false;
    // Alpha starts at 255, so a six-digit colour is opaque.
    uint8_t b[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < s.size() / 2; ++i) {
      int hi = HexDigit(s[2 * i]), lo = HexDigit(s[2 * i + 1]);
      if (hi < 0 || lo < 0) return false;
      // Two digits make one byte: "80" is 8 * 16 + 0 = 128.
      b[i] = static_cast<uint8_t>(hi * 16 + lo);
    }
    out = Color::FromBytes(b[0], b[1], b[2], b[3]);
    return true;
  }
  float f[4] = {out.r, out.g, out.b, out.a};
  if (j.is_array() && j.size() == 3) {
    if (!ReadFloats(j, f, 3, {"r", "g", "b"})) return false;
    // Three numbers mean an opaque colour, whatever alpha was before. An object without "a" keeps
    // the old alpha instead.
    f[3] = 1.0f;
  } else if (!ReadFloats(j, f, 4, {"r", "g", "b", "a"})) {
    return false;
  }
  out = {f[0], f[1], f[2], f[3]};
  return true;
}

std::string ColorToHex(const Color& c) {
  // Clamping keeps each channel within two hex digits. 0.5 becomes 127.5, which rounds to 128 and
  // prints as 80.
  auto b = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", b(c.r), b(c.g), b(c.b), b(c.a));
  return buf;
}

bool ReadLayerMask(const Json& j, LayerMask& out, FieldContext& ctx) {
  if (j.is_number_integer() || j.is_number_unsigned()) {
    // Only the low 32 bits are kept, so -1 selects all layers.
    out = LayerMask(static_cast<uint32_t>(j.get<int64_t>()));
    return true;
  }
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s == "Everything") {
      out = LayerMask::Everything();
      return true;
    }
    if (s == "Nothing") {
      out = LayerMask(0);
      return true;
    }
    int i = ctx.LayerIndex(s);
    // A single unknown name fails the read and keeps the old mask, whereas in an array it is only
    // warned about and skipped.
    if (i < 0) return false;
    out = LayerMask::Of(i);
    return true;
  }
  if (j.is_array()) {
    LayerMask m;
    for (auto& e : j) {
      // The mask is assigned after the loop, so a bad element leaves the old one in place.
      if (!e.is_string()) return false;
      int i = ctx.LayerIndex(e.get<std::string>());
      if (i < 0) {
        ctx.Warn("unknown layer \"" + e.get<std::string>() + "\"");
        continue;
      }
      m = m | LayerMask::Of(i);
    }
    out = m;
    return true;
  }
  return false;
}

Json WriteLayerMask(const LayerMask& m) {
  if (m.value == 0xFFFFFFFFu) return "Everything";
  Json a = Json::array();
  for (int i = 0; i < 32; ++i)
    if (m.Contains(i)) {
      const std::string& n = Layers::Name(i);
      // A set layer without a name cannot be listed, so the whole mask is written as a number,
      // which ReadLayerMask also takes.
      if (n.empty()) return m.value;
      a.push_back(n);
    }
  return a;
}

Json WriteObjectRef(const SceneObject* o) {
  // No object becomes JSON null, which the reference readers take as clearing the field.
  return o ? Json(o->name()) : Json();
}

Object* RemapLookup(const RemapTable& t, Handle h) {
  // Only the index is compared, so the Remap functions in Fields.h also check that the reference
  // still resolves. Null means the target was not part of the cloned hierarchy, and the reference
  // stays as it is.
  auto it = t.find(h.index);
  return it == t.end() ? nullptr : it->second;
}

SceneObject* ObjectOfComponent(Component* c) {
  return c ? &c->object() : nullptr;
}
SceneObject* AsSceneObject(Object* o) {
  // Gives null for an object of another kind, such as a component.
  return dynamic_cast<SceneObject*>(o);
}
void AssignObjectRef(Ref<SceneObject>& r, SceneObject* o) {
  r = o;
}

}  // namespace engine
