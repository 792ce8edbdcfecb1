/*
 * Moves the hero in two steps a frame. The frame step reads the keys, feeds the animator and works
 * out velocity from input and gravity; the late step lets a dodge or a wall slide override it,
 * cuts it at the camera's limits, moves the Controller2D and reacts to the contacts. Contact flags
 * read in the frame step therefore come from the previous move. Jumps and pushes write velocity
 * and leave the moving to the late step. Fatal damage goes to the game manager's GameOver,
 * IGameOver runs Kill, and RespawnAt brings the hero back.
 */
#include "player/Player.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

#include "core/GameManager.h"
#include "core/IBoxHit.h"
#include "core/IHeroPickup.h"
#include "core/INotAWall.h"
#include "core/IStandOnEvent.h"
#include "core/ITriggerEvent.h"
#include "core/KeyBindings.h"
#include "core/LevelMapType.h"
#include "core/RemoteConfigManager.h"
#include "core/SpawnSystemHelper.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/AfterimageTrail.h"
#include "engine/render/ScreenShake.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiSystem.h"
#include "player/Controller2D.h"
#include "player/IPlayerCamera.h"
#include "player/RangeAttack.h"

namespace game {

using namespace engine;

namespace {

// Callers take a negative index to mean that the project has no such layer, and leave out the step
// that needs it.
int LayerNamed(const char* name) {
  return Layers::Index(name);
}

// Health arithmetic that cannot overflow, whatever a hit or a pickup brings.
int SaturatingAdd(int a, int64_t b) {
  // Added in 64 bits and then clamped: 100 health and a damage of INT_MIN, negated by the caller
  // to 2147483648, gives INT_MAX instead of wrapping.
  return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(a) + b, INT_MIN, INT_MAX));
}

// Number of dark/light pairs of a blink lasting `time` seconds, worked out in single precision.
int BlinkCount(float time) {
  // For 1.5 seconds this is about 7.5, cut to 7 pairs; at 0.2 seconds a pair the blink really
  // lasts 1.4 seconds. Times under 0.2 seconds give no pair.
  float n = time * 0.5f / 0.1f;
  return static_cast<int>(n);
}

// Walks up the parents, so a collider on a child counts as the hero's own. A missing collider
// counts as own too, which makes callers pass over it.
bool IsOwn(const Collider* c, const SceneObject& self) {
  if (!c) return true;
  for (const SceneObject* o = &c->object(); o; o = o->parent())
    if (o == &self) return true;
  return false;
}

// The first hit of a ray that is not one of the hero's own colliders.
RaycastHit RayIgnoring(const SceneObject& self, vec2 origin, vec2 dir, float length, LayerMask mask) {
  // The buffer is shared by all calls, but the hit is returned by value, so a later ray does not
  // change it. With nothing found the result is an empty hit, which tests as false.
  static std::vector<RaycastHit> hits;
  Physics::RaycastAll(origin, dir, length, mask, hits);
  for (const RaycastHit& h : hits)
    if (!IsOwn(h.collider.get(), self)) return h;
  return {};
}

}  // namespace

void Player::DeclareFields(Fields<Player>& f) {
  f("ID", &Player::ID);
  f("centerPoint", &Player::centerPoint);
  f("moveSpeed", &Player::moveSpeed);
  f("accelerationTimeAirborne", &Player::accelerationTimeAirborne);
  f("accelerationTimeGrounded", &Player::accelerationTimeGrounded);
  f("maxJumpHeight", &Player::maxJumpHeight);
  f("minJumpHeight", &Player::minJumpHeight);
  f("timeToJumpApex", &Player::timeToJumpApex);
  f("numberOfJumpMax", &Player::numberOfJumpMax);
  f("JumpEffect", &Player::JumpEffect);
  f("landingFX", &Player::landingFX);
  f("wallSlideJumpUp", &Player::wallSlideJumpUp);
  f("wallJumpClimb", &Player::wallJumpClimb);
  f("wallJumpOff", &Player::wallJumpOff);
  f("wallLeap", &Player::wallLeap);
  f("wallLayer", &Player::wallLayer);
  f("wallSlideSpeedHold", &Player::wallSlideSpeedHold);
  f("wallSlideSpeedNoHold", &Player::wallSlideSpeedNoHold);
  f("wallSlideSpeedLookOtherSide", &Player::wallSlideSpeedLookOtherSide);
  f("wallStickTime", &Player::wallStickTime);
  f("checkWallUp", &Player::checkWallUp);
  f("checkWallDown", &Player::checkWallDown);
  f("fb_useFallingDown", &Player::fb_useFallingDown);
  f("fd_TimeToActive", &Player::fd_TimeToActive);
  f("fd_timeIdle", &Player::fd_timeIdle);
  f("fb_sound", &Player::fb_sound);
  f("_eqTime", &Player::_eqTime);
  f("_eqSpeed", &Player::_eqSpeed);
  f("_eqSize", &Player::_eqSize);
  f("jumpSound", &Player::jumpSound);
  f("jumpSoundVolume", &Player::jumpSoundVolume);
  f("landSound", &Player::landSound);
  f("landSoundVolume", &Player::landSoundVolume);
  f("wallSlideSound", &Player::wallSlideSound);
  f("wallSlideSoundVolume", &Player::wallSlideSoundVolume);
  f("allowSlideWall", &Player::allowSlideWall);
  f("HurtEffect", &Player::HurtEffect);
  f("respawnFX", &Player::respawnFX);
  f("rateGetDmg", &Player::rateGetDmg);
  f("knockbackForce", &Player::knockbackForce);
  f("respawnSound", &Player::respawnSound);
  f("hurtSound", &Player::hurtSound);
  f("deadSound", &Player::deadSound);
  f("hurtSoundVolume", &Player::hurtSoundVolume);
  f("deadSoundVolume", &Player::deadSoundVolume);
  f("imageCharacterSprite", &Player::imageCharacterSprite);
  f("godBlinkColor", &Player::godBlinkColor);
  f("godObstacles", &Player::godObstacles);
  f("godDamageRate", &Player::godDamageRate);
  f("godSoundKeep", &Player::godSoundKeep);
  f("godEffectType", &Player::godEffectType);
  f("godTimer", &Player::godTimer);
  f("godmodeDamage", &Player::godmodeDamage);
  f("useDoggeGhostFX", &Player::useDoggeGhostFX);
  f("unlimitedDogge", &Player::unlimitedDogge);
  f("doggeCanMakeDamage", &Player::doggeCanMakeDamage);
  f("doggeDamage", &Player::doggeDamage);
  f("checkDoggeTargetHeight", &Player::checkDoggeTargetHeight);
  f("doggeTargetLayer", &Player::doggeTargetLayer);
  f("speedDogge", &Player::speedDogge);
  f("timeDogge", &Player::timeDogge);
  f("doggeConsume", &Player::doggeConsume);
  f("soundDogge", &Player::soundDogge);
  f("playEarthQuakeOnHitDogge", &Player::playEarthQuakeOnHitDogge);
  f("doggePowerBar", &Player::doggePowerBar);
  f("doggeType", &Player::doggeType);
}

