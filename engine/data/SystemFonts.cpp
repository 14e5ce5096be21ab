/*
 * Maps the font names the game uses to files below a font root. One static table feeds both the
 * list of names and the lookup, so the two agree. The lookup takes the first listed file that
 * exists, and a known font without a file still yields a Font object.
 */
#include "engine/data/SystemFonts.h"

#include <string>

#include "engine/core/Log.h"

namespace strike {
namespace {

// The path must be relative, since joining an absolute one would discard the font root. The index
// picks a face inside a collection file.
struct FontFile {
    const char* path;  // below the font root
    int faceIndex;
};

struct KnownFont {
    std::string_view name;
    bool hasChinese;
    const char* package;  // for the warning when none of the files is there
    std::vector<FontFile> files;
};

const std::vector<KnownFont>& KnownFonts() {
    static const std::vector<KnownFont> fonts = {
        {"Sans", false, "fonts-dejavu-core", {{"truetype/dejavu/DejaVuSans.ttf", 0}}},
        {"Chinese",
         true,
         "fonts-wqy-microhei",
         {{"truetype/wqy/wqy-microhei.ttc", 0},
          // Noto's collection holds Japanese, Korean, then Simplified Chinese.
          {"opentype/noto/NotoSansCJK-Regular.ttc", 2}}},
    };
    return fonts;
}

}  // namespace

const std::vector<std::string_view>& SystemFontNames() {
    // Built once; the views point at string literals in the table, so they stay valid.
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const KnownFont& s : KnownFonts()) n.push_back(s.name);
        return n;
    }();
    return names;
}

std::shared_ptr<Font> FindSystemFont(std::string_view name, const std::filesystem::path& fontRoot) {
    for (const KnownFont& known : KnownFonts()) {
        if (known.name != name) continue;
        auto font = std::make_shared<Font>();
        font->name = std::string(name);
        font->hasChinese = known.hasChinese;
        // With an error code, a path that can't be examined counts as absent instead of throwing.
        std::error_code ec;
        for (const FontFile& f : known.files)
            if (std::filesystem::is_regular_file(fontRoot / f.path, ec)) {
                font->path = (fontRoot / f.path).string();
                font->faceIndex = f.faceIndex;
                return font;
            }
        Log::Warning("font " + font->name + " is not installed; install " + known.package +
                     " for it (text falls back to the built-in font)");
        return font;
    }
    return nullptr;
}

}  // namespace strike
