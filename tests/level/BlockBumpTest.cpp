// Blocks bumped from below: hits, treasure, what breaks, and enemies knocked off the top.
#include "LevelScene.h"
#include "level/Block.h"
#include "level/BlockDestroyEffect.h"

namespace leveltest {
namespace {

// Builds blocks with a spawn point, sounds, a debris template and optional treasure, then bumps
// them by calling BoxHit or by a real jump. The table test compares hits left, coins, debris and
// sounds after a number of bumps. The other tests cover the spent block's picture, the enemy
// standing on top and the life of a debris piece. Objects are counted by name across the runtime,
// and Refs tell when one has been destroyed.
class Blocks : public LevelScene {
 protected:
  game::Block& MakeBlock(game::BlockTyle type, int maxHit, bool treasure) {
    SceneObject& o = Block({0.0f, 3.0f}, {1.0f, 1.0f}, "Block");
    o.Add<SpriteRenderer>();
    auto& b = o.Add<game::Block>();
    b.blockTyle = type;
    b.maxHit = maxHit;
    b.soundDestroy = Clip("break");
    b.soundSpawn = Clip("spawn");
    // An empty sprite is enough: the test compares the pointer, not the picture.
    b.imageBlockStatic = std::make_shared<Sprite>();
    SceneObject& spawn = world.Create("Spawn", &o);
    spawn.transform().SetLocalPosition({0.0f, 1.0f, 0.0f});
    b.spawnPoint = &spawn;
    if (treasure) b.Treasure.push_back(&world.runtime().CreateTemplate("Coin"));
    SceneObject& fx = world.runtime().CreateTemplate("Debris");
    b.DestroyEffect = &fx;
    return b;
  }
  int Named(const char* name) {
    int n = 0;
    // The counts rely on templates not being visited: MakeBlock creates the "Debris" template each
    // time, yet a block that survives must give a count of 0.
    world.runtime().ForEachObject([&](SceneObject& o) { n += o.name() == name; });
    return n;
  }
};

struct HitCase {
  game::BlockTyle type;
  int maxHit;
  bool treasure;
  int bumps;
  bool gone;
  // Compared only when the block survives; rows with gone set leave it at 0.
  int hitsLeft;
  int breakSounds;
};

class BlockHits : public Blocks, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BlockHits, EachBumpCountsOnceAFrameUntilTheBlockIsSpent) {
  const HitCase& c = GetParam();
  SoundCapture sounds;
  Sounds();
  game::Block& b = MakeBlock(c.type, c.maxHit, c.treasure);
  Ref<SceneObject> obj = &b.object();
  world.Step();
  for (int i = 0; i < c.bumps; ++i) {
    // The block may have been destroyed by an earlier bump, so it is looked up again through the
    // Ref each time round. Both BoxHit calls fall in the same frame and must cost one hit; the
    // steps afterwards let the next bump count.
    if (game::Block* live = obj ? obj->Get<game::Block>() : nullptr) {
      live->BoxHit();
      live->BoxHit();  // a second ray of the same bump
    }
    world.Step(2);
  }
  EXPECT_EQ(!obj, c.gone);
  if (obj) {
    EXPECT_EQ(b.currentHitLeft, c.hitsLeft);
  }
  // Bumps that count are limited by the block's hits, with at least one. Rocky with maxHit 3 and 5
  // bumps gives min(5, 3) = 3 coins; maxHit 0 with 1 bump gives min(1, 1) = 1.
  const int counted = std::min(c.bumps, std::max(c.maxHit, 1));
  EXPECT_EQ(Named("Coin"), c.treasure ? counted : 0);
  EXPECT_EQ(sounds.Count("spawn"), c.treasure ? counted : 0);
  EXPECT_EQ(sounds.Count("break"), c.breakSounds);
  EXPECT_EQ(Named("Debris"), c.gone ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Table, BlockHits,
                         ::testing::Values(HitCase{game::BlockTyle::Destroyable, 1, false, 1, true, 0, 1},
                                           HitCase{game::BlockTyle::Destroyable, 1, true, 1, true, 0,
                                                   0},  // treasure: no break sound
                                           HitCase{game::BlockTyle::Destroyable, 0, false, 1, true, 0,
                                                   1},  // raised to one hit
                                           HitCase{game::BlockTyle::Destroyable, 2, false, 1, false, 1, 0},
                                           HitCase{game::BlockTyle::Rocky, 3, false, 2, false, 1, 0},
                                           HitCase{game::BlockTyle::Rocky, 3, true, 5, false, 0, 0}));

TEST_F(Blocks, ASpentRockyBlockShowsItsStaticImage) {
  game::Block& b = MakeBlock(game::BlockTyle::Rocky, 1, false);
  world.Step();
  b.BoxHit();
  world.Step(2);
  EXPECT_EQ(b.object().Get<SpriteRenderer>()->sprite, b.imageBlockStatic);
  // Damage to a spent block must not push the counter below zero.
  b.TakeDamage(5, {}, nullptr, {});
  EXPECT_EQ(b.currentHitLeft, 0);
}

TEST_F(Blocks, BumpingFromBelowKillsTheEnemyOnTop) {
  Floor();
  game::Block& b = MakeBlock(game::BlockTyle::Rocky, 3, false);
  herotest::Target& enemy = Enemy({0.0f, 4.0f});
  Player& p = Playing({0.0f, 0.0f});
  world.Step();
  p.Jump();
  // Stops at the first counted hit, so the enemy's list is read before a second bump could add to
  // it.
  ASSERT_TRUE(world.StepUntil([&] { return b.currentHitLeft < 3; }, 120));
  ASSERT_EQ(enemy.hits.size(), 1u);
  EXPECT_EQ(enemy.hits[0], 10000);
  EXPECT_EQ(enemy.by[0], &b.object());
}

TEST_F(Blocks, DebrisTurnsSolidAfterAMomentAndFadesAway) {
  SceneObject& o = world.Create("Piece");
  o.transform().SetPosition({0.0f, 50.0f, 0.0f});
  auto& box = o.Add<BoxCollider>();
  box.SetSize({0.2f, 0.2f});
  // Without gravity the piece stays where it was put, so only its own timing changes the collider
  // and the colour.
  o.Add<RigidBody>().SetGravityScale(0.0f);
  o.Add<SpriteRenderer>();
  o.Add<game::BlockDestroyEffect>();
  Ref<SceneObject> piece = &o;
  world.Step();
  EXPECT_FALSE(box.enabled());
  world.StepSeconds(0.15f);
  EXPECT_TRUE(box.enabled());
  // About 2.15 seconds in, the piece must still exist but be partly transparent; two seconds later
  // it must be gone, which is why the last check uses the Ref and not o.
  world.StepSeconds(2.0f);
  ASSERT_NE(piece.get(), nullptr);
  EXPECT_LT(o.Get<SpriteRenderer>()->color.a, 1.0f);
  world.StepSeconds(2.0f);
  EXPECT_EQ(piece.get(), nullptr);
}

}  // namespace
}  // namespace leveltest
