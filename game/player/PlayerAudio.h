#pragma once
// How the player's components play their one-shot sounds.
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Vector3.h"

namespace strike {

// The "soundfx" setting is on (exactly 1).
bool SoundFxOn();
// Plays the clip once at a world position; a clip that is not assigned plays nothing.
void PlayClipAt(const Asset<AudioClip>& clip, const Vector3& position, float volume = 1);

}  // namespace strike
