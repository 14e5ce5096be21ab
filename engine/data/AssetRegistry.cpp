/*
 * Keeps a two-level table, asset type then name, whose entries pair a factory with the object it
 * made. The constructor registers the built-in factories, and program-wide content fills are
 * queued in a list shared by all registries. Find, Has and Names first run the fills this registry
 * hasn't run yet, so added content is visible to each of them. Find then calls the factory if
 * nothing is made yet, while text labels skip the factory and are drawn on demand by a
 * LabelRenderer, which itself gets its font through Find.
 */
#include "engine/data/AssetRegistry.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/data/Font.h"
#include "engine/data/LabelRenderer.h"
#include "engine/data/Mesh.h"
#include "engine/data/Primitives.h"
#include "engine/data/ProceduralTextures.h"
#include "engine/data/SystemFonts.h"
#include "engine/data/Texture.h"

namespace strike {
namespace {

// The font text labels are drawn with: the one that covers Chinese too, else Latin only.
constexpr std::string_view kLabelFonts[] = {"Chinese", "Sans"};

// A function-local static is built on first use, so AddContent works even from another file's
// static initialiser, whatever order those run in.
std::vector<AssetRegistry::ContentFill>& ProgramContent() {
    static std::vector<AssetRegistry::ContentFill> fills;
    return fills;
}

}  // namespace

AssetRegistry::AssetRegistry(EngineContext&) {
    AddBuiltIns();
}

// Defined here, where LabelRenderer is a complete type; the header only forward-declares it, and
// the unique_ptr needs the full type to delete it.
AssetRegistry::~AssetRegistry() = default;

void AssetRegistry::AddErased(std::string assetType, std::string name,
                              std::function<std::shared_ptr<void>()> make) {
    // Assigning a whole new Entry also drops any object already made under this name: the next
    // Find runs the new factory, while holders of the old shared_ptr keep the old object.
    tables_[std::move(assetType)][std::move(name)] = Entry{std::move(make), nullptr};
}

void AssetRegistry::AddBuiltIns() {
    Add<Mesh>("Cube", [] { return MakeCube(); });
    // 16 segments: heads and bullets up close look round; software GL pays per triangle.
    Add<Mesh>("Sphere", [] { return MakeSphere(16); });
    Add<Mesh>("SphereLow", [] {
        auto mesh = MakeSphere(10);
        mesh->name = "SphereLow";
        return mesh;
    });
    Add<Mesh>("Capsule", [] { return MakeCapsule(); });
    Add<Mesh>("Cylinder", [] { return MakeCylinder(); });
    Add<Mesh>("Plane", [] { return MakePlane(); });
    Add<Mesh>("Quad", [] { return MakeQuad(); });
    Add<Mesh>("Wedge", [] { return MakeWedge(); });
    Add<Mesh>("Cone", [] { return MakeCone(); });
    Add<Mesh>("Arch", [] { return MakeArch(); });

    const std::pair<const char*, Color> solids[] = {
        {"White", Color::white()},
        {"Black", Color::black()},
        {"Gray", Color::gray()},
        {"DarkGray", Color(0.25f, 0.25f, 0.25f)},
        {"Red", Color::red()},
        {"Green", Color::green()},
        {"Blue", Color::blue()},
        {"Yellow", Color::yellow()},
        {"Orange", Color(1.0f, 0.5f, 0.0f)},
        {"Cyan", Color::cyan()},
        {"Magenta", Color::magenta()},
        {"Brown", Color(0.45f, 0.3f, 0.15f)},
        {"Clear", Color::clear()},
    };
    // Name and colour are copied into the factory because it runs long after this local array is
    // gone.
    for (const auto& [name, color] : solids)
        Add<Texture>(name, [n = std::string(name), c = color] { return MakeSolidTexture(n, c); });

    struct Gradient {
        const char* name;
        GradientKind kind;
        Color from, to;
    };
    const Gradient gradients[] = {
        {"GradientVertical", GradientKind::Vertical, Color::white(), Color::black()},
        {"GradientHorizontal", GradientKind::Horizontal, Color::white(), Color::black()},
        {"GradientRadial", GradientKind::Radial, Color::white(), Color::black()},
        {"Sky", GradientKind::Vertical, Color(0.25f, 0.45f, 0.85f), Color(0.8f, 0.9f, 1.0f)},
        {"Vignette", GradientKind::Radial, Color::clear(), Color::black()},
    };
    for (const Gradient& g : gradients)
        Add<Texture>(g.name, [g] { return MakeGradientTexture(g.name, g.kind, g.from, g.to); });

    const std::pair<const char*, IconShape> icons[] = {
        {"Circle", IconShape::Circle},
        {"Ring", IconShape::Ring},
        {"Crosshair", IconShape::Crosshair},
        {"Arrow", IconShape::Arrow},
        {"Heart", IconShape::Heart},
        {"Star", IconShape::Star},
        {"RoundedRect", IconShape::RoundedRect},
        {"Coin", IconShape::Coin},
    };
    for (const auto& [name, shape] : icons)
        Add<Texture>(name, [n = std::string(name), s = shape] { return MakeIconTexture(n, s); });

    // The factory captures the view, not a copy of the characters, so the names behind
    // SystemFontNames() must outlive the registry.
    for (std::string_view font : SystemFontNames())
        Add<Font>(std::string(font), [font] { return FindSystemFont(font); });
}

void AssetRegistry::AddContent(ContentFill fill) {
    auto& fills = ProgramContent();
    // Fills are compared by function pointer. New ones go at the end and none are removed, because
    // each registry remembers its progress as an index into this list.
    if (std::find(fills.begin(), fills.end(), fill) == fills.end()) fills.push_back(fill);
}

void AssetRegistry::FillNewContent() {
    // The index moves on before the fill is called, so a fill that itself looks up an asset
    // re-enters here and carries on with the next fill instead of recursing into itself. The size
    // is read again each turn, so a fill added meanwhile runs too. With three fills and
    // contentFilled_ at 1, the ones at 1 and 2 run.
    const auto& fills = ProgramContent();
    while (contentFilled_ < fills.size()) fills[contentFilled_++](*this);
}

std::shared_ptr<void> AssetRegistry::Find(std::string_view assetType, std::string_view name) {
    FillNewContent();
    auto table = tables_.find(assetType);
    if (table == tables_.end()) return nullptr;
    auto it = table->second.find(name);
    if (it == table->second.end()) {
        // Only a missing Texture name with the prefix continues: "Text:Go" passes "Go" to
        // MakeLabel. MakeLabel calls Find again for its fonts, and `it` stays valid because
        // std::map insertions don't move existing entries.
        if (assetType != Texture::AssetType || !name.starts_with(kTextPrefix)) return nullptr;
        // Labels are made for any text, and kept like every other asset.
        it = table->second.emplace(std::string(name), Entry{}).first;
        it->second.made = MakeLabel(name.substr(kTextPrefix.size()));
    }
    Entry& entry = it->second;
    // A label entry has no factory, hence the second test. A factory that returns null leaves
    // `made` empty and is called again on the next lookup.
    if (!entry.made && entry.make) entry.made = entry.make();
    return entry.made;
}

bool AssetRegistry::Has(std::string_view assetType, std::string_view name) {
    FillNewContent();
    auto table = tables_.find(assetType);
    if (table == tables_.end()) return false;
    // Answers without making anything, so true means the name is known, not that its factory will
    // succeed.
    return table->second.count(name) > 0 ||
           (assetType == Texture::AssetType && name.starts_with(kTextPrefix));
}

std::vector<std::string> AssetRegistry::Names(std::string_view assetType) {
    FillNewContent();
    std::vector<std::string> names;
    auto table = tables_.find(assetType);
    if (table == tables_.end()) return names;
    // The map iterates in name order, which gives the sorted result; labels cached by earlier
    // lookups are left out.
    for (const auto& [name, entry] : table->second)
        if (!name.starts_with(kTextPrefix)) names.push_back(name);
    return names;
}

std::shared_ptr<void> AssetRegistry::MakeLabel(std::string_view text) {
    // The renderer is kept even when neither font loads, so the fonts are tried once, not for each
    // label.
    if (!labels_) {
        labels_ = std::make_unique<LabelRenderer>();
        for (std::string_view fontName : kLabelFonts) {
            auto font = std::static_pointer_cast<Font>(Find(Font::AssetType, fontName));
            if (font && labels_->Load(*font)) break;
        }
    }
    // The prefix goes back on so that the label's name matches the key it is stored under.
    return labels_->Render(std::string(kTextPrefix) + std::string(text), text);
}

void AssetRegistry::ReportMissing(std::string_view assetType, std::string_view name) {
    Log::Error("no " + std::string(assetType) + " asset named \"" + std::string(name) + "\"");
}

}  // namespace strike
