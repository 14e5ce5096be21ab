/*
 * Tests the registry that makes meshes, textures, fonts and sounds by type and name, and the
 * search for system fonts. Assets are made from recipes when first asked for and then kept, so
 * asking the same registry again gives the same object. Made textures are judged by their pixels,
 * mostly by whether alpha at chosen points is above 128. Checks that need real glyphs depend on
 * the fonts installed on the machine.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/EngineContext.h"
#include "engine/core/Log.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/Font.h"
#include "engine/data/Mesh.h"
#include "engine/data/SoundSynth.h"
#include "engine/data/SystemFonts.h"
#include "engine/data/Texture.h"
#include "tests/platform/prefs/TempDir.h"

namespace strike {
namespace {

class AssetRegistryTest : public ::testing::Test {
  protected:
    template <class T>
    std::shared_ptr<T> Make(std::string_view name) {
        // Find returns an untyped pointer. The cast holds because the same T supplies the type
        // name used for the search, and a null result stays null.
        return std::static_pointer_cast<T>(assets.Find(T::AssetType, name));
    }
    // Pixels are stored row by row in four bytes with alpha last: in a texture 64 wide, (1, 1) is
    // pixel 65 and its alpha is byte 263.
    static int Alpha(const Texture& t, int x, int y) { return t.rgba[(y * t.width + x) * 4 + 3]; }
    static int Opaque(const Texture& t) {
        int n = 0;
        // Starts at the first alpha byte and moves on a pixel at a time; a true comparison adds 1.
        for (std::size_t i = 3; i < t.rgba.size(); i += 4) n += t.rgba[i] > 128;
        return n;
    }

    EngineContext engine;
    AssetRegistry& assets = engine.GetSystem<AssetRegistry>();
};

TEST_F(AssetRegistryTest, EveryNamedAssetIsMadeAndWellFormed) {
    EXPECT_EQ(assets.Names("Mesh"),
              (std::vector<std::string>{"Arch", "Capsule", "Cone", "Cube", "Cylinder", "Plane",
                                        "Quad", "Sphere", "SphereLow", "Wedge"}));
    for (const std::string& name : assets.Names("Mesh")) {
        SCOPED_TRACE(name);
        auto mesh = Make<Mesh>(name);
        ASSERT_NE(mesh, nullptr);
        EXPECT_FALSE(mesh->vertices.empty());
        EXPECT_EQ(mesh->normals.size(), mesh->vertices.size());
        // Each triangle takes three indices, so a remainder would mean an incomplete one.
        EXPECT_EQ(mesh->indices.size() % 3, 0u);
    }
    for (const std::string& name : assets.Names("Texture")) {
        SCOPED_TRACE(name);
        auto t = Make<Texture>(name);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->name, name);
        EXPECT_GT(t->width, 0);
        EXPECT_EQ(t->rgba.size(), static_cast<std::size_t>(t->width * t->height * 4));
    }
    for (const std::string& name : assets.Names("Font")) {
        auto font = Make<Font>(name);
        ASSERT_NE(font, nullptr);
        // A font that is not installed is still an object, but with an empty path, so there is a
        // file to look for only when the path is set.
        if (!font->path.empty()) {
            EXPECT_TRUE(std::filesystem::exists(font->path)) << name;
        }
    }
}

// Content a program adds: one clip, counting how often its recipe runs.
int chirpsMade = 0;
void AddChirp(AssetRegistry& assets) {
    // Adding only stores the recipe. It runs when the clip is first asked for, which is what the
    // counter makes visible.
    assets.Add<AudioClip>("Chirp", [] {
        ++chirpsMade;
        return SoundSynth("Chirp", 0.1f, 3).Add(Tone{}).Finish();
    });
}

TEST_F(AssetRegistryTest, ProgramContentReachesEveryRegistryAndIsMadeOncePerRegistry) {
    EXPECT_FALSE(assets.Has("AudioClip", "Chirp"));  // this registry exists before the content
    // A static call, so it is not tied to one registry: it must reach the one that already exists
    // as well as those made later.
    AssetRegistry::AddContent(&AddChirp);
    AssetRegistry::AddContent(&AddChirp);  // twice is harmless
    // The counter is global and outlasts a single test, so it is set back before the counting
    // starts.
    chirpsMade = 0;
    auto chirp = Make<AudioClip>("Chirp");
    ASSERT_NE(chirp, nullptr);
    EXPECT_EQ(Make<AudioClip>("Chirp"), chirp);
    Asset<AudioClip> held = assets.Get<AudioClip>("Chirp");
    EXPECT_EQ(held.get(), chirp.get());
    EXPECT_EQ(held.name, "Chirp");
    EXPECT_EQ(chirpsMade, 1);

    EngineContext other;  // made after the content: has it too, made anew and alike
    auto again = std::static_pointer_cast<AudioClip>(
        other.GetSystem<AssetRegistry>().Find("AudioClip", "Chirp"));
    ASSERT_NE(again, chirp);
    // A different object with equal samples: the recipe has to give the same sound on each run.
    EXPECT_EQ(again->samples, chirp->samples);
    EXPECT_EQ(chirpsMade, 2);
    const auto names = assets.Names("AudioClip");
    EXPECT_NE(std::find(names.begin(), names.end(), "Chirp"), names.end());
}

TEST_F(AssetRegistryTest, UnknownNamesGiveNothing) {
    LogCapture log;
    EXPECT_FALSE(assets.Get<Mesh>("Cubee"));
    // Get reports a missing name, while Find and Has below stay silent, so the total at the end is
    // still 1.
    EXPECT_EQ(log.Count(LogLevel::Error, "Cubee"), 1);
    EXPECT_EQ(assets.Find("Mesh", "Cubee"), nullptr);
    EXPECT_EQ(assets.Find("Shader", "Cube"), nullptr);
    // The "Text:" prefix has a meaning for textures only, where any text after it counts as a name
    // that exists.
    EXPECT_FALSE(assets.Has("Mesh", "Text:Cube"));
    EXPECT_TRUE(assets.Has("Texture", "Text:anything at all"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(AssetRegistryTest, TexturesShowTheirShapes) {
    struct Probe {
        const char* texture;
        int x, y;
        bool opaque;
    };
    // Most shapes pair a point inside with one outside. Ring and Vignette are clear in the middle,
    // so for them the opaque point lies away from the centre. Rows count from the top, which puts
    // the arrow's point at y 8.
    const Probe probes[] = {
        {"Circle", 32, 32, true},     {"Circle", 1, 1, false},     {"Ring", 32, 32, false},
        {"Ring", 32, 6, true},        {"Crosshair", 32, 32, true}, {"Crosshair", 44, 44, false},
        {"Arrow", 32, 8, true},       {"Arrow", 8, 56, false},     {"Heart", 32, 34, true},
        {"Heart", 32, 3, false},      {"Star", 32, 32, true},      {"Star", 4, 60, false},
        {"Coin", 32, 32, true},       {"Coin", 1, 1, false},       {"RoundedRect", 32, 32, true},
        {"RoundedRect", 2, 2, false}, {"Vignette", 32, 32, false}, {"Vignette", 0, 0, true},
        {"Red", 0, 0, true},          {"Clear", 0, 0, false},
    };
    for (const Probe& p : probes) {
        auto t = Make<Texture>(p.texture);
        ASSERT_NE(t, nullptr) << p.texture;
        EXPECT_EQ(Alpha(*t, p.x, p.y) > 128, p.opaque) << p.texture << " at " << p.x << "," << p.y;
    }
    auto coin = Make<Texture>("Coin");
    // Row 32, column 32 of a 64-pixel-wide image, which is byte 8320.
    const std::uint8_t* centre = &coin->rgba[(32 * 64 + 32) * 4];
    EXPECT_GT(centre[0], 200);  // gold
    EXPECT_LT(centre[2], 100);
    auto gradient = Make<Texture>("GradientVertical");
    EXPECT_EQ(gradient->rgba[0], 255);            // white at the top
    // The first pixel of the last row, 63, at byte 16128.
    EXPECT_EQ(gradient->rgba[(63 * 64) * 4], 0);  // black at the bottom
}

TEST_F(AssetRegistryTest, TextLabelsRenderTheirText) {
    // Either font is enough for the Latin labels; with neither, there are no glyphs to check.
    if (Make<Font>("Chinese")->path.empty() && Make<Font>("Sans")->path.empty())
        GTEST_SKIP() << "no system font installed";
    auto shortLabel = Make<Texture>("Text:Hi");
    auto longLabel = Make<Texture>("Text:Hello, world");
    ASSERT_TRUE(shortLabel && longLabel);
    EXPECT_EQ(shortLabel, Make<Texture>("Text:Hi"));
    // Twelve characters against two, so even with narrow letters the long label should be over
    // three times as wide. Its height must match, which means that the text does not decide it.
    EXPECT_GT(longLabel->width, shortLabel->width * 3);
    EXPECT_EQ(longLabel->height, shortLabel->height);
    EXPECT_GT(shortLabel->height, 32);
    EXPECT_GT(Opaque(*shortLabel), 20);
    EXPECT_GT(Opaque(*longLabel), Opaque(*shortLabel));
    // These characters need the Chinese font, so a machine with only "Sans" leaves this part out.
    if (!Make<Font>("Chinese")->path.empty()) {
        auto chinese = Make<Texture>("Text:得分");
        EXPECT_GT(chinese->width, shortLabel->width);
        EXPECT_GT(Opaque(*chinese), Opaque(*shortLabel));
    }
}

TEST(SystemFontsTest, AMissingFontWarnsAndHasNoPath) {
    test::TempDir empty;
    LogCapture log;
    for (std::string_view name : SystemFontNames()) {
        // Searching an empty directory makes every font missing, whatever the machine has
        // installed.
        auto font = FindSystemFont(name, empty.Path());
        ASSERT_NE(font, nullptr);
        EXPECT_EQ(font->name, name);
        EXPECT_TRUE(font->path.empty());
    }
    EXPECT_EQ(log.Count(LogLevel::Warning, "not installed"),
              static_cast<int>(SystemFontNames().size()));
    // A name outside the known list gives null, unlike a known font that is merely not installed.
    EXPECT_EQ(FindSystemFont("Comic"), nullptr);
}

}  // namespace
}  // namespace strike
