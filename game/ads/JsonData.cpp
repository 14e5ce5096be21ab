#include "game/ads/JsonData.h"

#include <nlohmann/json.hpp>

namespace strike {
namespace {

// False when the field is there with another type than a string.
bool ReadString(const nlohmann::json& object, const char* name, std::string& out) {
    auto it = object.find(name);
    if (it == object.end() || it->is_null()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

}  // namespace

std::optional<JsonData> JsonData::Parse(std::string_view text) {
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!root.is_object()) return std::nullopt;  // also what a parse error gives: discarded
    auto data = root.find("data");
    if (data == root.end() || !data->is_object()) return std::nullopt;
    JsonData out;
    JsonDataRecord& d = out.data;
    if (!ReadString(root, "code", out.code) || !ReadString(*data, "country", d.country) ||
        !ReadString(*data, "province", d.province) || !ReadString(*data, "city", d.city) ||
        !ReadString(*data, "ip", d.ip) || !ReadString(*data, "server_time", d.server_time))
        return std::nullopt;
    return out;
}

}  // namespace strike
