#pragma once
// The region lookup's answer: {"code": "...", "data": {"country", "province", "city", "ip",
// "server_time"}}, every field a string.
#include <optional>
#include <string>
#include <string_view>

namespace strike {

struct JsonDataRecord {
    std::string country;
    std::string province;
    std::string city;
    std::string ip;
    std::string server_time;
};

struct JsonData {
    std::string code;
    JsonDataRecord data;

    // Nothing when the text is not JSON, not an object, has no `data` object, or holds a
    // named field of another type than a string; absent strings read as empty. Never throws.
    static std::optional<JsonData> Parse(std::string_view text);
};

}  // namespace strike