// AllowCheckWall and StopDogge are also called by these names through CallLater in this class, so
// a rename here has to be made there too.
void Player::DeclareMethods(Methods<Player>& m) {
  m("AllowCheckWall", &Player::AllowCheckWall);
  m("StopDogge", &Player::StopDogge);
  m("MoveLeft", &Player::MoveLeft);
  m("MoveRight", &Player::MoveRight);
  m("StopMove", &Player::StopMove);
  m("FallDown", &Player::FallDown);
  m("Jump", &Player::Jump);
  m("JumpOff", &Player::JumpOff);
  m("Flip", &Player::Flip);
  m("ForceStanding", &Player::ForceStanding);
  m("PausePlayer", &Player::PausePlayer);
  m("Frozen", &Player::Frozen);
  m("Dogge", &Player::Dogge);
  m("Kill", &Player::Kill);
  m("InitGodmode", &Player::InitGodmode);
  m("SetTripleDarts", &Player::SetTripleDarts);
  m("GameFinish", &Player::GameFinish);
  m("ResetAnimation", &Player::ResetAnimation);
}

// ------------------------------------------------------------------ lifecycle

void Player::OnCreate() {
  // Looked up once and kept; the methods still test these references before use, so a hero without
  // an animator or trail goes on working.
  controller = Get<Controller2D>();
  anim = Get<Animator>();
  ghost_ = object().GetInChildren<AfterimageTrail>(true);
  if (!imageCharacterSprite) imageCharacterSprite = object().GetInChildren<SpriteRenderer>(true);
  SetTrail(false);
  // A hero placed in the level after the game manager was made is still the level's hero.
  if (GameManager* gm = GameManager::Instance.get(); gm && !gm->Player)
    gm->Player = static_cast<IHero*>(this);
}

void Player::OnFirstFrame() {
  // A positive Dash_Power replaces the authored dodge speed; zero or less leaves it.
  if (int dash = RemoteConfigManager::Document().Dash_Power; dash > 0) speedDogge = static_cast<float>(dash);

  if (IPlayerCamera* cam = Camera()) cam->SetManualControl(true);

  // From height = g * t * t / 2 and speed = g * t. A maxJumpHeight of 4 with 0.4 seconds to the
  // apex gives gravity -50 and a take-off speed of 20; a minJumpHeight of 1 gives 10. The lower
  // bound on the time avoids a division by zero.
  float apex = std::max(timeToJumpApex, 0.0001f);
  gravity = -(2.0f * maxJumpHeight) / (apex * apex);
  maxJumpVelocity = std::fabs(gravity) * apex;
  minJumpVelocity = std::sqrt(2.0f * std::fabs(gravity) * std::max(minJumpHeight, 0.0f));

  // The sign of the horizontal scale is the facing, so it is read from the scene here and kept in
  // step by Flip.
  isFacingRight = transform().localScale().x > 0.0f;
  health_ = MaxHealth();
  numberOfJumpLeft = numberOfJumpMax;

  // A looping source of its own, started by CheckWall and stopped by StopWallSlideSound, so that
  // the slide sound can last as long as the slide.
  AudioSource& slide = object().Add<AudioSource>();
  slide.loop = true;
  slide.playOnEnable = false;
  slide.clip = wallSlideSound;
  slide.volume = wallSlideSoundVolume;
  soundFx = &slide;

  AudioSource& god = object().Add<AudioSource>();
  god.loop = true;
  god.clip = godSoundKeep;
  // The god-mode loop plays from the start at volume 0; god mode only turns the volume up and
  // down.
  god.volume = 0.0f;
  godAudioSource = &god;
  if (god.clip) god.Play();

  lastPosX = transform().position().x;
}

int Player::MaxHealth() {
  int h = RemoteConfigManager::Document().Player_Health;
  return h > 0 ? h : kDefaultHealth;
}

IPlayerCamera* Player::Camera() const {
  // The camera is cached as a Component and cast back to the interface. When the cached reference
  // yields nothing, the scene is searched again, so callers must still expect null.
  IPlayerCamera* cam = dynamic_cast<IPlayerCamera*>(camera_.get());
  if (cam) return cam;
  cam = FindFirst<IPlayerCamera>();
  const_cast<Player*>(this)->camera_ = dynamic_cast<Component*>(cam);
  return cam;
}

bool Player::isGrounded() const {
  Controller2D* c = controller.get();
  return c && c->collisions.below;
}

AfterimageTrail* Player::ghostSprite() const {
  return ghost_.get();
}

vec3 Player::BodyCenter() const {
  // The authored centre point comes first, then the middle of the collider, and the object's own
  // position as the last resort.
  if (SceneObject* c = centerPoint.get()) return c->transform().position();
  if (Controller2D* c = controller.get())
    if (BoxCollider* box = c->boxcollider.get()) return vec3(box->bounds().center(), 0.0f);
  return transform().position();
}

// ------------------------------------------------------------------ frame update

