/*
 * Turns the playback model's list of voices into OpenAL sources and buffers. OpenDevice and
 * OpenLoopback each build a Device holding the raw handles, and the constructor then makes its
 * context current. Each Sync call matches voices to sources by id: ended ones are freed, new ones
 * get a buffer from BufferFor and a source from NewSource, and the rest are updated in place.
 * Buffers are shared by voices playing the same clip and outlive their sources. On a loopback
 * device, sound comes out through RenderSamples instead of a sound card.
 */
#include "engine/audio/OpenAlBackend.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/core/Log.h"

namespace strike {

// Owns every OpenAL handle of one backend, so that destroying it releases them in the order OpenAL
// demands.
struct OpenAlBackend::Device {
    struct Upload {
        // Weak, so an upload does not keep its clip in memory. It also shows whether the clip at
        // this address is still the one that was uploaded.
        std::weak_ptr<AudioClip> clip;
        ALuint buffer = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    LPALCRENDERSAMPLESSOFT renderSamples = nullptr;     // set for loopback devices
    std::unordered_map<std::uint64_t, ALuint> sources;  // by voice id
    // Keyed by address for lookup only; the pointer may outlive its clip, so BufferFor checks the
    // weak pointer before using an entry.
    std::map<const AudioClip*, Upload> uploads;
    bool warnedNoSources = false;

    ~Device() {
        // The al calls below act on the current context, which may belong to another backend by
        // now.
        alcMakeContextCurrent(context);
        // Sources go before buffers, because OpenAL refuses to delete a buffer that a source still
        // uses.
        for (auto& [voice, source] : sources) {
            alSourceStop(source);
            alDeleteSources(1, &source);
        }
        for (auto& [ptr, upload] : uploads) {
            alDeleteBuffers(1, &upload.buffer);
            // The clip's number is cleared only if it still names this buffer; a later upload may
            // have replaced it.
            if (auto clip = upload.clip.lock(); clip && clip->alBuffer == upload.buffer)
                clip->alBuffer = 0;
        }
        // A context should not be current when it is destroyed, and a device can only close once
        // its contexts are gone.
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
        alcCloseDevice(device);
    }

