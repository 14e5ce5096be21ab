#pragma once
// Renders one line of UTF-8 text into a texture with stb_truetype, for the registry's
// "Text:..." labels.
#include <memory>
#include <string>
#include <string_view>

#include "engine/data/Font.h"
#include "engine/data/Texture.h"

namespace strike {

class LabelRenderer {
  public:
    LabelRenderer();
    ~LabelRenderer();
    LabelRenderer(const LabelRenderer&) = delete;
    LabelRenderer& operator=(const LabelRenderer&) = delete;

    // Reads the font file; false, with a warning in the log, when it cannot be used.
    bool Load(const Font& font);

    // White text on clear, `pixelHeight` from the font's ascent to its descent, 2 px of
    // margin on every side. Characters the font lacks draw as its missing-glyph shape;
    // line breaks count as spaces. Without a loaded font the texture is 1 x 1 and clear.
    std::shared_ptr<Texture> Render(std::string name, std::string_view utf8,
                                    int pixelHeight = 32) const;

  private:
    struct Face;
    std::unique_ptr<Face> face_;
};

}  // namespace strike
