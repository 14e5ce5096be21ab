#include "engine/data/Config.h"

#include <limits>

#include "engine/core/Log.h"

namespace strike {

Config Config::Load(const std::filesystem::path& path) {
    Config config;
    config.file_ = path.string();
    const DataFile file = ReadDataFile(path);
    if (!file.ok()) {
        Log::Warning(config.file_ + ": " + file.error + "; using the default settings");
        return config;
    }
    if (!file.root.is_object()) {
        Log::Warning(config.file_ + ": expected an object of settings; using the defaults");
        return config;
    }
    config.values_ = file.root;
    return config;
}

bool Config::Has(std::string_view key) const {
    return values_.contains(std::string(key));
}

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
