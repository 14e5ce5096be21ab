#pragma once
// A sound: mono or stereo float samples in [-1, 1]. Made by the asset registry's synthesiser.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace strike {

struct AudioClip {
    static constexpr std::string_view AssetType = "AudioClip";
    std::string name;
    int sampleRate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved when stereo
    std::uint32_t alBuffer = 0;  // the OpenAL upload, 0 until played through a device

    int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
    float length() const { return sampleRate > 0 ? float(frames()) / float(sampleRate) : 0.0f; }
};

}  // namespace strike
