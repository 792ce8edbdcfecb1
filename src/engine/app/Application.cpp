#include "engine/app/Application.h"

#include <SDL.h>

#include <filesystem>
#include <optional>

#include "engine/app/DebugDrawOverlay.h"
#include "engine/app/FramePacer.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/DebugDraw.h"
#include "engine/render/FrameStats.h"
#include "engine/render/Renderer.h"
#include "engine/ui/DiagnosticsOverlay.h"

namespace engine {

namespace {
Application* current = nullptr;
constexpr float kHeadlessFrame = 1.0f / 60.0f;
}  // namespace

Application::Application(AppOptions options) : options_(std::move(options)) {
  current = this;
}

Application::~Application() {
  if (!options_.recordFile.empty()) Input::Get().StopRecording();
  Runtime::Get().Reset();
  Input::Get().Shutdown();
  Audio::Get().Shutdown();
  if (debugOverlay_) {
    Runtime::Get().RemoveSystem(debugOverlay_.get());
    if (renderer_) renderer_->RemoveOverlay(debugOverlay_.get());
    debugOverlay_.reset();
    DebugDraw::SetEnabled(false);
  }
  if (renderer_) Runtime::Get().RemoveSystem(renderer_.get());
  renderer_.reset();
  if (current == this) current = nullptr;
}

Application* Application::Current() {
  return current;
}

bool Application::Init() {
  std::optional<InputScript> script;
  if (!options_.inputFile.empty()) {
    script = InputScript::Load(options_.inputFile);
    if (!script) return false;
  }
  // --seed first, else the seed the played timeline ran with. A recording always names its seed,
  // so it is set here even when it is the generator's own.
  std::optional<uint64_t> seed = options_.seed;
  if (!seed && script && script->seed) {
    seed = script->seed;
    log::Info("Random seed {} from {}", *seed, options_.inputFile);
  }
  // A recording made without --seed is written with the generator's own starting seed.
  if (!seed && !options_.recordFile.empty()) seed = Random::kDefaultSeed;
  if (seed) Random::Seed(*seed);
  if (script && script->level && options_.level > 0 && *script->level != options_.level)
    log::Info("{} was recorded on level {}; playing level {}", options_.inputFile, *script->level,
              options_.level);
  if (!options_.dataDir.empty()) SettingsStore::SetDataFolder(options_.dataDir);
  SettingsStore::Instance().OpenDataFolder();  // on failure the game goes on in memory (logged)

  if (!options_.headless) {
    renderer_ = Renderer::CreateWindow("Scrollbound", options_.windowWidth, options_.windowHeight,
                                       options_.fullscreen);
    if (!renderer_) log::Warn("No window could be opened; running headless");
  }
  if (!renderer_) {
    options_.headless = true;
    renderer_ = Renderer::CreateHeadless(options_.windowWidth, options_.windowHeight);
  }
  if (!renderer_) {
    log::Error("No renderer could be made, not even offscreen");
    return false;
  }
  // Headless, no one sees the frames: only those a screenshot asks for are drawn.
  if (options_.headless) renderer_->SetDrawOnDemand(true);
  Runtime::Get().AddSystem(renderer_.get());

  Input& input = Input::Get();
  if (!options_.headless) {
    input.StartGamepads();
    input.SetWindowSize(options_.windowWidth, options_.windowHeight);
  }
  if (script) {
    log::Info("Playing input timeline {} ({} frames with input)", options_.inputFile, script->frames.size());
    input.PlayScript(std::move(*script));
  }
  if (!options_.recordFile.empty()) {
    // Re-recording a level's timeline may be the first file in its folder.
    std::filesystem::path folder = std::filesystem::path(options_.recordFile).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec) &&
        !std::filesystem::create_directories(folder, ec))
      log::Warn("{}: cannot make the folder of the recording: {}", options_.recordFile, ec.message());
    input.StartRecording(options_.recordFile, seed,
                         options_.level > 0 ? std::optional<int>(options_.level) : std::nullopt);
  }
  Audio::Get().Start(options_.mute || options_.headless);
  if (!options_.screenshotFile.empty() && options_.screenshotFrame >= 0)
    renderer_->RequestScreenshot(options_.screenshotFile, options_.screenshotFrame);

  // Collider outlines are always one F3 away; --debug-draw starts with them on.
  debugOverlay_ = std::make_unique<DebugDrawOverlay>();
  Runtime::Get().AddSystem(debugOverlay_.get());
  renderer_->AddOverlay(debugOverlay_.get());
  DebugDraw::SetEnabled(options_.debugDraw);

  // The frame time stays in the corner through every scene change.
  if (options_.stats) {
    SceneObject& stats = Create("Stats");
    stats.Add<DiagnosticsOverlay>();
    KeepAcrossScenes(stats);
  }
  return true;
}

bool Application::PumpEvents() {
  if (options_.headless) return true;
  SDL_Event e;
  bool open = true;
  // A timeline holds no focus changes: the game pausing when the window loses focus would make a
  // recording, or a replay in a window, differ from the same timeline played headless.
  const bool focusReachesGame = !fixedStep();
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT && focusReachesGame) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Runtime::Get().SetFocus(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Runtime::Get().SetFocus(true);
    }
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Input::Get().SetWindowSize(e.window.data1, e.window.data2);
    }
    renderer_->HandleEvent(e);
    Input::Get().HandleEvent(e);
  }
  return open;
}

bool Application::fixedStep() const {
  return options_.headless || !options_.recordFile.empty() || !options_.inputFile.empty();
}

int Application::Run(const std::function<bool()>& start) {
  if (start && !start()) return 2;
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  auto seconds = [freq] { return static_cast<double>(SDL_GetPerformanceCounter()) / freq; };
  double last = seconds();
  // Recording or replaying in a window steps by the headless frame, so that the session plays
  // the same without one.
  const bool fixed = fixedStep();
  FramePacer pacer(kHeadlessFrame);
  FrameStats::Get().Reset();
  for (int64_t frame = 0; !quit_ && (options_.frames < 0 || frame < options_.frames); ++frame) {
    const double begin = seconds();
    if (!PumpEvents()) break;
    float dt = kHeadlessFrame;
    if (!fixed) {
      double now = seconds();
      dt = static_cast<float>(now - last);
      last = now;
      if (frame == 0) dt = kHeadlessFrame;
    }
    const int64_t presents = renderer_->presents();
    Runtime::Get().Frame(dt);
    const double end = seconds();
    if (options_.stats) {
      const Renderer::Stats& rs = renderer_->stats();
      const bool presented = renderer_->presents() != presents;
      if (FrameStats::Get().Add(end, end - begin, rs.frameDrawn ? rs.drawSeconds : 0.0,
                                presented ? rs.presentSeconds : 0.0, presented))
        log::Info("Frame stats: {}", FrameStats::Format(FrameStats::Get().last()));
    }
    // A window keeps to 60 frames a second, sleeping when presenting did not wait for the display.
    if (!options_.headless) pacer.Wait();
  }
  // A screenshot of the last frame is written once the loop ends.
  if (!options_.screenshotFile.empty() && options_.screenshotFrame < 0 &&
      !renderer_->SaveScreenshot(options_.screenshotFile))
    return 1;
  if (renderer_->screenshotPending()) {
    log::Error("Frame {} was never reached; no screenshot written to {}", options_.screenshotFrame,
               options_.screenshotFile);
    return 1;
  }
  return 0;
}

}  // namespace engine
