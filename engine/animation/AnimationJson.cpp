/*
 * Converts parsed JSON into clips and animator controllers. Each entry point wraps the caller's
 * error string in a Reader, then hands nested objects and lists to small read functions that fill
 * one struct each. They share that Reader, so the first problem recorded is the one the caller
 * sees, and they pass down a `where` text that grows with each level to locate it. Optional
 * members that are missing leave the struct's defaults in place. Whether numbers are in range or
 * names are empty is not judged here.
 */
#include "engine/animation/AnimationJson.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

namespace strike {
namespace {

using nlohmann::json;

// Compares without regard to case, so "loop" matches "Loop". Passing both ends to std::equal makes
// texts of different length unequal, and the casts are needed because std::tolower is undefined
// for negative char values.
bool SameName(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

// Reads members of JSON objects, keeping the first problem met with where it was found.
// Type checks come before every get, so nothing here throws.
class Reader {
  public:
    // Clears the caller's string, because an empty string is what ok() takes as success. The
    // string is held by reference and must outlive the Reader.
    explicit Reader(std::string& error) : error_(error) { error_.clear(); }
    bool ok() const { return error_.empty(); }
    // Returns false in every case, so a caller can record a problem and leave in one statement.
    // Later problems don't replace the first, which is usually the cause.
    bool Fail(const std::string& where, const std::string& what) {
        if (error_.empty()) error_ = where + ": " + what;
        return false;
    }

    bool Object(const json& j, const std::string& where) {
        return j.is_object() || Fail(where, "expected an object");
    }
    // A member that must be present, or may be missing (left unchanged) when !required.
    bool String(const json& obj, const char* key, std::string& out, const std::string& where,
                bool required) {
        const auto it = obj.find(key);
        // A missing optional member counts as success and leaves `out` alone, so the caller's
        // default survives.
        if (it == obj.end()) return !required || Fail(where, std::string("needs \"") + key + "\"");
        if (!it->is_string()) return Fail(where, std::string("\"") + key + "\" must be a string");
        out = it->get<std::string>();
        return true;
    }
    bool Number(const json& obj, const char* key, float& out, const std::string& where) {
        const auto it = obj.find(key);
        if (it == obj.end()) return true;
        // A JSON null is present but not a number, so it fails here instead of counting as
        // missing.
        if (!it->is_number()) return Fail(where, std::string("\"") + key + "\" must be a number");
        out = it->get<float>();
        return true;
    }
    bool Bool(const json& obj, const char* key, bool& out, const std::string& where) {
        const auto it = obj.find(key);
        if (it == obj.end()) return true;
        if (!it->is_boolean())
            return Fail(where, std::string("\"") + key + "\" must be true or false");
        out = it->get<bool>();
        return true;
    }
    // An optional array member; null when missing.
    const json* Array(const json& obj, const char* key, const std::string& where) {
        const auto it = obj.find(key);
        if (it == obj.end()) return nullptr;
        if (!it->is_array()) {
            // A wrong type also returns null, so callers must test ok() before they take null to
            // mean missing.
            Fail(where, std::string("\"") + key + "\" must be a list");
            return nullptr;
        }
        return &*it;
    }
    // A string member that must be one of `names`; its index, or `fallback` when missing.
    template <std::size_t N>
    int Choice(const json& obj, const char* key, const std::string_view (&names)[N], int fallback,
               const std::string& where) {
        std::string text;
        // An empty string counts as missing. A value of the wrong type also gives `fallback`, but
        // with the error recorded, so the result alone doesn't show failure.
        if (!String(obj, key, text, where, false) || text.empty()) return fallback;
        for (std::size_t i = 0; i < N; ++i)
            if (SameName(text, names[i])) return static_cast<int>(i);
        std::string options;
        for (std::size_t i = 0; i < N; ++i) options += (i ? ", " : "") + std::string(names[i]);
        Fail(where, std::string("\"") + key + "\" is \"" + text + "\"; use one of " + options);
        return fallback;
    }

  private:
    std::string& error_;
};

// Except for the interpolation names, an index into these tables is cast straight to an enum, so
// their order must follow the enumerators: "Loop" is index 2, as is WrapMode::Loop.
constexpr std::string_view kWrapNames[] = {"Default", "Once", "Loop", "ClampForever"};
constexpr std::string_view kInterpolationNames[] = {"linear", "smooth"};
constexpr std::string_view kParameterTypes[] = {"float", "int", "bool", "trigger"};
constexpr std::string_view kConditionModes[] = {"true", "false",  "greater",
                                                "less", "equals", "notEqual"};

// `keys` must already be known to be an array. Tangents are accepted on linear curves too, but
// evaluation ignores them there.
bool ReadKeys(Reader& r, const json& keys, AnimationCurve& out, bool smooth,
              const std::string& where) {
    std::vector<Keyframe> frames;
    std::vector<bool> hasTangents;
    for (std::size_t k = 0; k < keys.size(); ++k) {
        const json& key = keys[k];
        // Three numbers are refused: tangents come as a pair or not at all. The array test must
        // come first, since the size alone would not rule out an object.
        const bool shaped =
            key.is_array() && (key.size() == 2 || key.size() == 4) &&
            std::all_of(key.begin(), key.end(), [](const json& v) { return v.is_number(); });
        if (!shaped)
            return r.Fail(where + ", key " + std::to_string(k),
                          "needs [time, value] or [time, value, inTangent, outTangent]");
        Keyframe f{key[0].get<float>(), key[1].get<float>()};
        if (key.size() == 4) {
            f.inTangent = key[2].get<float>();
            f.outTangent = key[3].get<float>();
        }
        frames.push_back(f);
        hasTangents.push_back(key.size() == 4);
    }
    out = AnimationCurve(frames, smooth ? CurveInterpolation::Smooth : CurveInterpolation::Linear);
    if (!smooth) return true;
    // Computed slopes for the keys that give none; given ones stay.
    AnimationCurve computed = out;
    computed.ComputeAutoTangents();
    for (std::size_t k = 0; k < frames.size(); ++k)
        if (!hasTangents[k]) frames[k] = computed.keys()[k];
    out = AnimationCurve(std::move(frames), CurveInterpolation::Smooth);
    return true;
}

bool ReadCurve(Reader& r, const json& j, ClipCurve& out, const std::string& where) {
    if (!r.Object(j, where)) return false;
    if (!r.String(j, "path", out.path, where, false)) return false;
    if (!r.String(j, "type", out.type, where, false)) return false;
    if (!r.String(j, "property", out.property, where, true)) return false;
    const bool smooth = r.Choice(j, "interpolation", kInterpolationNames, 0, where) == 1;
    const json* keys = r.Array(j, "keys", where);
    // One test covers both the interpolation choice and the list type, neither of which reports
    // failure through its result.
    if (!r.ok()) return false;
    if (!keys) return r.Fail(where, "needs \"keys\"");
    return ReadKeys(r, *keys, out.curve, smooth, where);
}

bool ReadCondition(Reader& r, const json& j, AnimatorCondition& out, const std::string& where) {
    if (!r.Object(j, where) || !r.String(j, "parameter", out.parameter, where, true)) return false;
    out.mode = static_cast<ConditionMode>(r.Choice(j, "mode", kConditionModes, 0, where));
    return r.Number(j, "value", out.threshold, where);
}

// Appends to `out.blend` as it goes, so a failure midway leaves a partly filled state that the
// caller has to drop. A motion must name its clip, but its threshold may be missing.
bool ReadBlend(Reader& r, const json& j, AnimatorState& out, const std::string& where) {
    if (!r.Object(j, where) || !r.String(j, "parameter", out.blendParameter, where, true))
        return false;
    const json* motions = r.Array(j, "motions", where);
    if (!r.ok()) return false;
    if (!motions) return r.Fail(where, "needs \"motions\"");
    for (std::size_t i = 0; i < motions->size(); ++i) {
        const std::string at = where + ", motion " + std::to_string(i);
        BlendMotion m;
        if (!r.Object((*motions)[i], at) || !r.String((*motions)[i], "clip", m.clip, at, true) ||
            !r.Number((*motions)[i], "threshold", m.threshold, at))
            return false;
        out.blend.push_back(std::move(m));
    }
    return true;
}

// The clip is optional because a state can take its motions from a blend instead. Neither is
// demanded here, so a state with only a name is read successfully.
bool ReadState(Reader& r, const json& j, AnimatorState& out, const std::string& where) {
    if (!r.Object(j, where) || !r.String(j, "name", out.name, where, true) ||
        !r.String(j, "clip", out.clip, where, false) || !r.Number(j, "speed", out.speed, where))
        return false;
    const auto blend = j.find("blend");
    return blend == j.end() || ReadBlend(r, *blend, out, where + ", blend");
}

bool ReadTransition(Reader& r, const json& j, AnimatorTransition& out, const std::string& where) {
    if (!r.Object(j, where) || !r.String(j, "from", out.from, where, true) ||
        !r.String(j, "to", out.to, where, true) || !r.Number(j, "duration", out.duration, where) ||
        !r.Bool(j, "hasExitTime", out.hasExitTime, where) ||
        !r.Number(j, "exitTime", out.exitTime, where))
        return false;
    const json* conditions = r.Array(j, "conditions", where);
    if (!r.ok()) return false;
    // A transition without conditions is accepted and keeps an empty list.
    if (!conditions) return true;
    for (std::size_t i = 0; i < conditions->size(); ++i) {
        AnimatorCondition c;
        if (!ReadCondition(r, (*conditions)[i], c, where + ", condition " + std::to_string(i)))
            return false;
        out.conditions.push_back(std::move(c));
    }
    return true;
}

// Reads an optional list, giving each entry a fresh `item` so nothing carries over from the one
// before. The first entry that fails to read ends the whole list, and its zero-based index goes
// into the location, as in "curve 2".
template <class T, class Fn>
bool ReadList(Reader& r, const json& obj, const char* key, std::vector<T>& out, const char* what,
              const std::string& where, Fn read) {
    const json* list = r.Array(obj, key, where);
    if (!r.ok()) return false;
    if (!list) return true;
    for (std::size_t i = 0; i < list->size(); ++i) {
        T item;
        if (!read(r, (*list)[i], item, where + ", " + what + " " + std::to_string(i))) return false;
        out.push_back(std::move(item));
    }
    return true;
}

bool ReadParameter(Reader& r, const json& j, AnimatorParameter& out, const std::string& where) {
    if (!r.Object(j, where) || !r.String(j, "name", out.name, where, true)) return false;
    out.type = static_cast<AnimatorParameterType>(r.Choice(j, "type", kParameterTypes, 0, where));
    // The type choice returns a usable index even after an error, so the failure has to be picked
    // up here.
    if (!r.ok()) return false;
    const auto def = j.find("default");
    if (def == j.end()) return true;
    // Every parameter type stores its default as a float: true becomes 1 and false 0. The form
    // isn't matched against the type, so a bool parameter may also be given a number.
    if (def->is_boolean()) {
        out.defaultValue = def->get<bool>() ? 1.0f : 0.0f;
        return true;
    }
    if (!def->is_number()) return r.Fail(where, "\"default\" must be a number or true/false");
    out.defaultValue = def->get<float>();
    return true;
}

}  // namespace

std::optional<AnimationClip> ClipFromJson(const json& j, std::string& error) {
    Reader r(error);
    AnimationClip clip;
    std::string where = "animation clip";
    // The name is read first so that later messages can say which clip they concern.
    if (!r.Object(j, where) || !r.String(j, "name", clip.name, where, true)) return std::nullopt;
    where += " '" + clip.name + "'";
    float length = -1;
    clip.wrapMode = static_cast<WrapMode>(r.Choice(j, "wrap", kWrapNames, 0, where));
    if (!r.ok() || !r.Number(j, "length", length, where) ||
        !ReadList(r, j, "curves", clip.curves, "curve", where, ReadCurve))
        return std::nullopt;
    // Presence decides, not the value, so the -1 above never reaches the clip and a negative
    // length in the JSON is kept for validation to report. With keys at 0, 0.05 and 0.2 and no
    // length given, the clip lasts 0.2 seconds.
    clip.length = j.contains("length") ? length : clip.LastKeyTime();
    return clip;
}

std::optional<AnimatorController> ControllerFromJson(const json& j, std::string& error) {
    Reader r(error);
    AnimatorController c;
    std::string where = "animator controller";
    if (!r.Object(j, where) || !r.String(j, "name", c.name, where, true)) return std::nullopt;
    where += " '" + c.name + "'";
    // The chain stops at the first step that returns false. Transitions are not compared with the
    // states read before them, so a name that matches no state is not noticed at this point.
    if (!r.String(j, "defaultState", c.defaultState, where, false) ||
        !r.String(j, "layerName", c.layerName, where, false) ||
        !ReadList(r, j, "parameters", c.parameters, "parameter", where, ReadParameter) ||
        !ReadList(r, j, "states", c.states, "state", where, ReadState) ||
        !ReadList(r, j, "transitions", c.transitions, "transition", where, ReadTransition))
        return std::nullopt;
    return c;
}

}  // namespace strike
