/*
 * Loads template objects from JSON files on demand and keeps them by name. Get answers from the
 * loaded map or passes the name to Load, which reads the file, builds the object under the
 * inactive holder and records success or failure. The loading list acts as a stack of builds in
 * progress, which lets a nested Get detect a cycle. SetDirectory resets the loaded and failed
 * names together.
 */
#include "engine/data/TemplateLibrary.h"

#include <algorithm>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/DataFile.h"
#include "engine/data/DataReport.h"
#include "engine/data/ObjectBuilder.h"

namespace strike {

TemplateLibrary::TemplateLibrary(EngineContext& engine) : engine_(engine) {}

void TemplateLibrary::SetDirectory(std::filesystem::path dir) {
    dir_ = std::move(dir);
    // Destroy the objects while the map still refers to them; clearing it first would lose track
    // of them.
    for (auto& [name, root] : loaded_)
        if (root) Object::Destroy(root.get());
    loaded_.clear();
    failed_.clear();
}

// An error while examining the file counts as no file.
bool TemplateLibrary::Has(std::string_view name) const {
    if (loaded_.count(name)) return true;
    std::error_code ec;
    return IsDataName(name) &&
           std::filesystem::is_regular_file(dir_ / (std::string(name) + ".json"), ec);
}

std::vector<std::string> TemplateLibrary::Names() const {
    return DataNamesIn(dir_);
}

GameObject* TemplateLibrary::Get(std::string_view name) {
    DataReport report;  // errors are logged; nobody counts them here
    return Get(name, report);
}

GameObject* TemplateLibrary::Get(std::string_view name, DataReport& report) {
    // An entry whose reference has become empty doesn't count, so that template is loaded again.
    if (auto it = loaded_.find(name); it != loaded_.end() && it->second) return it->second.get();
    if (FailedToLoad(name) || !Has(name)) return nullptr;
    // Returning null here stops endless recursion when a template contains itself.
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) return nullptr;
    return Load(std::string(name), report);
}

std::string TemplateLibrary::WhyMissing(std::string_view name) const {
    const std::string n(name);
    // If A contains B and B contains A, the list is A, B when A is asked for again, and the
    // message shows "A > B > A".
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) {
        std::string chain;
        for (const std::string& each : loading_) chain.append(each).append(" > ");
        return std::string("template \"")
            .append(n)
            .append("\" contains itself (")
            .append(chain)
            .append(n)
            .append("); break the loop");
    }
    if (FailedToLoad(name))
        return std::string("template \"").append(n).append("\" failed to load; fix its errors");
    return std::string("no template named \"")
        .append(n)
        .append("\" in ")
        .append(dir_.string())
        .append("; add ")
        .append(n)
        .append(".json there or fix the name");
}

// Created on first need, and again if the reference has become empty.
GameObject& TemplateLibrary::Holder() {
    if (!holder_) {
        holder_ = engine_.persistentScene().CreateObject("[templates]");
        holder_->SetActive(false);
    }
    return *holder_;
}

GameObject* TemplateLibrary::Load(const std::string& name, DataReport& report) {
    const DataFile file = ReadDataFile(dir_ / (name + ".json"));
    if (!ReportDataFile(file, report)) {
        // Remembering the name keeps later calls to Get from reading the broken file again;
        // SetDirectory clears it.
        failed_.insert(name);
        return nullptr;
    }
    // The name must be on the list during the build for nested requests to see it, and off it
    // before references resolve, when the template counts as loaded.
    loading_.push_back(name);
    ObjectBuilder builder(engine_, file.file, report);
    GameObject* root = builder.BuildTemplate(file.root, *Holder().transform());
    loading_.pop_back();
    if (!root) {
        failed_.insert(name);
        return nullptr;
    }
    // Known before its references resolve, so a template may refer to itself.
    loaded_[name] = root;
    builder.ResolveReferences();
    return root;
}

}  // namespace strike
