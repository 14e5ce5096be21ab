/*
 * Reads a level button's text from its Text component, with a fallback when the component is
 * absent.
 */
#include "game/core/LevelLoader.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"

namespace strike {

std::string LevelLoader::levelText() const {
    const Text* label = GetComponent<Text>();
    return label ? label->text : std::string();
}

}  // namespace strike
