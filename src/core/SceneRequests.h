#pragma once
// Scene changes asked for by the level flow (reload, the boot scene, the main menu), passed to the
// engine's scene manager. Tests install a handler of their own to see what was asked instead.
#include <functional>
#include <string>

namespace game {

struct SceneRequest {
  int buildIndex = -1;  // -1: by name
  std::string name;
  bool async = false;
};

class SceneRequests {
 public:
  static void LoadByIndex(int buildIndex, bool async = false);
  static void LoadByName(const std::string& name, bool async = false);
  // Reloads the active scene by its build index.
  static void ReloadActive();

  static void SetHandler(std::function<void(const SceneRequest&)> handler);

 private:
  static void Send(const SceneRequest& r);
};

}  // namespace game
