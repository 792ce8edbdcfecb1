#pragma once
// Names of the 32 physics layers and the tags, as the project settings give them.
#include <array>
#include <string>
#include <vector>

namespace engine {

class Layers {
 public:
  static int Index(const std::string& name);  // -1 when unknown
  static const std::string& Name(int index);
  static void SetName(int index, std::string name);
  static void Reset();  // the built-in defaults

  static bool IsTag(const std::string& tag);
  static void SetTags(std::vector<std::string> tags);
  static const std::vector<std::string>& Tags();

 private:
  static std::array<std::string, 32>& Names();
  static std::vector<std::string>& TagList();
};

}  // namespace engine
