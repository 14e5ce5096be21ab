/*
 * Asking TypeRegistry::Of for a type is how each audio component gets registered.
 */
#include "engine/audio/AudioTypes.h"

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"

namespace strike {

void RegisterAudioTypes() {
    TypeRegistry::Of<AudioSource>();
    TypeRegistry::Of<AudioListener>();
}

}  // namespace strike
