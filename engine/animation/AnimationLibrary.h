#pragma once
// The clips and Animator controllers of one engine, by name. Registered at start (in code,
// from the stock builders, or from JSON data) and looked up when components bind.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

namespace strike {

class AnimationLibrary {
  public:
    // Adds a clip, replacing one of the same name (players already holding the old one keep
    // it). An invalid clip is logged line by line and not added.
    bool AddClip(AnimationClip clip);
    std::shared_ptr<const AnimationClip> FindClip(std::string_view name) const;

    // As AddClip, for controllers.
    bool AddController(AnimatorController controller);
    std::shared_ptr<const AnimatorController> FindController(std::string_view name) const;

    // A document {"clips": [...], "controllers": [...]} (either list may be missing). Each bad
    // entry is logged with `source` and skipped. Returns how many entries were added.
    int LoadJson(const nlohmann::json& document, std::string_view source);
    int LoadJsonText(std::string_view text, std::string_view source);

    std::size_t clipCount() const { return clips_.size(); }

  private:
    bool StoreClip(AnimationClip clip, std::string_view source);
    bool StoreController(AnimatorController controller, std::string_view source);

    std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace strike
