#pragma once
// The implementer's settings from data/config.json (service addresses, identifiers), read
// once at start. A missing or broken file logs one warning and every getter returns its
// default; a key of the wrong type logs a warning and returns the default too.
//
//   regionLookupUrl   address of the IP-to-region lookup; "" = no network request
//   publisherId       advertising publisher identifier; "" = none
//   storePageUrl, developerPageUrl, socialPageUrl   pages opened in the browser
//   controls          the desktop's key, mouse and gamepad bindings (an object)
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/data/DataFile.h"

namespace strike {

class Config {
  public:
    Config() = default;  // every getter gives its default
    static Config Load(const std::filesystem::path& path);

    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view def = {}) const;
    int GetInt(std::string_view key, int def = 0) const;
    bool GetBool(std::string_view key, bool def = false) const;
    // A block of settings: the object under `key`, or an empty object (with a warning when
    // the key holds something else).
    DataJson GetObject(std::string_view key) const;
    // Where the settings came from, for messages about them ("" for the defaults).
    const std::string& file() const { return file_; }

  private:
    const DataJson* Lookup(std::string_view key, bool (DataJson::*is)() const,
                           const char* expected) const;
    std::string file_;
    DataJson values_ = DataJson::object();
};

}  // namespace strike
