/*
 * Signs the component up with Audio while enabled, handing over its position at once instead of
 * waiting for Render.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/Audio.h"
#include "engine/core/SceneObject.h"

namespace engine {

void AudioListener::OnEnable() {
  Audio::Get().AddListener(this);
  Audio::Get().SetListenerPosition(transform().position());
}

void AudioListener::OnDisable() {
  Audio::Get().RemoveListener(this);
}

}  // namespace engine
