#pragma once
// What the engine knows of each component class: its data name, how to make one, its editor fields
// and its methods callable by name. `src/app` registers every game type by name.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Methods.h"

namespace engine {

class Component;

struct TypeInfo {
  std::string name;
  std::type_index type = typeid(void);
  std::function<std::unique_ptr<Component>()> create;  // empty for abstract classes
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  const TypeInfo* base = nullptr;

  const FieldInfo* FindField(std::string_view n) const { return engine::FindField(fields, n); }
  const MethodInfo* FindMethod(std::string_view n) const;
};

class Types {
 public:
  // Registers T under `name`. With a Base, T also has the fields and methods Base declares.
  template <class T, class Base = void>
  static TypeInfo& Register(std::string name) {
    TypeInfo& info = Of<T>();
    if (!info.name.empty() && info.name != name) Unname(info.name);
    info.name = std::move(name);
    if constexpr (!std::is_void_v<Base>) {
      static_assert(std::is_base_of_v<Base, T>);
      const TypeInfo& b = Of<Base>();
      info.base = &b;
      Inherit(info, b);
    }
    ByName()[info.name] = &info;
    return info;
  }

  // The type information of T, made on first use.
  template <class T>
  static TypeInfo& Of() {
    auto& map = ByType();
    auto it = map.find(typeid(T));
    if (it != map.end()) return *it->second;
    auto info = std::make_unique<TypeInfo>();
    info->type = typeid(T);
    info->name = ReadableName(typeid(T));
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
      info->create = [] { return std::unique_ptr<Component>(new T()); };
    if constexpr (requires(Fields<T> & f) { T::DeclareFields(f); }) {
      Fields<T> f(info->fields);
      T::DeclareFields(f);
    }
    if constexpr (requires(Methods<T> & m) { T::DeclareMethods(m); }) {
      Methods<T> m(info->methods);
      T::DeclareMethods(m);
    }
    TypeInfo& ref = *info;
    map.emplace(typeid(T), std::move(info));
    return ref;
  }

  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(const std::type_info& t);
  static const TypeInfo& Of(const Component& c);
  static std::vector<const TypeInfo*> All();
  // The C++ name of a type, for messages about types that were never registered by name.
  static std::string ReadableName(const std::type_info& t);

 private:
  static void Inherit(TypeInfo& info, const TypeInfo& base);
  static void Unname(const std::string& name);
  static std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>>& ByType();
  static std::unordered_map<std::string, TypeInfo*, std::hash<std::string>, std::equal_to<>>& ByName();
};

}  // namespace engine
