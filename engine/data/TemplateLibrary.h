#pragma once
// The template objects of one engine (data/templates/NAME.json), each loaded on first use
// and kept. A template lives under an inactive holder in the persistent scene, so its hooks
// never run and GameObject::Find never sees it; Object::Instantiate(Get("Soldier"), ...)
// makes live copies, at the position and rotation stored in the template's root. The holder
// goes with the persistent scene when the engine shuts down.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"

namespace strike {

class DataReport;
class EngineContext;
class GameObject;

class TemplateLibrary : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Content;

    explicit TemplateLibrary(EngineContext& engine);

    // Where the template files are; set before the first Get. Changing it forgets the
    // templates loaded so far (their objects are destroyed at the end of the frame).
    void SetDirectory(std::filesystem::path dir);

    // The template's root, loading it on first use; null when there is no such file, when
    // its root could not be built, or when it is asked for while it is being built (a
    // template inside itself). Errors in the file go to `report` (and the log), once.
    GameObject* Get(std::string_view name, DataReport& report);
    GameObject* Get(std::string_view name);
    // Why Get gave null, worded for an error at the place that asked for the template.
    std::string WhyMissing(std::string_view name) const;
    // True when the file is there but its root could not be built. Its errors were reported
    // when it was tried, so the places that ask for it need not repeat them.
    bool FailedToLoad(std::string_view name) const { return failed_.count(name) > 0; }
    bool Has(std::string_view name) const;
    // Names of every template file in the directory, sorted.
    std::vector<std::string> Names() const;

  private:
    GameObject* Load(const std::string& name, DataReport& report);
    GameObject& Holder();

    EngineContext& engine_;
    std::filesystem::path dir_;
    Ref<GameObject> holder_;
    std::map<std::string, Ref<GameObject>, std::less<>> loaded_;
    std::set<std::string, std::less<>> failed_;  // missing or unbuildable: not retried
    std::vector<std::string> loading_;           // templates being built, for cycles
};

}  // namespace strike
