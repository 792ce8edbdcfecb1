#include "engine/app/Application.h"

#include <SDL.h>

#include "engine/app/DebugDrawOverlay.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/physics/DebugDraw.h"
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
  if (options_.seed) Random::Seed(*options_.seed);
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
  Runtime::Get().AddSystem(renderer_.get());

  Input& input = Input::Get();
  if (!options_.headless) {
    input.StartGamepads();
    input.SetWindowSize(options_.windowWidth, options_.windowHeight);
  }
  if (!options_.inputFile.empty() && !input.PlayScript(options_.inputFile)) return false;
  if (!options_.recordFile.empty()) input.StartRecording(options_.recordFile);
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
  while (SDL_PollEvent(&e)) {
    if (e.type == SDL_QUIT) open = false;
    if (e.type == SDL_WINDOWEVENT) {
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Runtime::Get().SetFocus(false);
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Runtime::Get().SetFocus(true);
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Input::Get().SetWindowSize(e.window.data1, e.window.data2);
    }
    renderer_->HandleEvent(e);
    Input::Get().HandleEvent(e);
  }
  return open;
}

int Application::Run(const std::function<bool()>& start) {
  if (start && !start()) return 2;
  uint64_t last = SDL_GetPerformanceCounter();
  const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
  for (int64_t frame = 0; !quit_ && (options_.frames < 0 || frame < options_.frames); ++frame) {
    if (!PumpEvents()) break;
    float dt = kHeadlessFrame;
    if (!options_.headless) {
      uint64_t now = SDL_GetPerformanceCounter();
      dt = static_cast<float>((now - last) / freq);
      last = now;
      if (frame == 0) dt = kHeadlessFrame;
    }
    Runtime::Get().Frame(dt);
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
