/*
 * Converts a stored constant to whichever type the caller asks for, by testing each alternative in
 * turn. No conversion reports failure: an empty value gives false, zero or an empty string.
 */
#include "engine/core/Value.h"

#include <cstdlib>

namespace engine {

bool Value::AsBool() const {
  if (auto b = std::get_if<bool>(&v_)) return *b;
  if (auto i = std::get_if<int>(&v_)) return *i != 0;
  if (auto f = std::get_if<float>(&v_)) return *f != 0.0f;
  // The match is exact, so "True" and "2" both give false.
  if (auto s = std::get_if<std::string>(&v_)) return *s == "true" || *s == "1";
  return false;
}

int Value::AsInt() const {
  if (auto b = std::get_if<bool>(&v_)) return *b ? 1 : 0;
  if (auto i = std::get_if<int>(&v_)) return *i;
  // Truncates toward zero: 2.9 gives 2 and -2.9 gives -2.
  if (auto f = std::get_if<float>(&v_)) return static_cast<int>(*f);
  // Reads the leading number only: "12abc" gives 12 and "abc" gives 0.
  if (auto s = std::get_if<std::string>(&v_)) return static_cast<int>(std::strtol(s->c_str(), nullptr, 10));
  return 0;
}

float Value::AsFloat() const {
  if (auto b = std::get_if<bool>(&v_)) return *b ? 1.0f : 0.0f;
  if (auto i = std::get_if<int>(&v_)) return static_cast<float>(*i);
  if (auto f = std::get_if<float>(&v_)) return *f;
  if (auto s = std::get_if<std::string>(&v_)) return std::strtof(s->c_str(), nullptr);
  return 0.0f;
}

std::string Value::AsString() const {
  if (auto b = std::get_if<bool>(&v_)) return *b ? "true" : "false";
  if (auto i = std::get_if<int>(&v_)) return std::to_string(*i);
  // Writes six decimals, so 0.5 becomes "0.500000".
  if (auto f = std::get_if<float>(&v_)) return std::to_string(*f);
  if (auto s = std::get_if<std::string>(&v_)) return *s;
  return {};
}

Value Value::FromJson(const Json& j) {
  if (j.is_boolean()) return Value(j.get<bool>());
  // Must precede the is_number test, which also accepts integers and would turn 3 into a float.
  if (j.is_number_integer()) return Value(static_cast<int>(j.get<int64_t>()));
  if (j.is_number()) return Value(j.get<float>());
  if (j.is_string()) return Value(j.get<std::string>());
  // Null, arrays and objects become an empty value.
  return {};
}

}  // namespace engine
