#pragma once
// The hero. Each frame it reads the keyboard, turns its input into a velocity (smoothed running,
// gravity and jumps worked out from a jump height and the time to the top of the jump), and in
// its late frame update makes the one Controller2D move of the frame, then tells the camera.
// Around that: air jumps, wall sliding and three wall jumps, the heavy-landing stun, bumping
// blocks from below, stand-on events, springs and pushes, freezing, pausing, teleporting, speed
// boosts, the dodge (a short untouchable dash that hurts what it sweeps over), health with a
// blinking invulnerability after a hit, death, respawn at the checkpoint and god mode.
//
// The game manager holds it as its hero (IHero); the HUD reads it through IHeroStatus; anything
// that hurts it goes through ICanTakeDamage.
#include <memory>
#include <string>
#include <vector>

#include "core/ICanTakeDamage.h"
#include "core/IHero.h"
#include "core/IHeroStatus.h"
#include "core/IListener.h"
#include "core/SoundManager.h"
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Methods.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
class AfterimageTrail;
class AudioSource;
class Collider;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Controller2D;
class IPlayerCamera;

// How the dodge meets enemies and hazards: passing over them untouchable, or open to hits.
enum class DoggeType { OverObject = 0, HitObject = 1 };
// How kill-on-touch obstacles treat the hero in god mode.
enum class GodObstacles { Through = 0, GetKill = 1 };
// Whether the hero blinks during god mode.
enum class GodType { Blinking = 0, FX = 1 };