    ALuint BufferFor(const std::shared_ptr<AudioClip>& clip);
    ALuint NewSource();
};

namespace {

// Left-handed engine space to OpenAL's right-handed one.
void ToAl(const Vector3& v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    // Only z changes sign: (1, 2, 3) becomes (1, 2, -3).
    out[2] = -v.z;
}

// OpenAL and ALSA print their own lines while probing for a sound card; without one that is
// a screenful of noise for what our single log line says.
class QuietStderr {
  public:
    QuietStderr() {
        // Text already buffered belongs to the real stderr, so it is written out before the
        // descriptor is switched.
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, STDERR_FILENO);
            close(null);
        }
    }
    // Flushes first, so that what was buffered while quiet goes to /dev/null and does not appear
    // after the switch back.
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    // A copy would restore and close the same saved descriptor twice.
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

// Scales to the symmetric range -32767..32767: 0.5 gives 16383.5, which rounds to 16384, and
// anything above 1 gives 32767. NaN and infinities become silence, since lround has no defined
// result for them.
std::int16_t ToPcm16(float s) {
    if (!std::isfinite(s)) return 0;
    return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

// Returns the clip's buffer, uploading it on first use, or 0 when OpenAL refuses it. The caller
// must have made this device's context current.
ALuint OpenAlBackend::Device::BufferFor(const std::shared_ptr<AudioClip>& clip) {
    auto it = uploads.find(clip.get());
    if (it != uploads.end()) {
        if (it->second.clip.lock() == clip) return it->second.buffer;
        alDeleteBuffers(1, &it->second.buffer);  // an old clip at the same address
        uploads.erase(it);
    }
    // Whole frames only, as the model plays them: OpenAL refuses a trailing half frame.
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(clip->frames() * clip->channels));
    std::transform(clip->samples.begin(), clip->samples.begin() + std::ssize(pcm), pcm.begin(),
                   ToPcm16);
    ALuint buffer = 0;
    // Clears any older error, so the check below reports only on these calls.
    alGetError();
    alGenBuffers(1, &buffer);
    // OpenAL positions mono buffers in space; stereo ones play without panning or distance.
    alBufferData(buffer, clip->channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(std::int16_t)), clip->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        Log::Warning("OpenAL could not take the clip " + clip->name + "; it stays silent");
        // The buffer may exist even though its data was refused, and nothing else would free it.
        if (alIsBuffer(buffer)) alDeleteBuffers(1, &buffer);
        return 0;
    }
    clip->alBuffer = buffer;
    uploads[clip.get()] = {clip, buffer};
    return buffer;
}

// Returns 0 when the device can give no more sources. The warning is logged once per Device, as
// Sync may ask again every frame.
ALuint OpenAlBackend::Device::NewSource() {
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    if (alGetError() == AL_NO_ERROR) return source;
    if (!warnedNoSources)
        Log::Warning("OpenAL has no more sources; further sounds stay silent while it is full");
    warnedNoSources = true;
    return 0;
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenDevice() {
    ALCdevice* device = nullptr;
    {
        // Lives only for this block, so stderr is restored before anything is logged below.
        QuietStderr quiet;
        device = alcOpenDevice(nullptr);
    }
    // A missing device and a failed context end in the same way: no backend, and the device closed
    // if it was opened.
    ALCcontext* context = device ? alcCreateContext(device, nullptr) : nullptr;
    if (!context) {
        if (device) alcCloseDevice(device);
        Log::Warning("no sound device: the game runs silently");
        return nullptr;
    }
    auto d = std::make_unique<Device>();
    d->device = device;
    d->context = context;
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(d)));
}

std::unique_ptr<OpenAlBackend> OpenAlBackend::OpenLoopback(int sampleRate) {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        Log::Warning("OpenAL has no loopback device (ALC_SOFT_loopback)");
        return nullptr;
    }
    // Extension functions are looked up at run time, as the library may lack them.
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto supported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // If one of the three functions is missing, the device stays null and takes the failure path
    // below.
    ALCdevice* device = open && supported && render ? open(nullptr) : nullptr;
    if (!device || !supported(device, sampleRate, ALC_STEREO_SOFT, ALC_FLOAT_SOFT)) {
        if (device) alcCloseDevice(device);
        Log::Warning("OpenAL loopback cannot render stereo float samples at " +
                     std::to_string(sampleRate) + " Hz");
        return nullptr;
    }
    // Plain stereo panning: a user's HRTF setting must not change what a test hears.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 sampleRate,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (!context) {
        alcCloseDevice(device);
        Log::Warning("OpenAL loopback context could not be created");
        return nullptr;
    }
    auto d = std::make_unique<Device>();
    d->device = device;
    d->context = context;
    // Having this pointer is what makes loopback() true and lets RenderSamples work.
    d->renderSamples = render;
    return std::unique_ptr<OpenAlBackend>(new OpenAlBackend(std::move(d)));
}

// The context must be current before the distance model is set, since the model is context state.
// With OpenAL's default rolloff of 1, a source's gain is minDistance / distance: minDistance 2
// heard from 8 away gives 0.25. Nearer than minDistance or beyond maxDistance the gain stops
// changing.
OpenAlBackend::OpenAlBackend(std::unique_ptr<Device> device) : device_(std::move(device)) {
    alcMakeContextCurrent(device_->context);
    alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
}

// Defined here because the header only declares Device, and unique_ptr needs the full type to
// delete it.
OpenAlBackend::~OpenAlBackend() = default;

bool OpenAlBackend::loopback() const {
    return device_->renderSamples != nullptr;
}