void Player::OnFrame() {
  // OnLateFrame has the same test, so a frozen hero neither reads keys nor moves.
  if (isFrozen_) return;
  Controller2D* c = controller.get();
  const bool below = c && c->collisions.below;
  const float dt = Time::deltaTime();

  // Comes before the velocity below, so that a key pressed in this frame already counts; a jump
  // set here then takes this frame's gravity.
  HandleInput();
  HandleAnimation();

  // A runner level aims at full speed to the right whatever the input; mulSpeedc is the factor set
  // by SpeedBoost, 1 when none runs.
  float target = (forceRunning ? 1.0f : input.x) * moveSpeed * mulSpeedc;
  velocity.x = math::SmoothDamp(velocity.x, target, velocityXSmoothing,
                                below ? accelerationTimeGrounded : accelerationTimeAirborne, dt);
  velocity.y += gravity * dt;

  // The flag lets the sound and effect through once per landing; it is cleared again as soon as
  // the hero leaves the ground.
  if (below && !isPlayedLandSound) {
    isPlayedLandSound = true;
    SoundManager::PlaySfx(landSound, landSoundVolume);
    if (landingFX) PlaceEffect(landingFX, transform().position());
  }
  if (!below) isPlayedLandSound = false;

  // Outside a dodge the Player layer is set again on each frame, which is what undoes IgnoreAll
  // after an over-object dodge. While blinking, in god mode or not playing the layer is left
  // alone, so EndDogge has to restore it itself.
  if (!GodMode && !isBlinking && isPlaying_) {
    if (isDogging_) {
      if (doggeType == DoggeType::OverObject) {
        if (int l = LayerNamed("IgnoreAll"); l >= 0) object().SetLayer(l);
      }
    } else if (int l = LayerNamed("Player"); l >= 0) {
      object().SetLayer(l);
    }
  }

  if (c && c->collisions.above) CheckBlock();
  // Held fire repeats through the dart component (added with the attacks).
}

void Player::HandleInput() {
  const KeyBindings* keys = CurrentKeyBindings();
  if (!keys) return;
  // The keys belong to a panel while one is shown (the arrows move its focus, Space presses).
  if (engine::UiSystem::PanelHasKeys() || engine::UiSystem::KeysTakenThisFrame()) return;
  const Input& in = Input::Get();
  auto held = [&](Key bound, Key alt) { return in.IsHeld(bound) || in.IsHeld(alt); };
  auto pressed = [&](Key bound, Key alt) { return in.WasPressed(bound) || in.WasPressed(alt); };
  auto released = [&](Key bound, Key alt) { return in.WasReleased(bound) || in.WasReleased(alt); };

  // Left wins when both directions are held.
  if (held(keys->keyMoveLeft, Key::LeftArrow)) {
    if (isPlaying_) {
      input = vec2(-1.0f, 0.0f);
      if (isFacingRight) Flip();
    }
  } else if (held(keys->keyMoveRight, Key::RightArrow)) {
    if (isPlaying_) {
      input = vec2(1.0f, 0.0f);
      if (!isFacingRight) Flip();
    }
  } else if (released(keys->keyMoveLeft, Key::LeftArrow) || released(keys->keyMoveRight, Key::RightArrow)) {
    // Input is cleared in the frame of a release and not whenever no key is down, so a direction
    // set through MoveLeft or MoveRight lasts until something changes it.
    input = vec2(0.0f);
  }
  // Handled after the sideways keys, so a down press overrides them in its own frame.
  if (pressed(keys->keyMoveDown, Key::DownArrow)) input = vec2(0.0f, -1.0f);
  if (released(keys->keyMoveDown, Key::DownArrow)) input = vec2(0.0f);
  if (pressed(keys->keyJump, Key::UpArrow)) Jump();
  if (released(keys->keyJump, Key::UpArrow)) JumpOff();
  if (in.WasPressed(keys->keyNormalBullet)) isHoldNormalBullet = true;
  if (in.WasReleased(keys->keyNormalBullet)) isHoldNormalBullet = false;
}

// HandleAnimation writes just the flag chosen here, so a damaging dodge and a plain one can have
// different animations.
const char* Player::DoggeParameter() const {
  return doggeCanMakeDamage ? "isDoggingSkill" : "isDogging";
}

void Player::HandleAnimation() {
  Animator* a = anim.get();
  if (!a) return;
  Controller2D* c = controller.get();
  a->SetFloat("speed", std::fabs(velocity.x));
  a->SetFloat("height_speed", velocity.y);
  a->SetBool("isGrounded", c && c->collisions.below);
  a->SetBool("isWall", wallSliding);
  a->SetBool(DoggeParameter(), isDogging_);
}

void Player::ResetAnimation() {
  Animator* a = anim.get();
  if (!a) return;
  // Feeds in the values of a hero standing still on the ground before firing the trigger, so the
  // animator does not go straight from the reset into a fall or a slide.
  a->SetFloat("speed", 0.0f);
  a->SetFloat("height_speed", 0.0f);
  a->SetBool("isGrounded", true);
  a->SetBool("isWall", false);
  a->SetTrigger("reset");
}

// ------------------------------------------------------------------ late frame update

void Player::OnLateFrame() {
  if (isFrozen_) return;
  Controller2D* c = controller.get();
  if (!c) return;
  const float dt = Time::deltaTime();

  // A false result means that the dodge ended in this step; the rest is skipped and the hero does
  // not move until the next frame.
  if (isDogging_ && !DoggeStep(dt)) return;

  if (!isDead) CheckWall();
  // Wall sliding is vertical only, so the sideways speed worked out in OnFrame is dropped.
  if (wallSliding && !isDogging_) velocity.x = 0.0f;

  IPlayerCamera* cam = Camera();
  if (cam) {
    vec2 lo = cam->LimitMin(), hi = cam->LimitMax();
    // Only speed that leads further out is cut, so a hero past a limit can still walk back in.
    if (c->raycastOrigins.bottomLeft.x < lo.x && velocity.x < 0.0f) velocity.x = 0.0f;
    if (c->raycastOrigins.bottomRight.x > hi.x && velocity.x > 0.0f) velocity.x = 0.0f;
  }
  if (forceStannding) velocity.x = 0.0f;
  // Falling below the bottom limit ends the game whatever health is left.
  if (cam && c->raycastOrigins.bottomLeft.y < cam->LimitMin().y) {
    if (GameManager* gm = GameManager::Instance.get()) gm->GameOver(false);
    // A dead hero that has fallen out of the level rests there instead of falling for ever.
    if (isDead) {
      velocity = vec3(0.0f);
      return;
    }
  }

  // Move takes a distance, hence the dt. During a dodge its direction stands in for the input, so
  // keys pressed meanwhile do not reach the controller.
  c->Move(velocity * dt, isDogging_ ? doggeDirection : input, false);

  // Follows after the move, so the camera works from this frame's position; a dead hero is no
  // longer followed.
  if (!isDead)
    if (IPlayerCamera* follow = Camera()) follow->DoFollowPlayer();

  // Without this, gravity would keep adding speed while the hero stands, and it would drop off the
  // next edge at that speed.
  if (c->collisions.above || c->collisions.below) velocity.y = 0.0f;
  if (c->collisions.below) {
    timeToWallUnstick = 0.0f;
    // Jump fills the counter when it leaves the ground, so a hero that walks off an edge has no
    // air jump.
    numberOfJumpLeft = 0;
    allowGrapNextWall = false;
    allowCheckWall = true;
    firstContactWall = true;
    CheckBelow();
    // The fall time has to be tested before it is cleared below; a fall of at least
    // fd_TimeToActive seconds makes the landing a heavy one.
    if (fd_timeCounter >= fd_TimeToActive) DoIdleAndShake();
    fd_timeCounter = 0.0f;
  } else if (fb_useFallingDown) {
    // Only an unbroken fall is counted: rising, sliding on a wall or dodging starts the time again
    // from zero.
    if (velocity.y < 0.0f && !wallSliding && !isDogging_)
      fd_timeCounter += dt;
    else
      fd_timeCounter = 0.0f;
  }

  // Must run before lastPosX is updated, because the test covers the stretch between the two
  // positions.
  if (isDogging_ && doggeCanMakeDamage) DoggeHitTest();
  lastPosX = transform().position().x;
}

