#pragma once
// Headless and tests: the model runs, nothing is heard.
#include "engine/audio/AudioBackend.h"

namespace strike {

class NullAudioBackend : public AudioBackend {
  public:
    void Sync(const std::vector<AudioVoiceView>&, const AudioListenerView&, float) override {}
};

}  // namespace strike
