#pragma once
// Named sorting layers, drawn in list order (first is farthest back). The project settings set
// the list; a name not in it draws with "Default" and is reported once.
#include <string>
#include <vector>

namespace engine {

class SortingLayers {
 public:
  static void Set(std::vector<std::string> names);
  static const std::vector<std::string>& Names();
  // Position of the layer in the drawing order; unknown names sort as "Default".
  static int Order(const std::string& name);
  static void Reset();  // the built-in list
};

}  // namespace engine