void Player::CheckWall() {
  // Sliding is decided anew on each call. What carries over is timeToWallUnstick, the time the
  // hero still clings without input, and the flags allowCheckWall and firstContactWall, which keep
  // a hero that has just left a wall from catching it again at once.
  wallSliding = false;
  if (isDogging_) return;
  Controller2D* c = controller.get();
  if (!c) return;
  CollisionInfo& col = c->collisions;
  // Objects marked INotAWall are never slid on, even on the wall layer.
  if (Collider* hit = col.ClosestHit.collider.get(); hit && hit->object().Get<INotAWall>()) return;
  if (!allowCheckWall) return;

  const float dt = Time::deltaTime();
  // -1 for a wall on the left, 1 on the right, 0 for none; jumps off the wall use its opposite.
  wallDirX = col.left ? -1 : (col.right ? 1 : 0);
  bool probe = false;
  if (wallDirX == 0) {
    StopWallSlideSound();
  } else {
    bool facing = (col.left && !isFacingRight) || (col.right && isFacingRight);
    bool pushing = input.x == static_cast<float>(wallDirX) || allowGrapNextWall;
    // Starting a slide needs a falling hero off the ground, facing the wall and pushing into it,
    // or allowed to grab it without pushing. Once clinging, the running time alone is enough to
    // keep probing.
    probe = timeToWallUnstick > 0.0f ||
            (allowSlideWall && facing && pushing && !col.below && velocity.y < 0.0f && firstContactWall);
    if (!probe) StopWallSlideSound();
  }

  if (probe) {
    vec2 dir(static_cast<float>(wallDirX), 0.0f);
    auto origin = [&](const Ref<SceneObject>& p) {
      return p ? vec2(p->transform().position()) : vec2(transform().position());
    };
    // Both the upper and the lower ray must find the wall within 0.5, so the slide ends when the
    // hero passes the wall's top or bottom edge.
    bool up = static_cast<bool>(RayIgnoring(object(), origin(checkWallUp), dir, 0.5f, wallLayer));
    bool down = static_cast<bool>(RayIgnoring(object(), origin(checkWallDown), dir, 0.5f, wallLayer));
    if (!up || !down) {
      wallSliding = false;
      allowCheckWall = true;
      firstContactWall = true;
      timeToWallUnstick = 0.0f;
    } else {
      wallSliding = true;
      firstContactWall = false;
      if (AudioSource* s = soundFx.get(); s && s->clip && !s->isPlaying()) s->Play();
      // The first frame of contact only starts the cling time; the speed limits below apply from
      // the next one.
      if (timeToWallUnstick <= 0.0f) {
        timeToWallUnstick = wallStickTime;
      } else {
        velocityXSmoothing = 0.0f;
        float limit;
        // Holding toward the wall or away from it renews the cling time, each with its own slide
        // speed. With no sideways input the time runs down: a wallStickTime of 0.25 lets go after
        // a quarter of a second.
        if (input.x == static_cast<float>(wallDirX)) {
          timeToWallUnstick = wallStickTime;
          limit = wallSlideSpeedHold;
        } else if (input.x == 0.0f) {
          timeToWallUnstick -= dt;
          if (timeToWallUnstick <= 0.0f) {
            // Has to be cleared before Flip, which does nothing while the hero is sliding.
            wallSliding = false;
            CallLater("AllowCheckWall", 0.2f);
            Flip();
          }
          limit = wallSlideSpeedNoHold;
        } else {
          timeToWallUnstick = wallStickTime;
          limit = wallSlideSpeedLookOtherSide;
        }
        // Limits downward speed only: with a limit of 3, a speed of -8 becomes -3 and one of -2
        // stays.
        if (velocity.y < -limit) velocity.y = -limit;
      }
    }
  }

  // No wall on the side the controller faces: the slide ends and the next wall counts as a first
  // contact.
  if ((!col.left && col.faceDir == -1) || (!col.right && col.faceDir == 1)) {
    wallSliding = false;
    allowCheckWall = true;
    firstContactWall = true;
  }
}

void Player::CheckBelow() {
  Controller2D* c = controller.get();
  if (!c) return;
  Collider* hit = c->collisions.ClosestHit.collider.get();
  if (!hit) return;
  // Called from the late step for as long as the hero is on the ground, so listeners hear of it
  // repeatedly and not just on landing.
  for (IStandOnEvent* e : hit->object().GetAll<IStandOnEvent>()) e->StandOnEvent(&object());
}

void Player::CheckBlock() {
  Controller2D* c = controller.get();
  BoxCollider* box = c ? c->boxcollider.get() : nullptr;
  int layer = LayerNamed("Platform");
  if (!box || layer < 0) return;
  Bounds b = box->bounds();
  // Rays go up from the middle and both corners of the collider's top edge, so a block met by a
  // corner alone is found too.
  const vec2 origins[3] = {{b.center().x, b.max.y}, {b.min.x, b.max.y}, {b.max.x, b.max.y}};
  for (vec2 o : origins) {
    RaycastHit hit = RayIgnoring(object(), o, vec2(0.0f, 1.0f), 0.5f, LayerMask::Of(layer));
    if (!hit) continue;
    for (IBoxHit* block : hit.collider->object().GetAll<IBoxHit>()) block->BoxHit();
  }
}

