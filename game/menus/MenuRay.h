#pragma once
// Menus use world-space sprite buttons: the object hit by a ray from the menu camera through
// the pointer, at most kMenuRayLength units, names the button.
#include <cstddef>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "engine/data/Texture.h"
#include "engine/physics/RaycastHit.h"

namespace strike {

class Camera;
class SpriteRenderer;

inline constexpr float kMenuRayLength = 500;

// The ray through the pointer (Input::mousePosition); false without a camera or a hit.
bool MenuRaycast(const Camera* camera, RaycastHit& hit);

// A menu's isDrag, refreshed from the GUI event being run (call it from OnGUI): a pointer
// drag sets it, any other pointer event clears it. The Layout and Repaint passes leave it, so
// a drag is still known in the Update of the frame its finger lifts, whose release the menu
// then ignores.
void RefreshDrag(bool& isDrag);

// Gives each button its look from `looks` (0 normal, 1 pressed): the pressed one to the
// button at `pressed`, the normal one to every other. Missing buttons and looks are skipped.
inline constexpr std::size_t kNoButtonPressed = std::size_t(-1);
void ShowButtonSprites(const std::vector<Ref<SpriteRenderer>>& buttons,
                       const std::vector<Asset<Texture>>& looks, std::size_t pressed);

}  // namespace strike
