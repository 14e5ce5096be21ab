/*
 * Stores validated clips and controllers by name and loads them from JSON. Text is parsed into a
 * document, each list entry is converted to a struct, and the struct is validated before it is
 * stored, so direct additions and loaded ones pass the same checks. Entries are held as shared
 * pointers to const, which lets players share one copy. Problems are logged, and a bad entry
 * doesn't stop the others from loading.
 */
#include "engine/animation/AnimationLibrary.h"

#include <nlohmann/json.hpp>

#include "engine/animation/AnimationJson.h"
#include "engine/core/Log.h"

namespace strike {
namespace {

// Logs every problem, not only the first, and returns true when there are none. An empty source,
// as used for direct additions, drops the prefix.
bool Report(const std::vector<std::string>& problems, std::string_view source) {
    const std::string prefix = source.empty() ? std::string() : std::string(source) + ": ";
    for (const std::string& p : problems) Log::Error(prefix + p);
    return problems.empty();
}

template <class T, class Parse, class Add>
int LoadList(const nlohmann::json& document, const char* key, std::string_view source, Parse parse,
             Add add) {
    const auto it = document.find(key);
    if (it == document.end()) return 0;
    if (!it->is_array()) {
        Log::Error(std::string(source) + ": \"" + key + "\" must be a list");
        return 0;
    }
    int added = 0;
    for (const nlohmann::json& entry : *it) {
        std::string error;
        std::optional<T> item = parse(entry, error);
        if (!item) {
            Log::Error(std::string(source) + ": " + error + "; skipped");
            continue;
        }
        // An entry that parsed can still be refused by validation, so only stored ones count.
        if (add(std::move(*item))) ++added;
    }
    return added;
}

}  // namespace

bool AnimationLibrary::AddClip(AnimationClip clip) {
    return StoreClip(std::move(clip), {});
}

bool AnimationLibrary::StoreClip(AnimationClip clip, std::string_view source) {
    if (!Report(clip.Validate(), source)) return false;
    // The name is copied before the clip is moved from, which would otherwise leave the key
    // unreliable.
    std::string key = clip.name;
    // A clip with a name already in use replaces the entry; pointers handed out earlier keep the
    // older clip alive.
    clips_[std::move(key)] = std::make_shared<const AnimationClip>(std::move(clip));
    return true;
}

// Gives null for an unknown name.
std::shared_ptr<const AnimationClip> AnimationLibrary::FindClip(std::string_view name) const {
    const auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : it->second;
}

bool AnimationLibrary::AddController(AnimatorController controller) {
    return StoreController(std::move(controller), {});
}

bool AnimationLibrary::StoreController(AnimatorController controller, std::string_view source) {
    if (!Report(controller.Validate(), source)) return false;
    std::string key = controller.name;
    controllers_[std::move(key)] =
        std::make_shared<const AnimatorController>(std::move(controller));
    return true;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::FindController(
    std::string_view name) const {
    const auto it = controllers_.find(name);
    return it == controllers_.end() ? nullptr : it->second;
}

// Returns how many entries were stored, replacements included: three clips with one refused, plus
// one controller, give 3. Either list may be missing.
int AnimationLibrary::LoadJson(const nlohmann::json& document, std::string_view source) {
    if (!document.is_object()) {
        Log::Error(std::string(source) + ": expected an object with \"clips\" and \"controllers\"");
        return 0;
    }
    const int clips = LoadList<AnimationClip>(
        document, "clips", source, ClipFromJson,
        [&](AnimationClip clip) { return StoreClip(std::move(clip), source); });
    const int controllers = LoadList<AnimatorController>(
        document, "controllers", source, ControllerFromJson,
        [&](AnimatorController c) { return StoreController(std::move(c), source); });
    return clips + controllers;
}

int AnimationLibrary::LoadJsonText(std::string_view text, std::string_view source) {
    // With exceptions turned off, a syntax error yields a discarded value, which is tested next,
    // instead of a throw.
    const nlohmann::json document =
        nlohmann::json::parse(text, nullptr, false, /*ignore_comments=*/true);
    if (document.is_discarded()) {
        Log::Error(std::string(source) + ": not valid JSON");
        return 0;
    }
    return LoadJson(document, source);
}

}  // namespace strike
