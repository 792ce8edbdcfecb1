// Every level the game ships is finished by its recorded timelines: the level scene opens on the
// level as `scrollbound --level N --input assets/levels/replays/level_NN.input.json` opens it,
// the timeline plays frame by frame through the scripted input, the hero reaches the finish and
// leaving the finish panel (Next, or Home after the last level) stores the next level built as
// unlocked. A level whose map holds scrolls has a second timeline, level_NN.scrolls.input.json,
// that collects all three on the way. Talks and picture tutorials stand on the way: both timelines
// meet every talk zone and tutorial flag of the level and answer their panels (Return or Escape).
//
// A failure prints the hero's trail (every second, each death and the last place) so the author of
// the timeline sees where the run went wrong; SB_REPLAY_TRACE=1 prints it on success too.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "BossFightWatch.h"
#include "ShippedLevels.h"
#include "app/GameStart.h"
#include "core/DefaultValue.h"
#include "core/GameManager.h"
#include "core/GlobalValue.h"
#include "enemies/BOSS_1.h"
#include "enemies/BOSS_2.h"
#include "enemies/BOSS_3.h"
#include "engine/app/SceneManager.h"
#include "engine/app/SettingsStore.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/data/AssetFiles.h"
#include "engine/data/Prefabs.h"
#include "engine/data/ProjectSettings.h"
#include "engine/data/Resources.h"
#include "engine/input/Input.h"
#include "engine/input/InputScript.h"
#include "engine/physics/BoxCollider.h"
#include "engine/testing/World.h"
#include "engine/ui/Button.h"
#include "player/Player.h"
#include "ui/DialogManager.h"
#include "ui/DialogUITrigger.h"
#include "ui/MenuManager.h"
#include "ui/Tutorial.h"
#include "ui/TutorialFlag.h"

namespace {

using game::GameManager;
using game::GameState;
using game::GlobalValue;

// How long the hero may go on after the timeline's last input before the level counts as lost.
constexpr int64_t kFramesAfterTimeline = 600;
// The key GameManager::UnlockLevel raises (GlobalValue::SetLevelHighest) when a level is left
// through the finish panel.
constexpr const char* kUnlockKey = "LevelHighest";

using shipped::MapPath;
using shipped::TwoDigits;

// One timeline of one level: the one that finishes it, or the one that takes its three scrolls.
struct Replay {
  int level = 0;
  bool scrolls = false;
  std::string timeline() const {
    return scrolls ? shipped::ScrollsTimelinePath(level) : shipped::TimelinePath(level);
  }
};

// Whether a level's map places scrolls (in the open or in a block); a boss level has none.
bool MapHoldsScrolls(int level) {
  std::optional<engine::Json> map = engine::AssetFiles::LoadJson(engine::AssetFiles::Resolve(MapPath(level)));
  if (!map || !map->is_object() || !map->contains("layers") || !(*map)["layers"].is_array()) return false;
  for (const engine::Json& layer : (*map)["layers"]) {
    if (!layer.is_object() || !layer.contains("objects") || !layer["objects"].is_array()) continue;
    for (const engine::Json& o : layer["objects"]) {
      const std::string type = o.is_object() ? o.value("type", std::string()) : std::string();
      if (type == "level/Scroll" || type == "level/ScrollBlock") return true;
    }
  }
  return false;
}

std::vector<Replay> Replays() {
  std::vector<Replay> out;
  for (int n : shipped::Levels()) {
    out.push_back({n, false});
    if (MapHoldsScrolls(n)) out.push_back({n, true});
  }
  return out;
}

// What the hero did, frame by frame, in words.
class Trail {
 public:
  void Note(int64_t frame, const std::string& what) { lines_.push_back(Line(frame) + what); }
  void Sample(int64_t frame) { Note(frame, Describe()); }
  // Notes a death the moment it happens: the hero killed, or the level leaving play for a
  // respawn with a spare life (the hero is not killed then) or for the continue offer.
  void WatchDeaths(int64_t frame) {
    game::Player* hero = Hero();
    GameManager* gm = GameManager::Instance.get();
    if (gm && gm->State == GameState::Playing) played_ = true;
    // A level opens in Waiting: that is no death until it has been played.
    bool dead = played_ && ((hero && hero->isDead) ||
                            (gm && (gm->State == GameState::Waiting || gm->State == GameState::Dead)));
    std::string now = Describe();
    if (dead && !wasDead_) {
      ++deaths_;
      // A respawn moves the hero at once, so the frame before says where it fell.
      Note(frame, "death: " + now + "; the frame before: " + before_);
    }
    wasDead_ = dead;
    before_ = std::move(now);
  }
  int deaths() const { return deaths_; }
  std::string Text() const {
    std::string s;
    for (const std::string& l : lines_) s += l + "\n";
    return s;
  }

