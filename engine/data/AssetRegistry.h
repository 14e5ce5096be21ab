#pragma once
// Named assets of one engine, all made in code: nothing is read from disk but the system
// fonts. Each asset is made on its first lookup and kept for the engine's life, so start-up
// only fills a table of names. Main thread only.
//
//   Mesh       Cube, Sphere, SphereLow (10 segments: crowns, boulders), Capsule, Cylinder,
//              Plane, Quad, Wedge, Cone, Arch (see Primitives.h for sizes)
//   Texture    solid colours (White, Black, Gray, DarkGray, Red, Green, Blue, Yellow, Orange,
//              Cyan, Magenta, Brown, Clear; 4 x 4), gradients (GradientVertical,
//              GradientHorizontal, GradientRadial, Sky, Vignette; 64 x 64), white icons to tint
//              (Circle, Ring, Crosshair, Arrow, Heart, Star, RoundedRect) and a gold Coin
//              (64 x 64), and text labels: any name "Text:..." renders the text after the
//              colon, white on clear, 32 px high
//   AudioClip  none built in: the game adds its synthesised clips as content (below)
//   Font       Sans (DejaVu Sans), Chinese (WenQuanYi Micro Hei, also covers Latin); a font
//              that is not installed logs a warning on lookup and has an empty path
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/EngineSystem.h"

namespace strike {

class EngineContext;
class LabelRenderer;

class AssetRegistry : public EngineSystem {
  public:
    static constexpr SystemStage kStage = SystemStage::Content;

    static constexpr std::string_view kTextPrefix = "Text:";

    explicit AssetRegistry(EngineContext& engine);
    ~AssetRegistry() override;

    // The named asset; an empty Asset (and an error in the log) when there is none.
    template <class T>
    Asset<T> Get(std::string_view name) {
        auto found = std::static_pointer_cast<T>(Find(T::AssetType, name));
        if (!found) ReportMissing(T::AssetType, name);
        return Asset<T>(std::move(found), std::string(name));
    }
    // Type-erased lookup for the data loader; null, without logging, when there is none.
    std::shared_ptr<void> Find(std::string_view assetType, std::string_view name);
    bool Has(std::string_view assetType, std::string_view name);
    // The fixed names of a type, sorted (text labels are made for any "Text:" name).
    std::vector<std::string> Names(std::string_view assetType);

    // Adds or replaces an asset made on its first lookup.
    template <class T>
    void Add(std::string name, std::function<std::shared_ptr<T>()> make) {
        AddErased(std::string(T::AssetType), std::move(name),
                  [make = std::move(make)]() -> std::shared_ptr<void> { return make(); });
    }

    // Content of the program (its sounds, say) added to every registry, like the type
    // registry's classes: once per process, before or after registries exist. Each registry
    // calls `fill` once, before its next lookup. Registering the same function twice is
    // harmless.
    using ContentFill = void (*)(AssetRegistry&);
    static void AddContent(ContentFill fill);

  private:
    struct Entry {
        std::function<std::shared_ptr<void>()> make;
        std::shared_ptr<void> made;
    };
    using Table = std::map<std::string, Entry, std::less<>>;

    void AddErased(std::string assetType, std::string name,
                   std::function<std::shared_ptr<void>()> make);
    void AddBuiltIns();
    void FillNewContent();
    std::shared_ptr<void> MakeLabel(std::string_view text);
    static void ReportMissing(std::string_view assetType, std::string_view name);

    std::map<std::string, Table, std::less<>> tables_;
    std::size_t contentFilled_ = 0;          // how many of the program's content fills ran
    std::unique_ptr<LabelRenderer> labels_;  // made with the first label
};

}  // namespace strike
