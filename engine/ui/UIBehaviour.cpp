/*
 * Finds the RectTransform on the element's own object; Awake adds one only if none exists, so
 * existing placement is kept.
 */
#include "engine/ui/UIBehaviour.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace strike {

RectTransform* UIBehaviour::rectTransform() const {
    return GetComponent<RectTransform>();
}

void UIBehaviour::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

}  // namespace strike
