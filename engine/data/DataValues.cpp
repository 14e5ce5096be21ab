/*
 * Turns parsed JSON values into engine values, one reader per target type. The public readers
 * write `out` only after their checks pass, so a refusal changes only `why`. The vector,
 * quaternion and color readers share ReadNumbers, which uses ReadFloat for each element;
 * ReadLayerMask reads the entries of a list with ReadLayer, which in turn uses ReadInt for an
 * index.
 */
#include "engine/data/DataValues.h"

#include <cmath>
#include <limits>

namespace strike {
namespace {

using json = DataJson;

bool Fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
}

bool ReadNumbers(const json& v, std::size_t minCount, std::size_t maxCount, float* out,
                 std::string& why, const char* expected) {
    // The count is checked before the loop writes, so `out` needs room for maxCount floats and
    // gets at most v.size() of them. On a bad element the earlier ones are already written, which
    // is why callers pass a local array.
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
        return Fail(why, std::string("expected ") + expected + ", got " + DescribeJson(v));
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::string inner;
        if (!ReadFloat(v[i], out[i], inner))
            return Fail(why, "element " + std::to_string(i) + ": " + inner);
    }
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool ReadHexColor(const std::string& s, Color& out) {
    // '#' plus three or four digit pairs, so s[i + 1] stays in range and c is at most 3 when used.
    // "#ff8000" gives 1, 128 / 255 (about 0.502), 0 and the preset alpha 1.
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 1, c = 0; i < s.size(); i += 2, ++c) {
        const int hi = HexDigit(s[i]), lo = HexDigit(s[i + 1]);
        if (hi < 0 || lo < 0) return false;
        channels[c] = float(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

}  // namespace

std::string DescribeJson(const json& v) {
    switch (v.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return v.get<bool>() ? "true" : "false";
        case json::value_t::string:
            // dump adds the quotes and escapes control characters, so a string with a line break
            // still fits a one-line message.
            return "the string " + v.dump();
        case json::value_t::array:
            return "a list of " + std::to_string(v.size());
        case json::value_t::object:
            return "an object";
        default:
            return "the number " + v.dump();
    }
}

bool ReadBool(const json& v, bool& out, std::string& why) {
    if (!v.is_boolean()) return Fail(why, "expected true or false, got " + DescribeJson(v));
    out = v.get<bool>();
    return true;
}

bool ReadInt(const json& v, int& out, std::string& why) {
    if (!v.is_number())
        return Fail(why, "expected a whole number such as 3, got " + DescribeJson(v));
    const double d = v.get<double>();
    // Tests the value, not the spelling: 3.0 is accepted as 3, while 3.5 is refused.
    if (d != std::floor(d)) return Fail(why, "expected a whole number, got " + v.dump());
    // Must precede the cast, because converting a double outside int's range is undefined. A
    // double holds both limits exactly, so 2147483647 passes and 2147483648 does not.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return Fail(why, v.dump() + " does not fit a 32-bit int");
    out = static_cast<int>(d);
    return true;
}

bool ReadFloat(const json& v, float& out, std::string& why) {
    if (!v.is_number()) return Fail(why, "expected a number such as 1.5, got " + DescribeJson(v));
    const float f = static_cast<float>(v.get<double>());
    // 1e39 is finite as a double but too big for a float, so finiteness is tested after narrowing.
    if (!std::isfinite(f)) return Fail(why, v.dump() + " is out of range for a float");
    out = f;
    return true;
}

bool ReadString(const json& v, std::string& out, std::string& why) {
    if (!v.is_string()) return Fail(why, "expected a string in quotes, got " + DescribeJson(v));
    out = v.get<std::string>();
    return true;
}

bool ReadVector2(const json& v, Vector2& out, std::string& why) {
    float n[2];
    if (!ReadNumbers(v, 2, 2, n, why, "[x, y]")) return false;
    out = Vector2(n[0], n[1]);
    return true;
}

bool ReadVector3(const json& v, Vector3& out, std::string& why) {
    float n[3];
    if (!ReadNumbers(v, 3, 3, n, why, "[x, y, z]")) return false;
    out = Vector3(n[0], n[1], n[2]);
    return true;
}

bool ReadQuaternion(const json& v, Quaternion& out, std::string& why) {
    float n[4];
    if (!ReadNumbers(v, 3, 4, n, why, "Euler angles [x, y, z] in degrees")) return false;
    if (v.size() == 3) {
        out = Quaternion::Euler(n[0], n[1], n[2]);
        return true;
    }
    const Quaternion q(n[0], n[1], n[2], n[3]);
    // Dot gives the squared length, so anything shorter than about 1e-6 is refused before it is
    // normalized. [0, 0, 0, 2] passes and becomes [0, 0, 0, 1].
    if (Quaternion::Dot(q, q) < 1e-12f)
        return Fail(why, "a zero quaternion is no rotation; use [0, 0, 0, 1]");
    out = q.normalized();
    return true;
}

bool ReadColor(const json& v, Color& out, std::string& why) {
    if (v.is_string()) {
        if (ReadHexColor(v.get<std::string>(), out)) return true;
        return Fail(why, "expected \"#rrggbb\" or \"#rrggbbaa\", got " + v.dump());
    }
    // ReadNumbers fills only the elements given, so three numbers keep alpha at 1.
    float n[4] = {0, 0, 0, 1};
    if (!ReadNumbers(v, 3, 4, n, why, "[r, g, b, a] or \"#rrggbbaa\"")) return false;
    out = Color(n[0], n[1], n[2], n[3]);
    return true;
}

bool ReadLayer(const json& v, int& out, std::string& why) {
    if (v.is_string()) {
        const int layer = LayerMask::NameToLayer(v.get<std::string>());
        if (layer < 0)
            return Fail(why, "unknown layer " + v.dump() + "; name it first or use its index");
        out = layer;
        return true;
    }
    int layer = 0;
    // ReadInt's own message is replaced, since a layer may also be given by name. The 0..31 limit
    // keeps the index a valid shift for a 32-bit mask.
    if (!ReadInt(v, layer, why) || layer < 0 || layer > 31)
        return Fail(why, "expected a layer index 0..31 or a layer name, got " + DescribeJson(v));
    out = layer;
    return true;
}

bool ReadLayerMask(const json& v, LayerMask& out, std::string& why) {
    if (v.is_number()) {
        const double d = v.get<double>();
        // Takes both the signed and the unsigned spelling of 32 bits. The cast below goes through
        // int64 because a negative double converted straight to unsigned is undefined; -1 ends as
        // 0xFFFFFFFF, the same bits as 4294967295.
        if (d != std::floor(d) || d < std::numeric_limits<std::int32_t>::min() ||
            d > std::numeric_limits<std::uint32_t>::max())
            return Fail(why, "expected the mask bits as a whole number, got " + v.dump());
        // -1 is the usual way to write "everything".
        out = LayerMask(static_cast<std::uint32_t>(static_cast<std::int64_t>(d)));
        return true;
    }
    if (!v.is_array())
        return Fail(why, "expected mask bits or a list of layers, got " + DescribeJson(v));
    std::uint32_t bits = 0;
    for (std::size_t i = 0; i < v.size(); ++i) {
        int layer = 0;
        std::string inner;
        if (!ReadLayer(v[i], layer, inner))
            return Fail(why, "element " + std::to_string(i) + ": " + inner);
        // [0, 3] gives 1 | 8 = 9; a repeated layer changes nothing and an empty list gives no
        // bits.
        bits |= 1u << layer;
    }
    out = LayerMask(bits);
    return true;
}

bool ReadEnum(const json& v, const EnumTable& names, int& out, std::string& why) {
    auto known = [&] {
        std::string list;
        for (const auto& [name, value] : names) list += (list.empty() ? "" : ", ") + name;
        return list;
    };
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // Names match exactly, case included. The comma expression assigns `out` and then returns
        // true.
        for (const auto& [name, value] : names)
            if (name == s) return out = value, true;
        if (names.empty()) return Fail(why, "this enum has no names; give its number");
        return Fail(why, "unknown value " + v.dump() + "; use one of " + known());
    }
    int value = 0;
    if (!ReadInt(v, value, why))
        return Fail(why, "expected a name or number, got " + DescribeJson(v));
    if (names.empty()) return out = value, true;
    for (const auto& [name, knownValue] : names)
        if (knownValue == value) return out = value, true;
    return Fail(why, std::to_string(value) + " is not a value of this enum; use one of " + known());
}

}  // namespace strike
