#pragma once
// The older advertising facade on the persistent object "AdManager". It carries the fixed
// advertising configuration, read from data/config.json when it is made ("adTestMode",
// "adAppId", "adVideoId", "adCustomId", "adBannerId"); nothing passes it on.
#include <string>

#include "engine/core/Behaviour.h"

namespace strike {

class AdManager : public Behaviour {
    STRIKE_TYPE(AdManager, Behaviour)
    static void Reflect(TypeBuilder<AdManager>& b);

    // The facade of the current engine, made with its persistent object on first use.
    static AdManager& single();
    static inline Ref<AdManager> instance;

    bool TestMode = false;
    std::string AppId;     // 9 decimal digits
    std::string VideoId;   // 32 lowercase hexadecimal digits
    std::string CustomId;  // the same form
    std::string BannerId;  // the same form

    void Awake() override;
};

}  // namespace strike
