/*
 * Registers the attack, projectile and effect components by name, after giving their enums
 * readable names. Both halves work on registries shared by the whole program, and RegisterAllTypes
 * calls this once, between the control and the enemy types.
 */
#include "app/Registration.h"
#include "enemies/ArrowProjectile.h"
#include "enemies/FallingProjectileBullet.h"
#include "enemies/FallingProjectileBulletBullet.h"
#include "enemies/Grenade.h"
#include "enemies/PathedProjectile.h"
#include "enemies/PathedProjectileSpawner.h"
#include "enemies/PracticeTarget.h"
#include "enemies/SimpleProjectile.h"
#include "enemies/SmartProjectileAttack.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeInfo.h"
#include "player/DartCreator.h"
#include "player/EffectChoose.h"
#include "player/EffectChooseHelper.h"
#include "player/EffectFollower.h"
#include "player/MeleeAttack.h"
#include "player/PlayerAttack.h"
#include "player/Projectile.h"
#include "player/RangeAttack.h"
#include "player/SpreadBullet.h"
#include "player/TornadoBullet.h"

void RegisterCombatTypes() {
  using namespace game;
  // The lists hold names without values, so only the position ties a name to its enumerator.
  // Reordering or inserting an enumerator means changing the list as well.
  engine::EnumNames<ShootingType>::Set({"FixedAngle", "FixedForce"});
  engine::EnumNames<ShootingTarget>::Set({"FixedTarget", "DetectedTarget"});
  // EffectChoose::Type and EffectType are separate enums that happen to share three names. The
  // table is kept per enum type, so each needs its own call.
  engine::EnumNames<EffectChoose::Type>::Set({"Effect1", "Effect2", "Effect3"});
  engine::EnumNames<EffectType>::Set({"Effect1", "Effect2", "Effect3"});

  engine::Types::Register<PlayerAttack>("PlayerAttack");
  engine::Types::Register<MeleeAttack>("MeleeAttack");
  engine::Types::Register<RangeAttack>("RangeAttack");
  engine::Types::Register<Projectile>("Projectile");
  // This and ArrowProjectile name Projectile as their second type argument, so they follow its
  // registration.
  engine::Types::Register<SimpleProjectile, Projectile>("SimpleProjectile");
  engine::Types::Register<ArrowProjectile, Projectile>("ArrowProjectile");
  engine::Types::Register<SpreadBullet>("SpreadBullet");
  engine::Types::Register<TornadoBullet>("TornadoBullet");
  engine::Types::Register<DartCreator>("DartCreator");
  engine::Types::Register<EffectChoose>("EffectChoose");
  engine::Types::Register<EffectChooseHelper>("EffectChooseHelper");
  engine::Types::Register<EffectFollower>("EffectFollower");
  engine::Types::Register<SmartProjectileAttack>("SmartProjectileAttack");
  engine::Types::Register<PathedProjectile>("PathedProjectile");
  engine::Types::Register<PathedProjectileSpawner>("PathedProjectileSpawner");
  engine::Types::Register<FallingProjectileBullet>("FallingProjectileBullet");
  // The doubled "Bullet" is intended: this is a different class from the one above, with its own
  // header.
  engine::Types::Register<FallingProjectileBulletBullet>("FallingProjectileBulletBullet");
  engine::Types::Register<Grenade>("Grenade");
  engine::Types::Register<PracticeTarget>("PracticeTarget");
}