  static game::Player* Hero() {
    GameManager* gm = GameManager::Instance.get();
    game::Player* hero = gm ? gm->PlayerAs<game::Player>() : nullptr;
    return hero ? hero : engine::FindFirst<game::Player>();
  }
  static std::string Describe() {
    GameManager* gm = GameManager::Instance.get();
    game::Player* hero = Hero();
    char buf[160];
    if (hero) {
      engine::vec3 p = hero->transform().position();
      std::snprintf(buf, sizeof buf, "hero at (%.2f, %.2f), health %d, state %s", p.x, p.y, hero->Health(),
                    gm ? GameStateName(gm->State) : "no game manager");
    } else {
      std::snprintf(buf, sizeof buf, "no hero, state %s", gm ? GameStateName(gm->State) : "no game manager");
    }
    std::string out = buf;
    // On a boss level the boss's place and health tell how the fight goes.
    if (game::BOSS_1* boss = engine::FindFirst<game::BOSS_1>(); boss && boss->isPlaying)
      out += DescribeBoss(*boss);
    else if (game::BOSS_2* golem = engine::FindFirst<game::BOSS_2>(); golem && golem->isPlaying())
      out += DescribeBoss(*golem);
    else if (game::BOSS_3* giant = engine::FindFirst<game::BOSS_3>(); giant && giant->isPlaying())
      out += DescribeBoss(*giant);
    return out;
  }
  template <class Boss>
  static std::string DescribeBoss(const Boss& boss) {
    char buf[96];
    engine::vec3 b = boss.transform().position();
    std::snprintf(buf, sizeof buf, "; boss at (%.2f, %.2f), health %d", b.x, b.y, boss.currentHealth);
    return buf;
  }

 private:
  static std::string Line(int64_t frame) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "  frame %6lld  ", static_cast<long long>(frame));
    return buf;
  }
  std::vector<std::string> lines_;
  std::string before_;
  bool wasDead_ = false;
  int deaths_ = 0;
  bool played_ = false;
};

class LevelReplay : public ::testing::TestWithParam<Replay> {
 protected:
  void TearDown() override {
    engine::Input::Get().Reset();
    engine::SceneManager::Get().Reset();
    engine::Prefabs::Clear();
    engine::Resources::Clear();
  }
};

