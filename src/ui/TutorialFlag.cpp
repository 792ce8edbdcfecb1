/*
 * Reacts to the hero's body alone: the picture opens if a tutorial exists, and the box is switched
 * off even when none does.
 */
#include "ui/TutorialFlag.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "player/HeroLookup.h"
#include "ui/Tutorial.h"

namespace game {

void TutorialFlag::OnTriggerEnter(engine::Collider& other) {
  if (!HeroBodyOf(other)) return;
  if (Tutorial* tut = Tutorial::Instance.get()) tut->Open(tutorialSprite, tutorialText);
  // Each flag teaches once.
  if (auto* box = Get<engine::BoxCollider>()) box->SetEnabled(false);
}

}  // namespace game
