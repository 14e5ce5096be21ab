#pragma once
// The phone-side advertising and device-services component, as the game sees it: operations
// called by name on the host activity, each with one text argument or none. Answers come back
// later as named messages to the scene object "AndroidObj" on the main thread (a watched
// rewarded video as "AdSuccessCallBack", the channel name as "SetVersion"); nothing is
// returned from a call.
//
// The app installs one host at start (the desktop simulator); tests install a recording one.
#include <optional>
#include <string>

namespace strike {

class PhoneHost {
  public:
    // The scene object the phone side answers to.
    static constexpr const char* kReceiver = "AndroidObj";

    virtual ~PhoneHost() = default;

    // One void call on the host activity. Safe to call before the first frame.
    virtual void Call(const std::string& operation, const std::optional<std::string>& argument) = 0;

    // The installed host, or null while none is (calls are then dropped by the caller).
    static PhoneHost* currentActivity() { return installed_; }
    // `host` is not owned and must outlive its use; nullptr uninstalls.
    static void Use(PhoneHost* host) { installed_ = host; }

  private:
    static inline PhoneHost* installed_ = nullptr;
};

}  // namespace strike
