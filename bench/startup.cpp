// Start-up to the main menu, the boot countdown aside: a fresh process started headless straight
// in the main menu and stopped after that scene's first frame, and, inside one process, loading
// the main menu scene and running its first frame (what the end of the boot costs).
#include <benchmark/benchmark.h>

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
  for (auto _ : state) {
    pid_t pid = 0;
    auto start = std::chrono::steady_clock::now();
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("cannot start the game program");
      return;
    }
    int status = 0;
    waitpid(pid, &status, 0);
    auto end = std::chrono::steady_clock::now();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the game program failed");
      return;
    }
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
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
    engine::SceneManager::Get().LoadSceneNow("MainMenu");
    world.Step();
  }
}
BENCHMARK(BM_MainMenuSceneLoadAndFirstFrame)->Unit(benchmark::kMillisecond);

}  // namespace