void Player::DoIdleAndShake() {
  if (Animator* a = anim.get()) a->SetTrigger("sitDown");
  SoundManager::PlaySfx(fb_sound);
  ScreenShake::Shake(_eqTime, _eqSpeed, _eqSize);
  // Holds the hero in place for the sit-down animation; Jump and Flip are refused meanwhile.
  ForceStanding(fd_timeIdle);
}

// ------------------------------------------------------------------ movement operations

void Player::MoveLeft() {
  if (!isPlaying_) return;
  input = vec2(-1.0f, 0.0f);
  if (isFacingRight) Flip();
}

void Player::MoveRight() {
  if (!isPlaying_) return;
  input = vec2(1.0f, 0.0f);
  if (!isFacingRight) Flip();
}

void Player::StopMove() {
  // Clears the input only; the speed then eases to zero through the smoothing in OnFrame.
  input = vec2(0.0f);
}

void Player::FallDown() {
  // The downward input is handed to the controller's Move in the late step, and while it lasts
  // Dogge refuses to start.
  input = vec2(0.0f, -1.0f);
}

void Player::Jump() {
  if (!isPlaying_ || forceStannding) return;
  Controller2D* c = controller.get();
  if (wallSliding) {
    // The wall check goes off so that the hero is not caught again by the wall it is leaving; the
    // delayed AllowCheckWall turns it back on. Clearing wallSliding first also lets Flip work
    // below, and the zeroed counter means that no air jump follows a wall jump.
    allowCheckWall = false;
    wallSliding = false;
    numberOfJumpLeft = 0;
    timeToWallUnstick = 0.0f;
    // With the wall on the right (wallDirX 1) and a wallJumpClimb of (5, 12), the velocity becomes
    // (-5, 12).
    const float away = -static_cast<float>(wallDirX);
    if (input.x == static_cast<float>(wallDirX) && wallSlideJumpUp) {
      velocity = vec3(away * wallJumpClimb.x, wallJumpClimb.y, 0.0f);
      CallLater("AllowCheckWall", 0.35f);
    } else if (input.x == 0.0f) {
      velocity = vec3(away * wallJumpOff.x, wallJumpOff.y, 0.0f);
      Flip();
      CallLater("AllowCheckWall", 0.1f);
    } else {
      // Reached with input away from the wall, or toward it when wallSlideJumpUp is off. The hero
      // may grab the next wall without pushing, and the wall check returns soonest here so that a
      // close wall is not missed.
      velocity = vec3(away * wallLeap.x, wallLeap.y, 0.0f);
      Flip();
      allowGrapNextWall = true;
      CallLater("AllowCheckWall", 0.05f);
    }
    SoundManager::PlaySfx(jumpSound, jumpSoundVolume);
    return;
  }
  if (c && c->collisions.below) {
    velocity.y = maxJumpVelocity;
    PlaceEffect(JumpEffect, transform().position());
    SoundManager::PlaySfx(jumpSound, jumpSoundVolume);
    // The ground jump counts as one of these: with numberOfJumpMax 2, the next press lowers the
    // counter to 1 and jumps, and the one after lowers it to 0 and is refused.
    numberOfJumpLeft = numberOfJumpMax;
    return;
  }
  numberOfJumpLeft -= 1;
  if (numberOfJumpLeft < 1) return;
  if (Animator* a = anim.get()) a->SetTrigger("doubleJump");
  velocity.y = minJumpVelocity;
  PlaceEffect(JumpEffect, transform().position());
  SoundManager::PlaySfx(jumpSound, jumpSoundVolume);
}

void Player::JumpOff() {
  // Letting go early shortens the jump: with a minimum speed of 10, a rise at 16 is cut to 10,
  // while one at 8 or a fall is left alone.
  if (velocity.y > minJumpVelocity) velocity.y = minJumpVelocity;
}

void Player::Flip() {
  // While sliding, the facing must stay toward the wall, because CheckWall depends on it; callers
  // that leave the wall clear wallSliding first.
  if (wallSliding || forceStannding) return;
  vec3 s = transform().localScale();
  s.x = -s.x;
  transform().SetLocalScale(s);
  isFacingRight = s.x > 0.0f;
}

void Player::AllowCheckWall() {
  allowCheckWall = true;
  firstContactWall = true;
}

void Player::ForceStanding(float delay) {
  // A newer call replaces the running one, so the older routine cannot release the hero before the
  // new delay is over.
  if (ForceStandingCoDo) StopRoutine(ForceStandingCoDo);
  ForceStandingCoDo = StartRoutine(ForceStandingCo(delay));
}

Routine Player::ForceStandingCo(float delay) {
  input.x = 0.0f;
  velocity.x = 0.0f;
  // The flag makes the late step zero the sideways speed on each frame, so held keys cannot move
  // the hero during the wait.
  forceStannding = true;
  co_await WaitSeconds(delay);
  forceStannding = false;
}

void Player::SetForce(vec2 force, bool springPush) {
  if (springPush) {
    // A spring works even while blinking or in god mode. It refills the air jumps and forgets the
    // fall so far, so that the earlier drop does not count toward a heavy landing.
    fd_timeCounter = 0.0f;
    numberOfJumpLeft = numberOfJumpMax;
    velocity = vec3(force, 0.0f);
    return;
  }
  // Other pushes are ignored while the hero is blinking or in god mode.
  if (!isBlinking && !GodMode) velocity = vec3(force, 0.0f);
}

void Player::AddForce(vec2 force) {
  velocity += vec3(force, 0.0f);
}

void Player::PausePlayer(bool pause) {
  input = vec2(0.0f);
  // Only control stops: gravity and movement go on, while damage and trigger contacts are ignored
  // until play resumes.
  isPlaying_ = !pause;
}

void Player::Frozen(bool is_enable) {
  input = vec2(0.0f);
  // Speed is dropped both on freezing and on release, so the hero starts again from rest.
  velocity = vec3(0.0f);
  isFrozen_ = is_enable;
  if (Animator* a = anim.get()) a->SetEnabled(!is_enable);
}

void Player::SpeedBoost(float Xspeed, float time, bool allowEffect) {
  XXspeed = Xspeed;
  XXtime = time;
  StartRoutine(SpeedBoostCo(allowEffect));
}

