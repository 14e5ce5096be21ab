#pragma once
// A phone host that only remembers what it was asked, in order, for tests. Answers are sent
// by the test itself, as the phone would: a named message to "AndroidObj".
#include <optional>
#include <string>
#include <vector>

#include "platform/PhoneHost.h"

namespace strike {

class RecordingPhoneHost final : public PhoneHost {
  public:
    struct Record {
        std::string operation;
        std::optional<std::string> argument;
    };

    // Installs itself for its lifetime.
    RecordingPhoneHost();
    ~RecordingPhoneHost() override;
    RecordingPhoneHost(const RecordingPhoneHost&) = delete;
    RecordingPhoneHost& operator=(const RecordingPhoneHost&) = delete;

    void Call(const std::string& operation, const std::optional<std::string>& argument) override;

    const std::vector<Record>& calls() const { return calls_; }
    // How many calls named `operation` arrived.
    int Count(const std::string& operation) const;
    void Clear() { calls_.clear(); }

  private:
    std::vector<Record> calls_;
    PhoneHost* previous_;
};

}  // namespace strike
