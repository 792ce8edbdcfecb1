// Start-up to the main menu, the boot countdown aside: a fresh process started headless straight
// in the main menu and stopped after that scene's first frame, and, inside one process, loading
// the main menu scene and running its first frame (what the end of the boot costs).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "app/GameStart.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/testing/World.h"
#include "ui/MainMenuHomeScene.h"

extern char** environ;

namespace {

std::filesystem::path GameProgram() {
  std::error_code ec;
  auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
  // build/bench/bench_startup -> build/bench/scrollbound
  return self.parent_path() / "scrollbound";
}

void BM_ProcessToMainMenuFirstFrame(benchmark::State& state) {
  const std::string program = GameProgram().string();
  const std::string data = (std::filesystem::temp_directory_path() / "sb_bench_startup").string();
  std::vector<std::string> args = {program,    "--headless", "--mute",     "--scene", "MainMenu",
                                   "--frames", "1",          "--data-dir", data};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The game's own log lines would drown the figures.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  for (auto _ : state) {
    pid_t pid = 0;
    auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, program.c_str(), &quiet, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the game program");
      break;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game program failed");
      break;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  posix_spawn_file_actions_destroy(&quiet);
}
BENCHMARK(BM_ProcessToMainMenuFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MainMenuSceneLoadAndFirstFrame(benchmark::State& state) {
  engine::log::Logger()->set_level(spdlog::level::warn);
  engine::testing::World world;
  engine::SettingsStore::Instance().OpenInMemory();
  game::RegisterAllTypes();
  engine::ProjectSettings::Get().Load();
  engine::ProjectSettings::Get().Apply();
  engine::SettingsStore::Instance().SetInt("showWin", 1);
  for (auto _ : state) {
    if (!engine::SceneManager::Get().LoadSceneNow("MainMenu")) {
      state.SkipWithError("no main menu scene");
      break;
    }
    world.Step();
  }
  if (!game::MainMenuHomeScene::Instance) state.SkipWithError("the main menu was not built");
}
BENCHMARK(BM_MainMenuSceneLoadAndFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
