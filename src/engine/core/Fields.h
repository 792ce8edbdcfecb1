#pragma once
// Editor fields of components and records, declared once per class:
//   static void DeclareFields(engine::Fields<Player>& f) { f("moveSpeed", &Player::moveSpeed); }
// The declaration serves the prefab and scene loader, level-editor overrides, the remote document
// overlay, copying when an object is cloned, and the debug inspector.
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"

namespace engine {

class SceneObject;
class Component;
struct FieldInfo;

enum class FieldKind {
  Bool,
  Int,
  Float,
  String,
  Enum,
  Vec2,
  Vec3,
  Color,
  LayerMask,
  ObjectRef,
  ComponentRef,
  Asset,
  List,
  Record
};

// Maps the originals of a cloned hierarchy to their copies (objects and components alike).
using RemapTable = std::unordered_map<uint32_t, Object*>;

// What reading fields from data needs from its caller: where it is (for messages), and how to
// resolve references to objects, templates and assets. The loaders implement it.
class FieldContext {
 public:
  virtual ~FieldContext() = default;

  std::string file;               // file the values come from
  std::vector<std::string> path;  // JSON path of the value being read
  bool warnUnknownFields = true;  // the remote document overlay ignores unknown keys quietly

  std::string Where() const;  // "file: /a/b/c"
  virtual void Warn(const std::string& message);
  // `value` names another object of the same file by relative path, or a template by name.
  virtual void ResolveObject(const Json& value, std::function<void(SceneObject*)> set);
  // Same, for a component of type `type` on the named object. `set` answers whether the component
  // offered is of the wanted type (an interface cannot be tested through `type` alone).
  virtual void ResolveComponent(const Json& value, const std::type_info& type,
                                std::function<bool(Component*)> set);
  virtual std::shared_ptr<void> LoadAsset(const std::type_info& type, const std::string& path);
  virtual int LayerIndex(const std::string& name);
  int warnings = 0;
};

// Names of an enumeration's values, as data spells them.
template <class E>
struct EnumNames {
  static inline std::vector<std::pair<std::string, E>> names;
  static void Set(std::initializer_list<const char*> ordered) {
    names.clear();
    int i = 0;
    for (const char* n : ordered) names.emplace_back(n, static_cast<E>(i++));
  }
  static void Set(std::vector<std::pair<std::string, E>> pairs) { names = std::move(pairs); }
  static const char* Name(E e) {
    for (auto& [n, v] : names)
      if (v == e) return n.c_str();
    return nullptr;
  }
  static bool Parse(const std::string& s, E& out) {
    for (auto& [n, v] : names)
      if (n == s) {
        out = v;
        return true;
      }
    return false;
  }
};

// An asset type has `static constexpr const char* kAssetKind` and a public `assetPath`.
template <class T>
concept AssetType = requires(T t) {
  T::kAssetKind;
  t.assetPath;
};

template <class T>
class Fields;

template <class T>
concept Record = !std::is_base_of_v<Component, T> && requires(Fields<T> & f) {
  T::DeclareFields(f);
};

template <class V>
struct FieldTraits;

struct FieldInfo {
  std::string name;
  FieldKind kind = FieldKind::Int;
  // `obj` is a Component* for component fields, a pointer to the record otherwise.
  std::function<bool(void* obj, const Json&, FieldContext&)> read;  // false: wrong type, value kept
  std::function<Json(const void* obj)> write;
  std::function<void(void* dst, const void* src)> copy;
  std::function<void(void* obj, const RemapTable&)> remap;  // empty when no references
};

// Reads the members of `j` into `obj` field by field: absent keys leave the field, unknown keys and
// values of the wrong type are reported through the context and skipped.
void ReadFields(void* obj, const std::vector<FieldInfo>& fields, const Json& j, FieldContext& ctx);
Json WriteFields(const void* obj, const std::vector<FieldInfo>& fields);
const FieldInfo* FindField(const std::vector<FieldInfo>& fields, std::string_view name);

template <class T>
class Fields {
 public:
  explicit Fields(std::vector<FieldInfo>& out) : out_(out) {}