TEST_P(LevelReplay, ItsTimelineFinishesTheLevelAndUnlocksTheNext) {
  const int level = GetParam().level;
  const bool scrolls = GetParam().scrolls;
  // SB_REPLAY_TIMELINE tries another timeline in place of the shipped one (the timeline search
  // in tools/levels does that for every try).
  const char* trying = std::getenv("SB_REPLAY_TIMELINE");
  // SB_REPLAY_EVERY=N samples the trail every N frames instead of every second.
  int sampleEvery = 60;
  if (const char* every = std::getenv("SB_REPLAY_EVERY"); every && std::atoi(every) > 0)
    sampleEvery = std::atoi(every);
  const std::string timelineFile =
      trying && *trying ? std::string(trying) : engine::AssetFiles::Resolve(GetParam().timeline());
  ASSERT_TRUE((trying && *trying) || engine::AssetFiles::Exists(GetParam().timeline()))
      << MapPath(level) << " ships without its " << (scrolls ? "three-scroll" : "finishing") << " timeline "
      << timelineFile << "; find one with: tools/levels/find_timeline.py " << level
      << (scrolls ? " --scrolls" : "") << ", or record one with: scrollbound --level " << level
      << " --record " << timelineFile;
  std::optional<engine::InputScript> script = engine::InputScript::Load(timelineFile);
  ASSERT_TRUE(script.has_value()) << timelineFile << " cannot be read (see the log above)";
  const uint64_t seed = script->seed.value_or(engine::Random::kDefaultSeed);

  // A first launch: nothing stored, every run value fresh, this level the highest unlocked.
  engine::testing::World world(seed);
  engine::SettingsStore::Instance().OpenInMemory();
  game::RegisterAllTypes();
  engine::ProjectSettings::Get().Load();
  engine::ProjectSettings::Get().Apply();
  engine::Prefabs::Clear();
  engine::Resources::Clear();
  engine::SceneManager::Get().Reset();
  GlobalValue::ResetRunValues();
  engine::Input::Get().Reset();
  engine::Audio::Get().UseRecording();
  engine::Time::SetTimeScale(1.0f);
  GlobalValue::SetLevelHighest(level);
  GlobalValue::levelPlaying = level;

  // The order of a start with --input: the seed and the timeline first, then the level scene.
  engine::Random::Seed(seed);
  const int64_t lastInput = script->lastFrame();
  engine::Input::Get().PlayScript(std::move(*script));
  ASSERT_TRUE(engine::SceneManager::Get().LoadSceneNow("Playing"));
  ASSERT_TRUE(GameManager::Instance) << "the level scene has no game manager";
  ASSERT_TRUE(game::DefaultValue::Instance)
      << "the Playing scene holds no DefaultValue, so LevelManager built its test map instead of "
      << MapPath(level);

  Trail trail;
  trail.Note(0, "level " + std::to_string(level) + ", " + timelineFile + ", seed " + std::to_string(seed) +
                    ", last input at frame " + std::to_string(lastInput));
  // Frame f of the trail is the state once the timeline's frame f has run.
  // SB_REPLAY_AFTER=N lets a search stop N frames after the timeline's end instead.
  int64_t after = kFramesAfterTimeline;
  if (const char* a = std::getenv("SB_REPLAY_AFTER"); a && std::atoi(a) >= 0) after = std::atoi(a);
  const int64_t limit = lastInput + 1 + after;
  int64_t frame = 0;
  bool finished = false, gameOver = false;
  bool taken[3] = {false, false, false};
  bossfight::Watch boss;
  bool talking = false, tutorialOpen = false;
  for (; frame < limit; ++frame) {
    world.Step();
    trail.WatchDeaths(frame);
    for (const std::string& line : boss.Step()) trail.Note(frame, line + ": " + Trail::Describe());
    // The timeline search steers by these lines.
    for (int id = 1; id <= 3; ++id) {
      if (taken[id - 1] || !GlobalValue::IsScrollLevelAte(level, id)) continue;
      taken[id - 1] = true;
      trail.Note(frame, "scroll " + std::to_string(id) + " collected: " + Trail::Describe());
    }
    // The timeline search answers a panel by these lines.
    const bool talkNow = game::DialogManager::Instance && game::DialogManager::Instance->isWorking;
    if (talkNow != talking)
      trail.Note(frame, std::string(talkNow ? "talk opened: " : "talk closed: ") + Trail::Describe());
    talking = talkNow;
    const bool tutorialNow = game::Tutorial::Instance && game::Tutorial::Instance->isOpen();
    if (tutorialNow != tutorialOpen)
      trail.Note(frame,
                 std::string(tutorialNow ? "tutorial opened: " : "tutorial closed: ") + Trail::Describe());
    tutorialOpen = tutorialNow;
    GameManager* gm = GameManager::Instance.get();
    // After a game over only a restart from the timeline changes anything; the trail waits for it.
    bool over = gm && gm->State == GameState::Dead;
    if (over != gameOver)
      trail.Note(frame, std::string(over ? "game over: " : "play again: ") + Trail::Describe());
    gameOver = over;
    if (frame % sampleEvery == 0 && !over) trail.Sample(frame);
    if (gm && gm->State == GameState::Finish) {
      finished = true;
      break;
    }
    if (over && engine::Input::Get().scriptFinished()) break;  // nothing more can happen
  }
  trail.Note(frame, std::string(finished ? "finished: " : "last: ") + Trail::Describe());
  if (trail.deaths() > 0) trail.Note(frame, std::to_string(trail.deaths()) + " death(s) on the way");

  // Leaving the finish panel is where the game stores the unlock: through Next, or Home after
  // the last level, which has no Next. A timeline that goes on to press one has done so already.
  // The next level built opens (the numbers between may still be coming); past the last level
  // the stored number moves one on.
  const int unlocks = shipped::NextLevel(level) > 0 ? shipped::NextLevel(level) : level + 1;
  auto unlocked = [&] { return engine::SettingsStore::Instance().GetInt(kUnlockKey, 0) == unlocks; };
  auto buttonUp = [&](const char* name) -> engine::Button* {
    auto* menus = game::MenuManager::Instance.get();
    engine::SceneObject* canvas = menus ? menus->Canvas() : nullptr;
    engine::SceneObject* o = canvas ? canvas->Find(std::string("GameFinish/Panel/Buttons/") + name) : nullptr;
    engine::Button* b = o ? o->Get<engine::Button>() : nullptr;
    return b && b->isActiveAndEnabled() && b->IsInteractable() ? b : nullptr;
  };
  if (finished && !unlocked()) {
    if (world.StepUntil([&] { return unlocked() || buttonUp("Next") || buttonUp("Home"); }, 600)) {
      engine::Button* leave = buttonUp("Next");
      if (!leave) leave = buttonUp("Home");
      if (leave && !unlocked()) {
        trail.Note(frame, std::string("leaving through ") + leave->object().name());
        leave->Press();
      }
    } else {
      trail.Note(frame, "the finish panel's buttons never came up");
    }
  }

  const bool trace = [] {
    const char* v = std::getenv("SB_REPLAY_TRACE");
    return v && std::string(v) == "1";
  }();
  EXPECT_TRUE(finished) << "level " << level << " was not finished within " << kFramesAfterTimeline
                        << " frames of the timeline's end (the hero's trail follows)";
  // A boss level's timeline shows the whole fight: every special attack of the ogre's rotation
  // before it falls to the hero's sword and darts (a dodge through it would end it too soon).
  if (boss.fought()) {
    EXPECT_TRUE(boss.dead()) << "the boss of level " << level << " is still alive";
    EXPECT_TRUE(boss.diedToDamage()) << "the boss of level " << level << " died with health left";
    EXPECT_FALSE(boss.sweptByDodge()) << "the hero's dodge swept through the boss of level " << level;
    for (const auto& [attack, name] : bossfight::SpecialAttacks())
      EXPECT_TRUE(boss.startedBeforeDeath().count(attack))
          << "the boss of level " << level << " died before its " << name << " was seen";
  }
  if (scrolls) {
    for (int id = 1; id <= 3; ++id)
      EXPECT_TRUE(GlobalValue::IsScrollLevelAte(level, id))
          << "the three-scroll timeline of level " << level << " did not collect scroll " << id;
  }
  // Every talk zone and tutorial flag of the level stands on the way: a finished run met each.
  if (finished) {
    for (game::DialogUITrigger* zone : engine::FindAll<game::DialogUITrigger>())
      EXPECT_TRUE(zone->isTalk && zone->isTakingFinish)
          << "level " << level << "'s timeline did not talk to \"" << zone->object().name()
          << "\" to the end";
    for (game::TutorialFlag* flag : engine::FindAll<game::TutorialFlag>()) {
      auto* box = flag->Get<engine::BoxCollider>();
      EXPECT_TRUE(box && !box->enabled())
          << "level " << level << "'s timeline never met the tutorial \"" << flag->object().name() << "\"";
    }
  }
  if (finished) {
    EXPECT_EQ(engine::SettingsStore::Instance().GetInt(kUnlockKey, 0), unlocks)
        << "finishing level " << level << " and leaving the finish panel did not store \"" << kUnlockKey
        << "\" = " << unlocks;
  }
  if (trace || HasFailure()) {
    std::printf("The hero's trail on level %d:\n%s", level, trail.Text().c_str());
    std::fflush(stdout);
  }
}

std::string ReplayName(const ::testing::TestParamInfo<Replay>& info) {
  return "Level" + TwoDigits(info.param.level) + (info.param.scrolls ? "Scrolls" : "");
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelReplay, ::testing::ValuesIn(Replays()), ReplayName);
// Until the first level map is in, there is nothing to replay.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(LevelReplay);

}  // namespace