Routine Player::SpeedBoostCo(bool allowEffect) {
  // The routine takes its factor and time from the fields that SpeedBoost fills just before
  // starting it.
  mulSpeedc = XXspeed;
  SetTrail(allowEffect);
  co_await WaitSeconds(XXtime);
  mulSpeedc = 1.0f;
  SetTrail(false);
}

void Player::Teleport(SceneObject* newPos, float timer) {
  StartRoutine(TeleportCo(Ref<SceneObject>(newPos), timer));
}

Routine Player::TeleportCo(Ref<SceneObject> newPos, float timer) {
  StopMove();
  // With play off, damage and triggers are ignored and jumps refused for the whole teleport,
  // including the final wait.
  isPlaying_ = false;
  const Color remembered = SpriteColor();
  float alpha = 1.0f;
  while (true) {
    // At 3 a second the fade takes about a third of a second, and the same again on the way back.
    alpha -= 3.0f * Time::deltaTime();
    SetSpriteColor(remembered.WithAlpha(math::Clamp01(alpha)));
    if (alpha <= 0.0f) break;
    co_await NextFrame();
  }
  // If the destination has gone during the fade, the hero reappears where it stood.
  if (SceneObject* to = newPos.get()) transform().SetPosition(to->transform().position());
  // The hero shows again at once where it arrived and stands there for the wait: a hero that
  // stayed invisible after the jump looked lost. Play resumes as late as before.
  alpha = 0.0f;
  while (true) {
    alpha += 3.0f * Time::deltaTime();
    SetSpriteColor(remembered.WithAlpha(math::Clamp01(alpha)));
    if (alpha >= 1.0f) break;
    co_await NextFrame();
  }
  SetSpriteColor(Color::White());
  co_await WaitSeconds(timer);
  isPlaying_ = true;
}

// ------------------------------------------------------------------ dodge

bool Player::CanAct() const {
  if (!isPlaying_ || isDead || isFrozen_) return false;
  GameManager* gm = GameManager::Instance.get();
  // Without a game manager there is no level state to forbid it, so the hero may act.
  return !gm || gm->State == GameState::Playing;
}

void Player::Dogge(bool /*isDoublePress*/) {
  if (isDogging_ || !CanAct()) return;
  // On a wall, a dodge needs input that points away from it.
  if (wallSliding && (input.x == 0.0f || input.x == static_cast<float>(wallDirX))) return;
  if (input.y == -1.0f) return;
  doggeDirection = input.x != 0.0f ? vec2(input.x, 0.0f) : vec2(isFacingRight ? 1.0f : -1.0f, 0.0f);
  // Starting takes at least 5 in the power bar; nothing is taken here, as DoggeStep drains it
  // while the dodge runs.
  if (doggePowerBar < 5.0f) return;
  if (Controller2D* c = controller.get())
    if ((doggeDirection.x > 0.0f && c->collisions.right) || (doggeDirection.x < 0.0f && c->collisions.left))
      StopDogge();

  SoundManager::PlaySfx(soundDogge);
  isDogging_ = true;
  // A dodge that ends at a wall can turn into a slide without the player pushing toward it.
  allowGrapNextWall = true;
  if (wallSliding) {
    // The same short release as in a wall jump: otherwise the wall being left could catch the hero
    // again.
    allowCheckWall = false;
    wallSliding = false;
    timeToWallUnstick = 0.0f;
    CallLater("AllowCheckWall", 0.1f);
  }
  if (int hiding = LayerNamed("HidingZone"); hiding >= 0 && object().layer() == hiding)
    if (int player = LayerNamed("Player"); player >= 0) object().SetLayer(player);
  if (useDoggeGhostFX) SetTrail(true);
  // The longest the dodge can last; DoggeStep ends it sooner on a wall or an empty power bar.
  CallLater("StopDogge", timeDogge);
}

void Player::EndDogge() {
  // A pending StopDogge would otherwise fire later and cut short a newer dodge.
  CancelCalls("StopDogge");
  if (isDogging_) StopDogge();
  velocity = vec3(0.0f);
  // Restored by hand because RespawnAt starts a blink right afterwards, and OnFrame does not touch
  // the layer during one.
  if (int l = LayerNamed("Player"); l >= 0) object().SetLayer(l);
}

void Player::StopDogge() {
  isDogging_ = false;
  // Any vertical speed is dropped, so the hero starts falling from rest; with numberOfJumpMax 2
  // the refill below allows one air jump after the dodge.
  velocity.y = 0.0f;
  SetTrail(false);
  numberOfJumpLeft = numberOfJumpMax;
}

bool Player::DoggeStep(float dt) {
  // Returns false once the dodge is over. The controller is used unchecked below, which relies on
  // OnLateFrame having tested it.
  if (doggePowerBar <= 0.0f) {
    StopDogge();
    return false;
  }
  Controller2D* c = controller.get();
  if ((doggeDirection.x == 1.0f && c->collisions.right) ||
      (doggeDirection.x == -1.0f && c->collisions.left)) {
    EndDoggeAgainstWall();
    return false;
  }
  // Overwrites the gravity added in OnFrame, so the dodge runs level at constant speed.
  velocity.y = 0.0f;
  velocity.x = speedDogge * doggeDirection.x;
  // doggeConsume is an amount per second: 20 over a dodge of 0.2 seconds uses 4.
  if (!unlimitedDogge) doggePowerBar -= doggeConsume * dt;
  return true;
}

void Player::EndDoggeAgainstWall() {
  Controller2D* c = controller.get();
  BoxCollider* box = c ? c->boxcollider.get() : nullptr;
  GameManager* gm = GameManager::Instance.get();
  if (box && gm) {
    Bounds b = box->bounds();
    vec3 pos = transform().position();
    // The ray runs at the height of the body: the feet sit on the floor's edge.
    vec2 origin(pos.x, b.center().y);
    RaycastHit hit = RayIgnoring(object(), origin, doggeDirection, 10.0f, gm->groundLayer);
    // The collider edge that leads the dodge. With the hero at x 10, this edge at 10.4 and a
    // touching wall at 10.45, the hero moves to 10.05.
    float side = doggeDirection.x > 0.0f ? b.max.x : b.min.x;
    // Only a wall the hero really touches snaps it flush; a hit further on (a gap at the height
    // of the ray, a wall beyond an opening) leaves the hero where it stopped.
    if (hit && std::fabs(hit.point.x - side) <= kWallContactDistance)
      transform().SetPosition(vec3(hit.point.x + (pos.x - side), pos.y, pos.z));
  }
  isDogging_ = false;
  velocity = vec3(0.0f);
  SetTrail(false);
  numberOfJumpLeft = numberOfJumpMax;
}