  template <class C, class V>
  requires std::is_base_of_v<C, T>
  void operator()(std::string name, V C::*member) {
    using Tr = FieldTraits<V>;
    FieldInfo fi;
    fi.name = std::move(name);
    fi.kind = Tr::kKind;
    fi.read = [member](void* o, const Json& j, FieldContext& ctx) {
      return Tr::Read(Self<C>(o)->*member, j, ctx);
    };
    fi.write = [member](const void* o) { return Tr::Write(Self<C>(const_cast<void*>(o))->*member); };
    fi.copy = [member](void* d, const void* s) {
      Self<C>(d)->*member = Self<C>(const_cast<void*>(s))->*member;
    };
    if constexpr (Tr::kHasRefs)
      fi.remap = [member](void* o, const RemapTable& t) { Tr::Remap(Self<C>(o)->*member, t); };
    for (auto& f : out_)
      if (f.name == fi.name) {
        f = std::move(fi);
        return;
      }
    out_.push_back(std::move(fi));
  }

 private:
  template <class C>
  static C* Self(void* o) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<C*>(static_cast<T*>(static_cast<Component*>(o)));
    else
      return static_cast<C*>(static_cast<T*>(o));
  }
  std::vector<FieldInfo>& out_;
};

// ---- value kinds ----

template <>
struct FieldTraits<bool> {
  static constexpr FieldKind kKind = FieldKind::Bool;
  static constexpr bool kHasRefs = false;
  static bool Read(bool& v, const Json& j, FieldContext&) {
    if (j.is_boolean())
      v = j.get<bool>();
    else if (j.is_number_integer() && (j.get<int64_t>() == 0 || j.get<int64_t>() == 1))
      v = j.get<int64_t>() != 0;
    else
      return false;
    return true;
  }
  static Json Write(const bool& v) { return v; }
};

template <class I>
requires(std::is_integral_v<I> && !std::is_same_v<I, bool>) struct FieldTraits<I> {
  static constexpr FieldKind kKind = FieldKind::Int;
  static constexpr bool kHasRefs = false;
  static bool Read(I& v, const Json& j, FieldContext&) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
      // Saturate rather than wrap out-of-range numbers.
      if (j.is_number_unsigned()) {
        uint64_t u = j.get<uint64_t>();
        v = u > static_cast<uint64_t>(std::numeric_limits<I>::max()) ? std::numeric_limits<I>::max()
                                                                     : static_cast<I>(u);
      } else {
        int64_t s = j.get<int64_t>();
        if (s < static_cast<int64_t>(std::numeric_limits<I>::min()))
          v = std::numeric_limits<I>::min();
        else if (s > static_cast<int64_t>(std::numeric_limits<I>::max()))
          v = std::numeric_limits<I>::max();
        else
          v = static_cast<I>(s);
      }
      return true;
    }
    if (j.is_number_float()) {
      // Whole numbers only; beyond the type's range they saturate (never cast out of range).
      double d = j.get<double>();
      if (!std::isfinite(d) || d != std::floor(d)) return false;
      if (d <= static_cast<double>(std::numeric_limits<I>::min()))
        v = std::numeric_limits<I>::min();
      else if (d >= static_cast<double>(std::numeric_limits<I>::max()))
        v = std::numeric_limits<I>::max();
      else
        v = static_cast<I>(d);
      return true;
    }
    return false;
  }
  static Json Write(const I& v) { return v; }
};

template <class F>
requires std::is_floating_point_v<F>
struct FieldTraits<F> {
  static constexpr FieldKind kKind = FieldKind::Float;
  static constexpr bool kHasRefs = false;
  static bool Read(F& v, const Json& j, FieldContext&) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<F>::max())) return false;
    v = static_cast<F>(d);
    return true;
  }
  static Json Write(const F& v) { return v; }
};

template <>
struct FieldTraits<std::string> {
  static constexpr FieldKind kKind = FieldKind::String;
  static constexpr bool kHasRefs = false;
  static bool Read(std::string& v, const Json& j, FieldContext&) {
    if (!j.is_string()) return false;
    v = j.get<std::string>();
    return true;
  }
  static Json Write(const std::string& v) { return v; }
};

