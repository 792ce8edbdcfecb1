/*
 * Both loaders and the reload end in Send, which gives the request to an installed handler, or
 * else to the engine's scene manager.
 */
#include "core/SceneRequests.h"

#include "engine/app/SceneManager.h"
#include "engine/core/Runtime.h"

namespace game {

namespace {
// Built on first use, so SetHandler works whenever it is called.
std::function<void(const SceneRequest&)>& Handler() {
  static std::function<void(const SceneRequest&)> h;
  return h;
}
}  // namespace

void SceneRequests::SetHandler(std::function<void(const SceneRequest&)> handler) {
  Handler() = std::move(handler);
}

void SceneRequests::Send(const SceneRequest& r) {
  // An empty function counts as no handler, so setting one brings back real loading.
  if (Handler()) {
    Handler()(r);
    return;
  }
  auto& sm = engine::SceneManager::Get();
  if (r.buildIndex >= 0) {
    if (r.async)
      sm.LoadSceneAsync(r.buildIndex);
    else
      sm.LoadScene(r.buildIndex);
  } else {
    if (r.async)
      sm.LoadSceneAsync(r.name);
    else
      sm.LoadScene(r.name);
  }
}

void SceneRequests::LoadByIndex(int buildIndex, bool async) {
  Send({buildIndex, {}, async});
}

void SceneRequests::LoadByName(const std::string& name, bool async) {
  Send({-1, name, async});
}

void SceneRequests::ReloadActive() {
  LoadByIndex(engine::Runtime::Get().activeScene().buildIndex);
}

}  // namespace game