void Player::DoggeHitTest() {
  float moved = transform().position().x - lastPosX;
  if (moved == 0.0f) return;
  vec3 centre = BodyCenter();
  // The box spans the stretch covered in this frame: a move from x 4 to 5 gives a width of 1
  // centred half a unit behind the body's centre. A quick dodge therefore does not jump over a
  // thin target.
  vec2 boxCentre(centre.x - moved * 0.5f, centre.y);
  vec2 size(std::fabs(moved), checkDoggeTargetHeight);
  Physics::OverlapBoxAll(boxCentre, size, 0.0f, doggeTargetLayer, overlaps_);
  std::vector<Ref<SceneObject>> done;
  // Targets are collected first and hurt afterwards, through references, because hurting one may
  // destroy another.
  std::vector<std::pair<Ref<Component>, vec3>> targets;
  for (Collider* col : overlaps_) {
    if (IsOwn(col, object())) continue;
    SceneObject& target = col->object();
    if (std::any_of(done.begin(), done.end(), [&](const Ref<SceneObject>& r) { return r.get() == &target; }))
      continue;  // one hit per object and frame, however many colliders it has
    done.emplace_back(&target);
    auto* dmg = target.Get<ICanTakeDamage>();
    if (!dmg) continue;
    targets.emplace_back(Ref<Component>(dynamic_cast<Component*>(dmg)), vec3(col->bounds().center(), 0.0f));
  }
  for (auto& [ref, point] : targets) {
    auto* dmg = dynamic_cast<ICanTakeDamage*>(ref.get());
    if (!dmg) continue;  // gone meanwhile
    dmg->TakeDamage(doggeDamage, vec2(0.0f), &object(), point);
    if (playEarthQuakeOnHitDogge) ScreenShake::Shake(_eqTime, _eqSpeed, _eqSize);
  }
}

// ------------------------------------------------------------------ health

void Player::TakeDamage(int32_t damage, vec2 /*force*/, SceneObject* instigator, vec3 hitPoint) {
  // Blinking after a hit is the hero's spell of invulnerability, and an over-object dodge passes
  // through attacks.
  if (!isPlaying_ || (isDogging_ && doggeType == DoggeType::OverObject) || isBlinking) return;

  if (GodMode) {
    // In god mode the hero loses no health; an attacker on the enemy layer is hurt instead. One
    // timer serves all attackers, so after a counter-hit the next waits more than godDamageRate
    // seconds, whoever attacks.
    if (!instigator) return;
    int enemies = LayerNamed("Enemies");
    if (enemies < 0) enemies = LayerNamed("Enemy");  // the project names the layer in the singular
    double now = Time::time();
    if (enemies >= 0 && instigator->layer() == enemies &&
        now > static_cast<double>(lastGodDamage) + static_cast<double>(godDamageRate)) {
      lastGodDamage = static_cast<float>(now);
      if (auto* target = instigator->Get<ICanTakeDamage>(); target && target != this)
        target->TakeDamage(godmodeDamage, vec2(0.0f), &object(), vec3(0.0f));
    }
    return;
  }

  SoundManager::PlaySfx(hurtSound, hurtSoundVolume);
  if (HurtEffect) {
    vec3 at = hitPoint;
    // A zero hit point means that the attacker gave none, as with a sword swing, so the effect
    // goes to the attacker's position.
    if (hitPoint == vec3(0.0f) && instigator) at = instigator->transform().position();
    PlaceEffect(HurtEffect, at);
  }
  // Where the hero stands is read before the game over may move it to the checkpoint.
  const float heroX = transform().position().x;
  const float fromX = instigator ? instigator->transform().position().x : 0.0f;
  // Held as a reference because the game over below may remove the attacker.
  Ref<SceneObject> by(instigator);

  // Negated in 64 bits, since the negative of INT_MIN does not fit in an int.
  health_ = SaturatingAdd(health_, -static_cast<int64_t>(damage));
  if (health_ > 0) {
    if (Animator* a = anim.get()) a->SetTrigger("hurt");
    StartBlinking(rateGetDmg);
  } else if (GameManager* gm = GameManager::Instance.get()) {
    gm->GameOver(false);
  }

  if (by && !isBlinking && !GodMode)
    velocity = vec3(fromX > heroX ? -knockbackForce : knockbackForce, 0.0f, 0.0f);
}

void Player::StartBlinking(float time) {
  // The handle is kept so that RespawnAt can stop a blink left from the previous life.
  blinkRoutine_ = StartRoutine(BlinkingCo(time));
}

Routine Player::BlinkSpritesCo(float time) {
  // Shared by the hurt blink and god mode; it changes only the colour and ends on white, even when
  // the time is too short for one pair.
  int n = BlinkCount(time);
  for (int i = 0; i < n; ++i) {
    SetSpriteColor(godBlinkColor);
    co_await WaitSeconds(0.1f);
    SetSpriteColor(Color::White());
    co_await WaitSeconds(0.1f);
  }
  SetSpriteColor(Color::White());
}

Routine Player::BlinkingCo(float time) {
  isBlinking = true;
  co_await BlinkSpritesCo(time);
  isBlinking = false;
}

void Player::Kill() {
  // Makes a second call harmless: the death sound, the trigger and the upward hop happen once per
  // life.
  if (!isPlaying_) return;
  isPlaying_ = false;
  forceStannding = false;
  wallSliding = false;
  forceRunning = false;
  isDead = true;
  // Routines stopped here do not reach their closing lines, so this method resets by hand what
  // they would have restored, such as forceStannding, the sprite's colour, god mode, the speed
  // factor and the trail.
  StopAllRoutines();
  input = vec2(0.0f);
  SoundManager::PlaySfx(deadSound, deadSoundVolume);
  StopWallSlideSound();
  if (Animator* a = anim.get()) a->SetTrigger("dead");
  // Tests GodMode, so it must come before the flag is cleared below.
  if (!isBlinking && !GodMode) velocity = vec3(0.0f, 7.0f, 0.0f);
  health_ = 0;
  SetSpriteColor(Color::White());
  allowCheckWall = firstContactWall = true;
  SetGodVolume(0.0f);
  GodMode = false;
  mulSpeedc = 1.0f;
  SetTrail(false);
}

