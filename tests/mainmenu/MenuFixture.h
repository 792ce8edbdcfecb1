/*
 * Drives the real menu from a test through simulated input and reads back what it shows. A test
 * opens a scene, sends clicks or keys that each step the world, then asks for objects by their
 * path below the MainMenu root. Quits, opened addresses and analytics events end up in members, by
 * way of handlers that SetUp installs and TearDown removes. The lookups work on the loaded scene,
 * so OpenMenu has to succeed first.
 */
#pragma once
// The shipped boot and menu scenes on a fresh first launch: nothing stored, fresh run values, every
// type and the project settings known, analytics recorded, nothing quits or opens a browser.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameStart.h"
#include "core/GlobalValue.h"
#include "core/RemoteConfigManager.h"
#include "engine/app/AddressOpener.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/input/Input.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/testing/InputEvents.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "ui/MainMenuHomeScene.h"

namespace menutest {

class MenuFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    // The store comes first and lives in memory, so what a test saves stays out of the player's
    // settings.
    engine::SettingsStore::Instance().OpenInMemory();
    game::GlobalValue::ResetRunValues();
    game::RegisterAllTypes();
    engine::ProjectSettings::Get().Load();
    engine::ProjectSettings::Get().Apply();
    engine::Prefabs::Clear();
    engine::SceneManager::Get().Reset();
    engine::Time::SetTimeScale(1.0f);
    engine::Input::Get().Reset();
    analytics = std::make_shared<engine::RecordingAnalytics>();
    engine::Analytics::SetClient(analytics);
    // This handler and the two below capture the fixture, so TearDown must clear them before it is
    // destroyed. network is read at each call, so a test may change it midway.
    game::RemoteConfigManager::reachability = [this] { return network; };
    engine::AddressOpener::SetHandler([this](const std::string& a) {
      opened.push_back(a);
      return true;
    });
    game::MainMenuHomeScene::SetQuitHandler([this] { ++quits; });
  }
  void TearDown() override {
    game::RemoteConfigManager::reachability = nullptr;
    engine::AddressOpener::SetHandler(nullptr);
    game::MainMenuHomeScene::SetQuitHandler(nullptr);
    engine::Analytics::SetClient(nullptr);
    engine::SceneManager::Get().Reset();
    engine::Input::Get().Reset();
    engine::Prefabs::Clear();
  }

  // Opens the boot scene as a plain start does (the services are the boot scene's own).
  void Boot() { ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow(0)); }
  // Opens the menu straight, with the services a start into a scene makes.
  void OpenMenu() {
    engine::AppOptions options;
    options.scene = "MainMenu";
    options.eventsFile = ::testing::TempDir() + "/menu_events.jsonl";
    ASSERT_TRUE(game::StartFirstScene(options));
    // Set again after the start, so events reach the recorder whichever client the start put in
    // place.
    engine::Analytics::SetClient(analytics);
    world.Step(2);
    ASSERT_TRUE(game::MainMenuHomeScene::Instance);
  }
  game::MainMenuHomeScene& home() { return *game::MainMenuHomeScene::Instance; }
  // A missing object fails the test here and yields null, so a mistyped path cannot pass as merely
  // hidden in a check that Shown is false.
  engine::SceneObject* At(const std::string& path) {
    engine::SceneObject* root = engine::FindByName("MainMenu");
    engine::SceneObject* o = root ? root->Find(path) : nullptr;
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  // Counts the parents too: an active button inside a hidden panel is not shown.
  bool Shown(const std::string& path) {
    engine::SceneObject* o = At(path);
    return o && o->activeInHierarchy();
  }
  engine::Button* ButtonAt(const std::string& path) {
    engine::SceneObject* o = At(path);
    return o ? o->Get<engine::Button>() : nullptr;
  }
  // A mouse click in the middle of the widget.
  void Click(const std::string& path) {
    engine::SceneObject* o = At(path);
    ASSERT_NE(o, nullptr);
    engine::vec2 p = o->Get<engine::RectTransform>()->screenRect().center();
    engine::UiSystem::PushPointer({engine::PointerEvent::Kind::Move, 0, p, false});
    engine::UiSystem::PushPointer({engine::PointerEvent::Kind::Down, 0, p, false});
    engine::UiSystem::PushPointer({engine::PointerEvent::Kind::Up, 0, p, false});
    world.Step();
  }
  // Press and release each get a frame, so one call is one full key stroke.
  void Key(engine::Key k) {
    engine::Input::Get().HandleEvent(engine::testing::KeyEvent(k, true));
    world.Step();
    engine::Input::Get().HandleEvent(engine::testing::KeyEvent(k, false));
    world.Step();
  }
  // Gives the bare object name, not the path, and an empty string when nothing has the focus.
  std::string Selected() {
    engine::Button* b = engine::UiSystem::Current() ? engine::UiSystem::Current()->selected() : nullptr;
    return b ? b->object().name() : "";
  }
  // Counts since the fixture was set up, unless the test clears the recorder. With a param it
  // looks for the quoted pair in the event's line, such as "Rate_Us":"Click"; without one the name
  // alone decides.
  int Events(const std::string& name, const std::string& param = "", const std::string& value = "") {
    int n = 0;
    for (const auto& e : analytics->events)
      if (e.name == name &&
          (param.empty() || e.line.find("\"" + param + "\":\"" + value + "\"") != std::string::npos))
        ++n;
    return n;
  }

  engine::testing::World world;
  engine::UiSystem ui;
  std::shared_ptr<engine::RecordingAnalytics> analytics;
  bool network = true;
  std::vector<std::string> opened;
  int quits = 0;
};

}  // namespace menutest
