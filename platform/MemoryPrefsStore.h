#pragma once
// Preferences kept only in memory: for tests, and for when no file can be used at all.
#include <mutex>
#include <string>

#include "platform/PrefsStore.h"

namespace strike {

class MemoryPrefsStore final : public PrefsStore {
  protected:
    std::optional<PrefValue> Read(std::string_view key) const override;
    bool Contains(std::string_view key) const override;
    bool Write(std::string_view key, const PrefValue& value) override;
    bool Clear() override;

  private:
    mutable std::mutex mutex_;
    PrefMap values_;
};

}  // namespace strike