template <class E>
requires std::is_enum_v<E>
struct FieldTraits<E> {
  static constexpr FieldKind kKind = FieldKind::Enum;
  static constexpr bool kHasRefs = false;
  static bool Read(E& v, const Json& j, FieldContext&) {
    if (j.is_string()) return EnumNames<E>::Parse(j.get<std::string>(), v);
    if (j.is_number_integer()) {
      auto i = j.get<int64_t>();
      if (EnumNames<E>::names.empty()) {
        v = static_cast<E>(i);
        return true;
      }
      for (auto& [n, e] : EnumNames<E>::names)
        if (static_cast<int64_t>(e) == i) {
          v = e;
          return true;
        }
    }
    return false;
  }
  static Json Write(const E& v) {
    if (const char* n = EnumNames<E>::Name(v)) return n;
    return static_cast<int64_t>(v);
  }
};

bool ReadFloats(const Json& j, float* out, int n, std::initializer_list<const char*> keys);

template <>
struct FieldTraits<vec2> {
  static constexpr FieldKind kKind = FieldKind::Vec2;
  static constexpr bool kHasRefs = false;
  static bool Read(vec2& v, const Json& j, FieldContext&) {
    float f[2] = {v.x, v.y};
    if (!ReadFloats(j, f, 2, {"x", "y"})) return false;
    v = {f[0], f[1]};
    return true;
  }
  static Json Write(const vec2& v) { return Json::array({v.x, v.y}); }
};

template <>
struct FieldTraits<vec3> {
  static constexpr FieldKind kKind = FieldKind::Vec3;
  static constexpr bool kHasRefs = false;
  static bool Read(vec3& v, const Json& j, FieldContext&) {
    float f[3] = {v.x, v.y, v.z};
    // A two-number array leaves z as it was.
    if (j.is_array() && j.size() == 2) {
      if (!ReadFloats(j, f, 2, {"x", "y"})) return false;
    } else if (!ReadFloats(j, f, 3, {"x", "y", "z"})) {
      return false;
    }
    v = {f[0], f[1], f[2]};
    return true;
  }
  static Json Write(const vec3& v) { return Json::array({v.x, v.y, v.z}); }
};

bool ReadColor(const Json& j, Color& out);
std::string ColorToHex(const Color& c);

template <>
struct FieldTraits<Color> {
  static constexpr FieldKind kKind = FieldKind::Color;
  static constexpr bool kHasRefs = false;
  static bool Read(Color& v, const Json& j, FieldContext&) { return ReadColor(j, v); }
  static Json Write(const Color& v) { return ColorToHex(v); }
};

bool ReadLayerMask(const Json& j, LayerMask& out, FieldContext& ctx);
Json WriteLayerMask(const LayerMask& m);

template <>
struct FieldTraits<LayerMask> {
  static constexpr FieldKind kKind = FieldKind::LayerMask;
  static constexpr bool kHasRefs = false;
  static bool Read(LayerMask& v, const Json& j, FieldContext& ctx) { return ReadLayerMask(j, v, ctx); }
  static Json Write(const LayerMask& v) { return WriteLayerMask(v); }
};

Json WriteObjectRef(const SceneObject* o);
Object* RemapLookup(const RemapTable& t, Handle h);
SceneObject* ObjectOfComponent(Component* c);
SceneObject* AsSceneObject(Object* o);
void AssignObjectRef(Ref<SceneObject>& r, SceneObject* o);  // SceneObject is incomplete here

template <>
struct FieldTraits<Ref<SceneObject>> {
  static constexpr FieldKind kKind = FieldKind::ObjectRef;
  static constexpr bool kHasRefs = true;
  static bool Read(Ref<SceneObject>& v, const Json& j, FieldContext& ctx) {
    if (j.is_null()) {
      AssignObjectRef(v, nullptr);
      return true;
    }
    if (!j.is_string() && !j.is_object()) return false;
    ctx.ResolveObject(j, [&v](SceneObject* o) { AssignObjectRef(v, o); });
    return true;
  }
  static Json Write(const Ref<SceneObject>& v) { return WriteObjectRef(v.get()); }
  static void Remap(Ref<SceneObject>& v, const RemapTable& t) {
    if (auto it = t.find(v.handle().index); it != t.end() && v.get())
      AssignObjectRef(v, AsSceneObject(it->second));
  }
};

