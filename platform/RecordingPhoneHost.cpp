/*
 * Keeps the calls it receives in a list for tests and, when destroyed, puts back the host that was
 * current before it.
 */
#include "platform/RecordingPhoneHost.h"

#include <algorithm>

namespace strike {

RecordingPhoneHost::RecordingPhoneHost() : previous_(PhoneHost::currentActivity()) {
    PhoneHost::Use(this);
}

RecordingPhoneHost::~RecordingPhoneHost() {
    // A host installed later stays current; restoring here regardless would throw it out.
    if (PhoneHost::currentActivity() == this) PhoneHost::Use(previous_);
}

void RecordingPhoneHost::Call(const std::string& operation,
                              const std::optional<std::string>& argument) {
    calls_.push_back({operation, argument});
}

int RecordingPhoneHost::Count(const std::string& operation) const {
    return static_cast<int>(std::count_if(
        calls_.begin(), calls_.end(), [&](const Record& r) { return r.operation == operation; }));
}

}  // namespace strike