void Player::RespawnAt(vec2 pos) {
  // The blink and god mode of the life before end here: an old blink must not cut the respawn's
  // invulnerability short, and an old god-mode routine must not end a later god mode.
  if (blinkRoutine_) StopRoutine(blinkRoutine_);
  if (godRoutine_) StopRoutine(godRoutine_);
  // A dodge running at the death ends here: the hero comes back on its own layer, not dashing.
  EndDogge();

  vec3 at(pos.x, pos.y, 0.0f);
  // EndDogge has also zeroed the velocity, so the hero arrives at rest and not with the speed of
  // its death.
  transform().SetPosition(at);
  if (SceneObject* fx = respawnFX.get()) Clone(*fx, at, fx->transform().rotation());

  isPlaying_ = true;
  isDead = false;
  // Forgets the fall that may have killed the hero; otherwise touching down here could count as a
  // heavy landing.
  fd_timeCounter = 0.0f;
  health_ = MaxHealth();

  SoundManager::PlaySfx(respawnSound, 0.8f);
  SetGodVolume(0.0f);
  GodMode = false;
  mulSpeedc = 1.0f;
  SetTrail(false);

  ResetAnimation();
  if (Controller2D* c = controller.get()) c->HandlePhysic = true;
  // Started last, this gives the hero a moment in which TakeDamage returns at once.
  StartBlinking(1.5f);
}

void Player::GiveHealth(int hearthToGive, SceneObject* /*instigator*/) {
  // With a maximum of 100, 90 health and a gift of 20 end at 100.
  health_ = std::min(SaturatingAdd(health_, hearthToGive), MaxHealth());
}

void Player::InitGodmode() {
  // A second call while god mode runs is ignored and does not lengthen it.
  if (GodMode) return;
  godRoutine_ = StartRoutine(GodmodeCo());
}

Routine Player::GodmodeCo() {
  GodMode = true;
  SetGodVolume(1.0f);
  // The blinking kind uses BlinkSpritesCo, which leaves isBlinking alone; were that flag set,
  // TakeDamage would return before its god-mode branch and attackers would not be hurt.
  if (godEffectType == GodType::FX)
    co_await WaitSeconds(godTimer);
  else
    co_await BlinkSpritesCo(godTimer);
  SetGodVolume(0.0f);
  GodMode = false;
}

void Player::SetTripleDarts() {
  if (RangeAttack* darts = object().GetInChildren<RangeAttack>(true)) darts->normalSpeadBullet = 3;
}

void Player::GameFinish() {
  input = vec2(0.0f);
  // Play stops without touching the velocity, so a hero that finishes in mid-air still comes down.
  isPlaying_ = false;
  if (Animator* a = anim.get()) a->SetTrigger("finish");
}

// ------------------------------------------------------------------ contacts

void Player::OnTriggerEnter(Collider& other) {
  if (!isPlaying_ || !other.isTrigger()) return;
  // A callback may destroy the object it belongs to, so it is held by a reference and tested after
  // each call, before anything more is read from it.
  Ref<SceneObject> obj(&other.object());
  for (ITriggerEvent* e : obj->GetAll<ITriggerEvent>()) {
    e->OnContactPlayer();
    if (!obj) return;
  }
  for (IHeroPickup* p : obj->GetAll<IHeroPickup>())
    if (!p->CollectWhileStaying()) {
      p->Collect();
      if (!obj) return;
    }
  if (obj->CompareTag("Checkpoint")) {
    vec2 from(obj->transform().position());
    vec2 point = from;
    if (GameManager* gm = GameManager::Instance.get()) {
      // The respawn point is dropped to the ground up to 100 units below the checkpoint; with no
      // ground found, the checkpoint's own position is used.
      RaycastHit hit = RayIgnoring(object(), from, vec2(0.0f, -1.0f), 100.0f, gm->groundLayer);
      if (hit) point = hit.point;
      gm->currentCheckpoint = point;
    }
  }
  if (obj && obj->CompareTag("DeadZone"))
    if (GameManager* gm = GameManager::Instance.get()) gm->GameOver(false);
}

void Player::OnTriggerStay(Collider& other) {
  if (!isPlaying_ || !other.isTrigger()) return;
  Ref<SceneObject> obj(&other.object());
  for (IHeroPickup* p : obj->GetAll<IHeroPickup>()) {
    if (!obj) return;
    // Contact is reported repeatedly while it lasts, so pickups meant for OnTriggerEnter are left
    // out here.
    if (p->CollectWhileStaying()) p->Collect();
  }
}

// ------------------------------------------------------------------ level moments

void Player::IPlay() {
  isPlaying_ = true;
  LevelMapType* level = LevelMapType::Instance.get();
  // Set on each start of play; with no LevelMapType in the scene the hero is steered by input.
  forceRunning = level && level->controllerType == CONTROLLER::RUNNER;
}

void Player::ISuccess() {
  // A forced run ignores the input, so clearing the input alone would not stop the hero after the
  // win.
  forceRunning = false;
}

void Player::IGameOver() {
  Kill();
}

// ------------------------------------------------------------------ helpers

void Player::SetTrail(bool on) {
  if (AfterimageTrail* t = ghost_.get()) t->SetOn(on);
}

void Player::SetSpriteColor(const Color& c) {
  if (SpriteRenderer* s = imageCharacterSprite.get()) s->color = c;
}

Color Player::SpriteColor() const {
  SpriteRenderer* s = imageCharacterSprite.get();
  return s ? s->color : Color::White();
}

void Player::PlaceEffect(const Ref<SceneObject>& effect, vec3 at) {
  if (!effect) return;
  SpawnSystemHelper* pool = SpawnSystemHelper::Instance.get();
  if (!pool) return;
  // The copy comes from the pool already switched on and is then moved into place; without a
  // template or a pool no effect is shown.
  if (SceneObject* copy = pool->GetNextObject(effect, true)) copy->transform().SetPosition(at);
}

void Player::StopWallSlideSound() {
  if (AudioSource* s = soundFx.get(); s && s->isPlaying()) s->Stop();
}

void Player::SetGodVolume(float v) {
  if (AudioSource* s = godAudioSource.get()) s->volume = v;
}

}  // namespace game