class Player : public engine::Component,
               public IHero,
               public IHeroStatus,
               public IListener,
               public ICanTakeDamage {
 public:
  // Health when the tuning document gives none.
  static constexpr int kDefaultHealth = 100;
  // A dodge ends flush against a wall only when the wall is this close to the hero's side.
  static constexpr float kWallContactDistance = 0.1f;

  // ---- movement ----
  int ID = 1;
  engine::Ref<engine::SceneObject> centerPoint;
  float moveSpeed = 3.0f;
  float accelerationTimeAirborne = 0.2f;
  float accelerationTimeGrounded = 0.1f;
  float maxJumpHeight = 3.0f;
  float minJumpHeight = 1.0f;
  float timeToJumpApex = 0.4f;
  int numberOfJumpMax = 1;
  int numberOfJumpLeft = 0;
  engine::Ref<engine::SceneObject> JumpEffect;
  engine::Ref<engine::SceneObject> landingFX;
  bool wallSlideJumpUp = false;
  engine::vec2 wallJumpClimb{7.5f, 16.0f};
  engine::vec2 wallJumpOff{8.5f, 7.0f};
  engine::vec2 wallLeap{18.0f, 17.0f};
  engine::LayerMask wallLayer;
  float wallSlideSpeedHold = 0.15f;
  float wallSlideSpeedNoHold = 0.5f;
  float wallSlideSpeedLookOtherSide = 0.3f;
  float wallStickTime = 0.25f;
  float timeToWallUnstick = 0.0f;
  engine::Ref<engine::SceneObject> checkWallUp;
  engine::Ref<engine::SceneObject> checkWallDown;
  bool wallSliding = false;
  int wallDirX = 0;
  bool fb_useFallingDown = true;
  float fd_TimeToActive = 1.0f;
  float fd_timeIdle = 1.0f;
  Clip fb_sound;
  float fd_timeCounter = 0.0f;
  float _eqTime = 0.1f;
  float _eqSpeed = 60.0f;
  float _eqSize = 1.0f;
  std::vector<Clip> jumpSound;
  float jumpSoundVolume = 0.5f;
  Clip landSound;
  float landSoundVolume = 0.5f;
  Clip wallSlideSound;
  float wallSlideSoundVolume = 0.5f;
  bool isPlayedLandSound = false;
  bool allowSlideWall = false;
  engine::Ref<engine::AudioSource> soundFx;
  float gravity = 0.0f;
  float maxJumpVelocity = 0.0f;
  float minJumpVelocity = 0.0f;
  engine::vec3 velocity{0.0f};
  float velocityXSmoothing = 0.0f;
  bool isFacingRight = true;
  engine::vec2 input{0.0f};
  bool forceRunning = false;
  bool isDead = false;
  engine::Ref<Controller2D> controller;
  engine::Ref<engine::Animator> anim;
  bool forceStannding = false;
  bool allowCheckWall = true;
  bool firstContactWall = true;
  bool allowGrapNextWall = false;
  engine::RoutineHandle ForceStandingCoDo;
  float mulSpeedc = 1.0f;
  float XXspeed = 1.0f;
  float XXtime = 0.0f;

  // ---- health and power states ----
  engine::Ref<engine::SceneObject> HurtEffect;
  engine::Ref<engine::SceneObject> respawnFX;
  float rateGetDmg = 0.5f;
  bool isBlinking = false;
  float knockbackForce = 10.0f;
  Clip respawnSound;
  std::vector<Clip> hurtSound;
  std::vector<Clip> deadSound;
  float hurtSoundVolume = 0.5f;
  float deadSoundVolume = 0.5f;
  engine::Ref<engine::SpriteRenderer> imageCharacterSprite;
  engine::Color godBlinkColor{0.2f, 0.2f, 0.2f, 1.0f};
  bool GodMode = false;
  GodObstacles godObstacles = GodObstacles::Through;
  float godDamageRate = 0.5f;
  float lastGodDamage = -1000.0f;
  Clip godSoundKeep;
  engine::Ref<engine::AudioSource> godAudioSource;
  GodType godEffectType = GodType::Blinking;
  float godTimer = 7.0f;
  int godmodeDamage = 50;

  // ---- dodge ----
  bool useDoggeGhostFX = true;
  bool unlimitedDogge = true;
  bool doggeCanMakeDamage = true;
  int doggeDamage = 100;
  float checkDoggeTargetHeight = 1.0f;
  engine::LayerMask doggeTargetLayer;
  float speedDogge = 20.0f;
  float timeDogge = 0.25f;
  float doggeConsume = 10.0f;
  Clip soundDogge;
  bool playEarthQuakeOnHitDogge = true;
  float doggePowerBar = 100.0f;
  engine::vec2 doggeDirection{1.0f, 0.0f};
  DoggeType doggeType = DoggeType::OverObject;
  float lastPosX = 0.0f;

  // ---- attacks (the fire button is held) ----
  bool isHoldNormalBullet = false;

  static void DeclareFields(engine::Fields<Player>& f);
  static void DeclareMethods(engine::Methods<Player>& m);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;
  void OnLateFrame() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;

  // ---- properties ----
  bool isPlaying() const { return isPlaying_; }
  // The middle of the hero's body, what enemies aim at.
  engine::vec3 BodyCenter() const;
  void SetisPlaying(bool v) { isPlaying_ = v; }
  bool isFrozen() const { return isFrozen_; }
  // The hero may dodge and attack: alive, not frozen or paused, and the level in play (a hero
  // waiting for the start banner, dead, respawning or finished does neither).
  bool CanAct() const;
  bool isDogging() const { return isDogging_; }
  bool isGrounded() const;
  engine::AfterimageTrail* ghostSprite() const;
  int Health() const override { return health_; }
  void SetHealth(int h) { health_ = h; }
  bool IsGodMode() const override { return GodMode; }

  // ---- movement operations ----
  void MoveLeft();
  void MoveRight();
  void StopMove() override;
  void FallDown();
  void Jump();
  void JumpOff();
  void Flip();
  void ForceStanding(float delay);
  void SetForce(engine::vec2 force, bool springPush);
  void AddForce(engine::vec2 force);
  void PausePlayer(bool pause);
  void Frozen(bool is_enable);
  void SpeedBoost(float Xspeed, float time, bool allowEffect);
  void Teleport(engine::SceneObject* newPos, float timer);
  void HandleAnimation();
  void ResetAnimation();
  void AllowCheckWall();

  // ---- dodge ----
  void Dogge(bool isDoublePress);
  // Ends a dodge at once, also its pending stop, and puts the hero back on its own layer.
  void EndDogge();
  void StopDogge();

  // ---- health ----
  void TakeDamage(int32_t damage, engine::vec2 force, engine::SceneObject* instigator,
                  engine::vec3 hitPoint) override;
  void Kill() override;
  void RespawnAt(engine::vec2 pos) override;
  void GiveHealth(int hearthToGive, engine::SceneObject* instigator);
  void InitGodmode() override;
  // Every normal throw fires three darts from now on.
  void SetTripleDarts();
  void GameFinish() override;

  // ---- level moments ----
  void IPlay() override;
  void ISuccess() override;
  void IGameOver() override;

  // The health the hero starts and respawns with: the tuning document's Player_Health.
  static int MaxHealth();

  // The steps of a frame, public so that tests and tools can reach them.
  void HandleInput();
  void CheckWall();
  void CheckBelow();
  void CheckBlock();
  void DoIdleAndShake();

 private:
  engine::Routine ForceStandingCo(float delay);
  engine::Routine SpeedBoostCo(bool allowEffect);
  engine::Routine TeleportCo(engine::Ref<engine::SceneObject> newPos, float timer);
  engine::Routine BlinkingCo(float time);
  // Flashes the hero's sprites in the blink colour for about `time` seconds, ending white.
  engine::Routine BlinkSpritesCo(float time);
  engine::Routine GodmodeCo();
  void StartBlinking(float time);
  void SetTrail(bool on);
  void SetSpriteColor(const engine::Color& c);
  engine::Color SpriteColor() const;
  void PlaceEffect(const engine::Ref<engine::SceneObject>& effect, engine::vec3 at);
  void StopWallSlideSound();
  void SetGodVolume(float v);
  // Dodge step of the late frame update; false when the update ends here.
  bool DoggeStep(float dt);
  void DoggeHitTest();
  void EndDoggeAgainstWall();
  const char* DoggeParameter() const;
  IPlayerCamera* Camera() const;

  bool isPlaying_ = false;
  bool isFrozen_ = false;
  bool isDogging_ = false;
  int health_ = 0;
  engine::RoutineHandle blinkRoutine_;
  engine::RoutineHandle godRoutine_;
  engine::Ref<engine::AfterimageTrail> ghost_;
  engine::Ref<engine::Component> camera_;
  std::vector<engine::Collider*> overlaps_;
};

}  // namespace game
