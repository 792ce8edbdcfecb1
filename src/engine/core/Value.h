/*
 * Carries one bool, int, float or string, or nothing, and converts it to a parameter type through
 * As. The implicit constructors let plain literals be passed as arguments.
 */
#pragma once
// A constant argument of a method called by name (animation events, button bindings, messages).
#include <nlohmann/json.hpp>
#include <string>
#include <variant>

namespace engine {

using Json = nlohmann::json;

class Value {
 public:
  Value() = default;
  Value(bool b) : v_(b) {}
  Value(int i) : v_(i) {}
  Value(float f) : v_(f) {}
  Value(double d) : v_(static_cast<float>(d)) {}
  // Without this overload a string literal would convert to bool.
  Value(const char* s) : v_(std::string(s)) {}
  Value(std::string s) : v_(std::move(s)) {}

  bool empty() const { return std::holds_alternative<std::monostate>(v_); }
  bool AsBool() const;
  int AsInt() const;
  float AsFloat() const;
  std::string AsString() const;

  template <class A>
  A As() const {
    using D = std::remove_cvref_t<A>;
    // Tested before the integral case, since bool is integral too: 0.5 gives true here but would
    // truncate to 0 through AsInt.
    if constexpr (std::is_same_v<D, bool>)
      return AsBool();
    else if constexpr (std::is_enum_v<D>)
      return static_cast<D>(AsInt());
    else if constexpr (std::is_integral_v<D>)
      return static_cast<D>(AsInt());
    else if constexpr (std::is_floating_point_v<D>)
      return static_cast<D>(AsFloat());
    else
      return AsString();
  }

  static Value FromJson(const Json& j);
  // Compares the stored type as well, so int 1 and float 1 differ.
  bool operator==(const Value&) const = default;

 private:
  std::variant<std::monostate, bool, int, float, std::string> v_;
};

}  // namespace engine
