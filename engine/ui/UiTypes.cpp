/*
 * Asks TypeRegistry::Of for the interface components, one call per class. A class missing from the
 * list is not registered by this call.
 */
#include "engine/ui/UiTypes.h"

#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace strike {

void RegisterUiTypes() {
    TypeRegistry::Of<RectTransform>();
    TypeRegistry::Of<Canvas>();
    TypeRegistry::Of<Text>();
    TypeRegistry::Of<Image>();
    TypeRegistry::Of<RawImage>();
    TypeRegistry::Of<Button>();
    TypeRegistry::Of<Slider>();
}

}  // namespace strike
