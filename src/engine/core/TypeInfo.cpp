/*
 * Keeps the registry of component types in two maps: one owns the entries by C++ type, the other
 * points to them by registered name. Registration copies a base's fields and methods into the
 * derived entry, so lookups need not follow the base chain.
 */
#include "engine/core/TypeInfo.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/Component.h"

namespace engine {

const MethodInfo* TypeInfo::FindMethod(std::string_view n) const {
  for (auto& m : methods)
    if (m.name == n) return &m;
  return nullptr;
}

std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>>& Types::ByType() {
  // Built on first call, so it is ready even for registrations made during static initialisation.
  // Entries sit behind unique_ptr, so pointers to them survive rehashing.
  static std::unordered_map<std::type_index, std::unique_ptr<TypeInfo>> map;
  return map;
}

std::unordered_map<std::string, TypeInfo*, std::hash<std::string>, std::equal_to<>>& Types::ByName() {
  static std::unordered_map<std::string, TypeInfo*, std::hash<std::string>, std::equal_to<>> map;
  return map;
}

void Types::Inherit(TypeInfo& info, const TypeInfo& base) {
  // The type's own entry wins over a base entry of the same name. These are copies, so fields
  // added to the base later do not appear here.
  for (auto& f : base.fields)
    if (!info.FindField(f.name)) info.fields.push_back(f);
  for (auto& m : base.methods)
    if (!info.FindMethod(m.name)) info.methods.push_back(m);
}

void Types::Unname(const std::string& name) {
  ByName().erase(name);
}

const TypeInfo* Types::Find(std::string_view name) {
  auto& m = ByName();
  auto it = m.find(std::string(name));
  return it == m.end() ? nullptr : it->second;
}

const TypeInfo* Types::Find(const std::type_info& t) {
  auto& m = ByType();
  auto it = m.find(t);
  return it == m.end() ? nullptr : it->second.get();
}

const TypeInfo& Types::Of(const Component& c) {
  if (const TypeInfo* t = Find(typeid(c))) return *t;
  // A type created without Add<T> or registration (should not happen): describe it minimally.
  auto info = std::make_unique<TypeInfo>();
  info->type = typeid(c);
  info->name = ReadableName(typeid(c));
  TypeInfo& ref = *info;
  ByType().emplace(typeid(c), std::move(info));
  return ref;
}

std::vector<const TypeInfo*> Types::All() {
  // Covers only types registered by name, in no particular order.
  std::vector<const TypeInfo*> out;
  for (auto& [k, v] : ByName()) out.push_back(v);
  return out;
}

std::string Types::ReadableName(const std::type_info& t) {
  int status = 0;
  char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
  std::string out = (status == 0 && d) ? d : t.name();
  // The demangled buffer comes from malloc and must be freed here; on failure the pointer is null,
  // which free accepts, and the raw name is returned.
  std::free(d);
  return out;
}

}  // namespace engine
