/*
 * Reads the sound setting and plays clips; PlayClipAt does not consult SoundFxOn, so a caller that
 * respects the setting checks it first.
 */
#include "game/player/PlayerAudio.h"

#include "engine/audio/AudioSource.h"
#include "game/core/PrefKeys.h"

namespace strike {

bool SoundFxOn() {
    return SettingIsOn(ReadPref(keys::soundfx));
}

void PlayClipAt(const Asset<AudioClip>& clip, const Vector3& position, float volume) {
    if (clip) AudioSource::PlayClipAtPoint(clip, position, volume);
}

}  // namespace strike