int OpenAlBackend::sourceCount() const {
    return static_cast<int>(device_->sources.size());
}

void OpenAlBackend::RenderSamples(float* out, int frames) {
    assert(loopback() && "RenderSamples needs a loopback device");
    // Repeats the assert's check for builds where asserts are compiled out.
    if (!loopback() || frames <= 0) return;
    device_->renderSamples(device_->device, out, frames);
}

// Brings the device in line with the model. Call it once per frame with every voice that should
// still exist, since a voice left out loses its source.
void OpenAlBackend::Sync(const std::vector<AudioVoiceView>& voices,
                         const AudioListenerView& listener, float masterVolume) {
    Device& d = *device_;
    alcMakeContextCurrent(d.context);

    ALfloat p[3], orientation[6];
    ToAl(listener.position, p);
    // OpenAL takes the orientation as six floats, forward first and then up.
    ToAl(listener.forward, orientation);
    ToAl(listener.up, orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
    alListenerf(AL_GAIN, masterVolume);

    // Sources of ended voices go first, so a sound starting now can take one on a full device.
    std::erase_if(d.sources, [&voices](const auto& entry) {
        const bool ended = std::none_of(voices.begin(), voices.end(), [&](const AudioVoiceView& v) {
            return v.id == entry.first;
        });
        if (ended) {
            alSourceStop(entry.second);
            alDeleteSources(1, &entry.second);
        }
        return ended;
    });
    // Sources still in use move from d.sources into this map, which replaces the old one at the
    // end.
    std::unordered_map<std::uint64_t, ALuint> live;
    for (const AudioVoiceView& v : voices) {
        auto it = d.sources.find(v.id);
        const bool fresh = it == d.sources.end();
        ALuint source = 0;
        if (fresh) {
            const ALuint buffer = d.BufferFor(v.clip);
            source = buffer ? d.NewSource() : 0;
            // The voice stays silent this time but is tried again on the next Sync. Once it gets a
            // source it counts as fresh and joins in at v.time, not at the beginning.
            if (!source) continue;
            alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
        } else {
            source = it->second;
            d.sources.erase(it);
        }
        live.emplace(v.id, source);

        // A source's AL_MAX_GAIN starts at 1, which would hold louder voices down, so it is raised
        // to the same limit: a gain of 6 plays at 4.
        alSourcef(source, AL_GAIN, std::min(v.gain, kMaxGain));
        alSourcef(source, AL_MAX_GAIN, kMaxGain);
        if (v.pitch > 0) alSourcef(source, AL_PITCH, v.pitch);  // held voices are paused instead
        alSourcei(source, AL_LOOPING, v.loop ? AL_TRUE : AL_FALSE);
        // A voice that is not spatial sits at the origin relative to the listener, so it follows
        // the listener and gets no panning or distance loss.
        alSourcei(source, AL_SOURCE_RELATIVE, v.spatial ? AL_FALSE : AL_TRUE);
        ToAl(v.spatial ? v.position : Vector3::zero(), p);
        alSourcefv(source, AL_POSITION, p);
        alSourcef(source, AL_REFERENCE_DISTANCE, v.minDistance);
        alSourcef(source, AL_MAX_DISTANCE, v.maxDistance);
        // Set only for a new source or a seek; doing it each frame would keep making the playing
        // sound jump.
        if (fresh || v.seek) alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(v.time));

        // A fresh source reads AL_INITIAL and a held one AL_PAUSED; both are started below once
        // the voice advances.
        ALint state = AL_INITIAL;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // A stopped source ran out before the model did (pitch and time scale differ): it
        // stays quiet unless the model moved it back.
        if (v.advancing && state != AL_PLAYING && (state != AL_STOPPED || v.seek))
            alSourcePlay(source);
        else if (!v.advancing && state == AL_PLAYING)
            alSourcePause(source);
    }
    d.sources.swap(live);
}

}  // namespace strike
