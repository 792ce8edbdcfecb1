/*
 * Turns calls made through the game's interfaces into counters, kept arguments and fixed texts
 * such as hero.Kill, which Count and IndexOf look up in one list. Some fakes also act: FakeHero
 * moves its object and FakeMenu tracks what is shown, so code that reads this back gets a fitting
 * answer. The list is static and nothing here empties it, so a test has to clear it before relying
 * on counts or positions.
 */
#pragma once
// Stand-ins for the hero, the controls, the menus, the HUD and the ads, recording what the level
// flow asks of them.
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "core/IAds.h"
#include "core/IControls.h"
#include "core/IHero.h"
#include "core/IHud.h"
#include "core/IKeyDisplay.h"
#include "core/IListener.h"
#include "core/IMenuFlow.h"
#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace flowtest {

// Every call of every fake lands in one journal, so tests can check the order of steps.
inline std::vector<std::string>& Journal() {
  // A static inside an inline function is one object for the whole program, so all source files
  // that include this header share the list.
  static std::vector<std::string> j;
  return j;
}
inline int Count(const std::string& entry) {
  int n = 0;
  for (auto& e : Journal()) n += e == entry;
  return n;
}
// Gives the first match, or -1 if there is none. As -1 is below every index, a test that one step
// precedes another must also check that the first was found.
inline int IndexOf(const std::string& entry) {
  for (size_t i = 0; i < Journal().size(); ++i)
    if (Journal()[i] == entry) return static_cast<int>(i);
  return -1;
}

class FakeHero : public engine::Component, public game::IHero {
 public:
  int kills = 0, respawns = 0, finishes = 0, stops = 0;
  engine::vec2 respawnedAt{-1.0f};
  void Kill() override {
    ++kills;
    Journal().push_back("hero.Kill");
  }
  void RespawnAt(engine::vec2 p) override {
    ++respawns;
    respawnedAt = p;
    transform().SetPosition({p.x, p.y, 0.0f});
    Journal().push_back("hero.RespawnAt");
  }
  void GameFinish() override {
    ++finishes;
    Journal().push_back("hero.GameFinish");
  }
  // Counted but not journalled, so its place among the other steps cannot be checked.
  void StopMove() override { ++stops; }
};

class FakeControls : public engine::Component, public game::IControls {
 public:
  int stops = 0;
  void StopMove() override {
    ++stops;
    Journal().push_back("controls.StopMove");
  }
};

class FakeMenu : public engine::Component, public game::IMenuFlow {
 public:
  bool guiShown = false;
  bool pauseShown = false;
  int pauses = 0, restarts = 0;
  // Borrowed, not owned; Canvas() returns null until a test sets it.
  engine::SceneObject* canvas = nullptr;
  void TurnGUI(bool on) override {
    // hideGUI overrules a request to show, and without a GameManager it counts as false. The
    // journal notes the request, not the outcome, so menu.GUI(on) can appear while guiShown stays
    // false.
    guiShown = on && !(game::GameManager::Instance && game::GameManager::Instance->hideGUI);
    Journal().push_back(on ? "menu.GUI(on)" : "menu.GUI(off)");
  }
  bool IsGamePauseShown() const override { return pauseShown; }
  void OpenSaveMe(bool open) override {
    Journal().push_back(open ? "menu.OpenSaveMe(true)" : "menu.OpenSaveMe(false)");
  }
  void GameOver() override { Journal().push_back("menu.GameOver"); }
  void Gamefinish() override { Journal().push_back("menu.Gamefinish"); }
  void Pause() override {
    ++pauses;
    // Each call flips the state: after two calls pauses is 2 and pauseShown is false again.
    pauseShown = !pauseShown;
    Journal().push_back("menu.Pause");
  }
  void RestartGame() override {
    ++restarts;
    Journal().push_back("menu.RestartGame");
  }
  engine::SceneObject* Canvas() const override { return canvas; }
};

class FakeHud : public engine::Component, public game::IHud {
 public:
  void updateLifes() override { Journal().push_back("hud.updateLifes"); }
};

class FakeKeyUI : public engine::Component, public game::IKeyDisplay {
 public:
  void Get() override { Journal().push_back("key.Get"); }
  void Used() override { Journal().push_back("key.Used"); }
};

class FakeAds : public engine::Component, public game::IAds {
 public:
  // Keeps the state passed with each request, which the journal text leaves out.
  std::vector<game::GameState> requests;
  void ShowNormalAd(game::GameState s) override {
    requests.push_back(s);
    Journal().push_back("ads.ShowNormalAd");
  }
  void ShowBanner(bool) override {}
  void ResetCounter() override {}
  float TimeWaitingNextWatch() const override { return 0.0f; }
};

// Records the broadcast; on a respawn it notes whether the hero had already been moved.
class Recorder : public engine::Component, public game::IListener {
 public:
  FakeHero* hero = nullptr;
  // Stays -1 if no respawn was broadcast or hero is unset. At the first respawn, 0 means that the
  // broadcast came before RespawnAt and 1 that it came after.
  int heroRespawnsAtRespawnBroadcast = -1;
  void IPlay() override { Journal().push_back("IPlay"); }
  void ISuccess() override { Journal().push_back("ISuccess"); }
  void IGameOver() override { Journal().push_back("IGameOver"); }
  void IOnRespawn() override {
    if (hero) heroRespawnsAtRespawnBroadcast = hero->respawns;
    Journal().push_back("IOnRespawn");
  }
};

}  // namespace flowtest
