#pragma once
// Loads the scenes of the build list (ProjectSettings::scenes) by name or build index. Every
// switch replaces the whole active scene; objects kept across scenes stay. A load takes effect at
// a frame boundary: a request made during a frame at its end, one made between frames at the start
// of the next. When several requests come before a boundary, the last one wins.
//
// A background load builds the scene's objects over several frames; its progress climbs to 0.9
// while it builds and stays there until `allowSceneActivation` is true, then the scene replaces
// the active one at the next boundary and the progress is 1 (`isDone`).
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/data/ProjectSettings.h"

namespace engine {

class SceneBuild;

class AsyncSceneLoad {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  // A later request replaced this one before it was done.
  bool superseded() const { return superseded_; }
  // The scene is not in the build list or its file could not be read (then also done).
  bool failed() const { return failed_; }
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  bool superseded_ = false;
  bool failed_ = false;
};

class SceneManager : public System {
 public:
  // The one scene manager; it joins the frame on first use.
  static SceneManager& Get();

  void LoadScene(std::string_view name);
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex);
  // Loads the active scene again by its build index (by its name when it has none).
  void ReloadActiveScene();
  // Replaces the active scene at once (the first scene of a run, tools). False when unknown.
  bool LoadSceneNow(std::string_view name);
  bool LoadSceneNow(int buildIndex);

  int activeBuildIndex() const { return Runtime::Get().activeScene().buildIndex; }
  const std::string& activeSceneName() const { return Runtime::Get().activeScene().name; }
  bool loading() const { return pending_.has_value(); }
  int sceneCount() const;

  // Forgets any request in progress (tests, a reset of the world).
  void Reset();

  // Frames a background load takes at least, so loading bars move.
  static constexpr int kMinLoadFrames = 10;

  void BeginFrame() override;
  void EndFrame() override;
  int order() const override { return 1000; }

 private:
  SceneManager();
  ~SceneManager() override;
  struct Pending {
    SceneEntry entry;
    std::shared_ptr<AsyncSceneLoad> op;  // null for a plain load
    std::unique_ptr<SceneBuild> build;
    int ticks = 0, plannedTicks = 0, perTick = 1;
  };
  const SceneEntry* Find(std::string_view name) const;
  const SceneEntry* Find(int index) const;
  void Enqueue(const SceneEntry* entry, std::shared_ptr<AsyncSceneLoad> op, std::string_view name, int index);
  bool Activate(const SceneEntry& entry, SceneBuild* build);
  void Advance(Pending& r);
  void ProcessPlain();

  std::optional<Pending> pending_;
};

}  // namespace engine
