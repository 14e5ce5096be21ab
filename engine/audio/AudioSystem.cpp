/*
 * Keeps the list of voices, advances them by game time and mirrors them to a backend. AfterUpdate
 * moves each voice and drops those that have finished; AfterLateUpdate then builds a view of each
 * remaining one and syncs the whole list. Source settings are read afresh in both steps, so a
 * change of volume, pitch or loop reaches voices already playing. Voices and listeners are held
 * with their owners as Refs, and entries whose owner is gone are skipped or removed.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace strike {
namespace {

float Finite(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}
float Positive(float v, float fallback) {
    return std::isfinite(v) && v > 0 ? v : fallback;
}

// Playback reads the source's settings through these, so bad values never reach a device.
float PitchOf(const AudioSource& s) {
    // Negative pitch becomes 0, so a clip never runs backwards; an infinite one also holds the
    // clip instead of throwing it to its end.
    return std::max(0.0f, Finite(s.pitch, 0.0f));
}
float VolumeOf(const AudioSource& s) {
    return std::clamp(Finite(s.volume, 0.0f), 0.0f, 1.0f);
}

}  // namespace

AudioSystem::AudioSystem(EngineContext& engine)
    : engine_(engine), backend_(std::make_unique<NullAudioBackend>()) {}

AudioSystem::~AudioSystem() = default;

void AudioSystem::SetBackend(std::unique_ptr<AudioBackend> backend) {
    assert(backend && "SetBackend needs a backend; use NullAudioBackend for silence");
    // Where asserts are compiled out, a null leaves the current backend in place, so backend_ can
    // be dereferenced without a test.
    if (!backend) return;
    backend_ = std::move(backend);
}

void AudioSystem::SetMasterVolume(float volume) {
    masterVolume_ = std::clamp(Finite(volume, 1.0f), 0.0f, 1.0f);
}

std::uint64_t AudioSystem::StartVoice(AudioSource& source, std::shared_ptr<AudioClip> clip,
                                      float volumeScale, bool oneShot) {
    // The scale has no upper limit, so gain can exceed 1: volume 0.8 with scale 2.5 gives 2.0.
    Voice v{nextVoiceId_++, Ref<AudioSource>(&source), std::move(clip),
            std::max(0.0f, Finite(volumeScale, 1.0f)), oneShot};
    // Left at 0, the clock would make the first AfterUpdate add all game time so far: 60 s into
    // the game, a 2 s clip would end at once.
    v.clock = engine_.time().time;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioSystem::StopVoice(std::uint64_t id) {
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioSystem::StopVoices(const AudioSource& source) {
    std::erase_if(voices_, [&](const Voice& v) { return v.source.get() == &source; });
}

void AudioSystem::SetPaused(const AudioSource& source, bool paused) {
    // Marks only the voices that exist now; one started later begins unpaused.
    for (Voice& v : voices_)
        if (v.source.get() == &source) v.paused = paused;
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return std::any_of(voices_.begin(), voices_.end(),
                       [&](const Voice& v) { return v.source.get() == &source && !v.paused; });
}

AudioSystem::Voice* AudioSystem::Find(std::uint64_t id) {
    for (Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioSystem::Voice* AudioSystem::Find(std::uint64_t id) const {
    for (const Voice& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

double AudioSystem::VoiceTime(std::uint64_t id) const {
    const Voice* v = Find(id);
    return v ? v->time : 0.0;
}

void AudioSystem::SeekVoice(std::uint64_t id, double seconds) {
    Voice* v = Find(id);
    if (!v) return;
    // Seeking a 3 s clip to 5 s lands on 3, where the next AfterUpdate ends it, or wraps it to the
    // start if it loops.
    v->time = std::clamp(seconds, 0.0, double(v->clip->length()));
    // Keeps time that passed before the seek from being added on top of it.
    v->clock = engine_.time().time;
    v->seek = true;
}

void AudioSystem::AfterUpdate() {
    const double now = engine_.time().time;
    // The predicate also advances the voice it tests, which works because erase_if applies it once
    // to each element.
    std::erase_if(voices_, [now](Voice& v) {
        const AudioSource* s = v.source.get();
        if (!s) return true;
        const double elapsed = now - v.clock;
        // The clock moves even while paused. Otherwise a voice paused at 10 s and resumed at 15 s
        // would jump 5 s ahead.
        v.clock = now;
        if (v.paused) return false;
        v.time += elapsed * PitchOf(*s);
        const double length = v.clip->length();
        // Loop is read live, so clearing it lets the current pass play out and end.
        if (!v.oneShot && s->loop) {
            // fmod handles several wraps in one long step: 5.3 s in a 2 s clip becomes 1.3. A zero
            // length would give NaN.
            if (length > 0) v.time = std::fmod(v.time, length);
            return false;
        }
        // Within half a sample of the end is the end: the rest would be summing error.
        return v.time >= length - 0.5 / v.clip->sampleRate;
    });
}

AudioListenerView AudioSystem::Listener() const {
    // Walks backwards so that the listener enabled last wins, passing over any that have been
    // destroyed.
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
        if (const AudioListener* l = it->get()) {
            const Transform* t = l->transform();
            return {t->position(), t->forward(), t->up()};
        }
    return {};
}

void AudioSystem::SetApplicationPaused(bool paused) {
    if (paused == applicationPaused_) return;
    applicationPaused_ = paused;
    // Syncing here resends any seek still pending, along with the new advancing state.
    SyncBackend();
}

void AudioSystem::AfterLateUpdate() {
    SyncBackend();
}

void AudioSystem::SyncBackend() {
    const bool gameRunning = engine_.time().timeScale > 0 && !applicationPaused_;
    views_.clear();
    for (Voice& v : voices_) {
        const AudioSource* s = v.source.get();
        if (!s) continue;
        AudioVoiceView view;
        view.id = v.id;
        view.clip = v.clip;
        view.time = v.time;
        view.seek = v.seek;
        view.pitch = PitchOf(*s);
        view.advancing = !v.paused && gameRunning && view.pitch > 0;
        view.gain = s->mute ? 0.0f : VolumeOf(*s) * v.volumeScale;
        view.loop = !v.oneShot && s->loop;
        // The blend is a switch at 0.5: 0.4 plays as 2D, 0.5 as 3D, and NaN as 2D.
        view.spatial = Finite(s->spatialBlend, 0.0f) >= 0.5f;
        view.position = s->transform()->position();
        view.minDistance = Positive(s->minDistance, 1.0f);
        // The far distance never falls below the near one: 10 and 5 give 10 and 10.
        view.maxDistance = std::max(view.minDistance, Positive(s->maxDistance, view.minDistance));
        views_.push_back(std::move(view));
        // Cleared once the view carries it, so one SetTime moves the device once and not every
        // frame.
        v.seek = false;
    }
    // Sent even when the list is empty, since absence is how the backend learns that a voice has
    // ended.
    backend_->Sync(views_, Listener(), masterVolume_);
}

void AudioSystem::AddListener(AudioListener* listener) {
    // Removing first prevents duplicates and moves a listener that is enabled again to the end,
    // where it takes precedence.
    RemoveListener(listener);
    listeners_.emplace_back(listener);
}

void AudioSystem::RemoveListener(AudioListener* listener) {
    std::erase_if(listeners_,
                  [listener](const Ref<AudioListener>& l) { return !l || l.get() == listener; });
}

}  // namespace strike
