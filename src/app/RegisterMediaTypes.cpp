// Sound, animation and input types by the names data uses, and the loaders of their assets.
#include "app/Registration.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeInfo.h"
#include "engine/data/AssetLoaders.h"
#include "engine/input/GamepadButton.h"
#include "engine/input/Key.h"

// Names and loaders are set up before the components, so an AudioSource or Animator is not
// available by name until the clips and controllers it may refer to can be loaded.
void RegisterMediaTypes() {
  using namespace engine;
  RegisterKeyNames();
  RegisterGamepadButtonNames();
  EnumNames<ParameterType>::Set({"Bool", "Int", "Float", "Trigger"});

  // Clips and animator controllers are assets rather than components: they get a loader that turns
  // a path into an object, not an entry in Types.
  AssetLoaders::Register<AudioClip>([](const std::string& p) { return AudioClip::Load(p); });
  AssetLoaders::Register<AnimatorController>(
      [](const std::string& p) { return AnimatorController::Load(p); });

  Types::Register<AudioSource>("AudioSource");
  Types::Register<AudioListener>("AudioListener");
  Types::Register<Animator>("Animator");
}
