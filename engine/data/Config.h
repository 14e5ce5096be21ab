#pragma once
// The implementer's settings from data/config.json (service addresses, identifiers), read
// once at start by the app and then reached through Config::Current(). A key of the wrong
// type logs a warning and its getter returns the default.
//
//   regionLookupUrl   address of the IP-to-region lookup; "" = no network request
//   publisherId       advertising publisher identifier; "" = none
//   storePageUrl, developerPageUrl, socialPageUrl   pages opened in the browser
//   controls          the desktop's key, mouse and gamepad bindings (an object)
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/DataFile.h"

namespace strike {

class Config {
  public:
    Config() = default;  // every getter gives its default
    // The settings in `path`, or nothing when the file is missing, unreadable, not JSON or
    // not an object: `error` then says so in one line naming the file.
    static std::optional<Config> Read(const std::filesystem::path& path, std::string& error);
    // Like Read, but a file that can't be used logs one warning and gives the defaults.
    static Config Load(const std::filesystem::path& path);

    // The game's settings: those the app installed at start, else the defaults.
    static const Config& Current();
    static void Use(Config config);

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
