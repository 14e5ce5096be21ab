/*
 * Joins the AudioSystem's listener list on enable and leaves it on disable, if the system can be
 * found.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/EngineContext.h"

namespace strike {

void AudioListener::OnEnable() {
    engine().GetSystem<AudioSystem>().AddListener(this);
}

void AudioListener::OnDisable() {
    if (AudioSystem* audio = engine().FindSystem<AudioSystem>()) audio->RemoveListener(this);
}

}  // namespace strike
