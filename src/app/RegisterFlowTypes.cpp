/*
 * Binds the text names found in data to C++ enums and component types for the game's flow, sound,
 * remote settings and analytics. Enum names are set first, then each class is registered under a
 * string. It only fills the engine's registries, so it must run before any data that uses these
 * names is read.
 */
#include "app/Registration.h"
#include "core/AnalyticsEvents.h"
#include "core/ChangeGameMusic.h"
#include "core/CharacterHolder.h"
#include "core/GameManager.h"
#include "core/ITEM_TYPE.h"
#include "core/LevelManager.h"
#include "core/LevelMapType.h"
#include "core/PlaySoundWhenObjMovingHelper.h"
#include "core/PlaySoundWhenPlayerInRange.h"
#include "core/RemoteConfigManager.h"
#include "core/Sound3DObject.h"
#include "core/SoundManager.h"
#include "core/WorldMusic.h"
#include "engine/core/TypeInfo.h"

void RegisterFlowTypes() {
  // The names come without values, so their position pairs them with the enumerators: reordering
  // or inserting one in LEVELTYPE means doing the same here.
  engine::EnumNames<game::LEVELTYPE>::Set({"Normal", "BossFight"});
  engine::EnumNames<game::CONTROLLER>::Set({"PLATFORM", "RUNNER"});
  // Seven names in enumerator order; "watchVideo" stands fifth, so it belongs to the fifth
  // enumerator.
  engine::EnumNames<game::ITEM_TYPE>::Set(
      {"buyDart", "iap1", "iap2", "iap3", "watchVideo", "buyLive", "specialOffer"});
  engine::Types::Register<game::GameManager>("GameManager");
  engine::Types::Register<game::LevelManager>("LevelManager");
  engine::Types::Register<game::CharacterHolder>("CharacterHolder");
  engine::Types::Register<game::LevelMapType>("LevelMapType");
  engine::Types::Register<game::SoundManager>("SoundManager");
  engine::Types::Register<game::ChangeGameMusic>("ChangeGameMusic");
  engine::Types::Register<game::WorldMusic>("WorldMusic");
  engine::Types::Register<game::Sound3DObject>("Sound3DObject");
  engine::Types::Register<game::PlaySoundWhenObjMovingHelper>("PlaySoundWhenObjMovingHelper");
  engine::Types::Register<game::PlaySoundWhenPlayerInRange>("PlaySoundWhenPlayerInRange");
  engine::Types::Register<game::RemoteConfigManager>("RemoteConfigManager");
  engine::Types::Register<game::AnalyticsEvents>("AnalyticsEvents");
}
