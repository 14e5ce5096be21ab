/*
 * Reads a JSON object of settings and answers typed lookups on it. Read reports failure to its
 * caller, while Load turns the same failure into a warning and an empty Config. Use installs one
 * Config for the whole process and Current hands it out. The typed getters share Lookup, which
 * checks the value's type before they convert it.
 */
#include "engine/data/Config.h"

#include <limits>

#include "engine/core/Log.h"

namespace strike {

namespace {
Config& Installed() {
    static Config config;
    return config;
}
}  // namespace

std::optional<Config> Config::Read(const std::filesystem::path& path, std::string& error) {
    Config config;
    config.file_ = path.string();
    const DataFile file = ReadDataFile(path);
    if (!file.ok()) {
        error = config.file_ + ": " + file.error;
        return std::nullopt;
    }
    if (!file.root.is_object()) {
        error = config.file_ + ": expected an object of settings {\"key\": value}";
        return std::nullopt;
    }
    config.values_ = file.root;
    return config;
}

Config Config::Load(const std::filesystem::path& path) {
    std::string error;
    if (std::optional<Config> config = Read(path, error)) return std::move(*config);
    Log::Warning(error + "; using the default settings");
    Config defaults;
    defaults.file_ = path.string();
    return defaults;
}

const Config& Config::Current() {
    return Installed();
}

void Config::Use(Config config) {
    // Overwrites the object that Current() returns by reference, so pointers or references into
    // the old settings must not be kept across this call.
    Installed() = std::move(config);
}

bool Config::Has(std::string_view key) const {
    return values_.contains(std::string(key));
}

// Null means "use the default", for two cases: a missing key is silent, a value of the wrong type
// is logged. The pointer returned points into values_ and lasts only as long as that is unchanged.
const DataJson* Config::Lookup(std::string_view key, bool (DataJson::*is)() const,
                               const char* expected) const {
    auto it = values_.find(std::string(key));
    if (it == values_.end()) return nullptr;
    if (!((*it).*is)()) {
        Log::Warning(file_ + ": /" + std::string(key) + ": expected " + expected + ", got " +
                     it->dump() + "; using the default");
        return nullptr;
    }
    return &*it;
}

std::string Config::GetString(std::string_view key, std::string_view def) const {
    const DataJson* v = Lookup(key, &DataJson::is_string, "a string");
    return v ? v->get<std::string>() : std::string(def);
}

int Config::GetInt(std::string_view key, int def) const {
    const DataJson* v = Lookup(key, &DataJson::is_number_integer, "a whole number");
    if (!v) return def;
    // Read as double: a value above the signed 64-bit range would wrap as long long.
    const double n = v->get<double>();
    // A double holds every int exactly, so the bounds compare precisely: 3000000000 passes the
    // whole-number check but is refused here.
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
        Log::Warning(file_ + ": /" + std::string(key) + ": " + v->dump() +
                     " does not fit an int; using the default");
        return def;
    }
    return static_cast<int>(n);
}

bool Config::GetBool(std::string_view key, bool def) const {
    const DataJson* v = Lookup(key, &DataJson::is_boolean, "true or false");
    return v ? v->get<bool>() : def;
}

DataJson Config::GetObject(std::string_view key) const {
    const DataJson* v = Lookup(key, &DataJson::is_object, "an object {...}");
    return v ? *v : DataJson::object();
}

}  // namespace strike