// A reference to a component (or to an interface a component implements).
template <class T>
requires(!std::is_same_v<T, SceneObject>) struct FieldTraits<Ref<T>> {
  static constexpr FieldKind kKind = FieldKind::ComponentRef;
  static constexpr bool kHasRefs = true;
  static bool Read(Ref<T>& v, const Json& j, FieldContext& ctx) {
    if (j.is_null()) {
      v = nullptr;
      return true;
    }
    if (!j.is_string() && !j.is_object()) return false;
    ctx.ResolveComponent(j, typeid(T), [&v](Component* c) {
      v = c ? dynamic_cast<T*>(c) : nullptr;
      return v.get() != nullptr;
    });
    return true;
  }
  static Json Write(const Ref<T>& v) {
    return v.get() ? WriteObjectRef(ObjectOfComponent(dynamic_cast<Component*>(v.get()))) : Json();
  }
  static void Remap(Ref<T>& v, const RemapTable& t) {
    if (!v.get()) return;
    if (Object* o = RemapLookup(t, v.handle())) v = dynamic_cast<T*>(o);
  }
};

template <AssetType T>
struct FieldTraits<std::shared_ptr<T>> {
  static constexpr FieldKind kKind = FieldKind::Asset;
  static constexpr bool kHasRefs = false;
  static bool Read(std::shared_ptr<T>& v, const Json& j, FieldContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return true;
    }
    if (!j.is_string()) return false;
    auto p = ctx.LoadAsset(typeid(T), j.get<std::string>());
    if (p) v = std::static_pointer_cast<T>(p);
    return true;  // a missing asset has been reported by the loader
  }
  static Json Write(const std::shared_ptr<T>& v) { return v ? Json(v->assetPath) : Json(); }
};

template <Record R>
struct FieldTraits<R> {
  static constexpr FieldKind kKind = FieldKind::Record;
  static constexpr bool kHasRefs = true;
  static const std::vector<FieldInfo>& List() {
    static const std::vector<FieldInfo> list = [] {
      std::vector<FieldInfo> out;
      Fields<R> f(out);
      R::DeclareFields(f);
      return out;
    }();
    return list;
  }
  static bool Read(R& v, const Json& j, FieldContext& ctx) {
    if (!j.is_object()) return false;
    ReadFields(&v, List(), j, ctx);
    return true;
  }
  static Json Write(const R& v) { return WriteFields(&v, List()); }
  static void Remap(R& v, const RemapTable& t) {
    for (auto& f : List())
      if (f.remap) f.remap(&v, t);
  }
};

template <class V>
struct FieldTraits<std::vector<V>> {
  using Inner = FieldTraits<V>;
  static constexpr FieldKind kKind = FieldKind::List;
  static constexpr bool kHasRefs = Inner::kHasRefs;
  // A list is replaced whole; a bad element keeps the old list.
  static bool Read(std::vector<V>& v, const Json& j, FieldContext& ctx) {
    if (!j.is_array()) return false;
    if constexpr (Inner::kHasRefs && Inner::kKind != FieldKind::Record) {
      // References resolve later into the final storage, so size it first.
      v.assign(j.size(), V{});
      for (size_t i = 0; i < j.size(); ++i) {
        ctx.path.push_back(std::to_string(i));
        bool ok = Inner::Read(v[i], j[i], ctx);
        ctx.path.pop_back();
        if (!ok) {
          ctx.path.push_back(std::to_string(i));
          ctx.Warn("wrong value type in list");
          ctx.path.pop_back();
        }
      }
      return true;
    } else {
      // A record element may leave a reference to resolve later in `out`, so make sure no element
      // fails before reading any of them.
      if constexpr (Inner::kKind == FieldKind::Record)
        for (auto& e : j)
          if (!e.is_object()) return false;
      std::vector<V> out(j.size());
      for (size_t i = 0; i < j.size(); ++i) {
        ctx.path.push_back(std::to_string(i));
        bool ok = Inner::Read(out[i], j[i], ctx);
        ctx.path.pop_back();
        if (!ok) return false;
      }
      v = std::move(out);
      return true;
    }
  }
  static Json Write(const std::vector<V>& v) {
    Json a = Json::array();
    for (auto& e : v) a.push_back(Inner::Write(e));
    return a;
  }
  static void Remap(std::vector<V>& v, const RemapTable& t) {
    if constexpr (Inner::kHasRefs)
      for (auto& e : v) Inner::Remap(e, t);
  }
};

}  // namespace engine
