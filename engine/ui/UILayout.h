#pragma once
// One frame's placement of every visible interface element, in drawing order: root canvases
// by sortingOrder (equal orders in the order given), then each canvas depth first, parents
// before children. Objects that are inactive, have no RectTransform, or sit under a disabled
// nested canvas are left out with their children. Built by the interface system; valid
// until objects change.
#include <span>
#include <vector>

#include "engine/ui/UIDrawList.h"
#include "engine/ui/UIFrame.h"

namespace strike {

class Canvas;
class GameObject;
class Selectable;
class UIBehaviour;

class UILayout {
  public:
    struct Element {
        GameObject* object;
        UIFrame frame;
        int parent;  // index into elements(), -1 for a canvas
    };
    struct Hit {
        GameObject* element = nullptr;  // topmost element that took the point
        // The enabled control on it or its nearest parent, if that one is interactable.
        Selectable* control = nullptr;
    };

    void Build(std::span<Canvas* const> canvases);
    void Draw(UIDrawList& list) const;
    // The topmost element under a screen point (pixels): the last drawn one that takes it.
    Hit Raycast(const Vector2& screenPoint) const;

    const std::vector<Element>& elements() const { return elements_; }

  private:
    struct Item {
        UIBehaviour* behaviour;
        int element;
    };
    void Visit(GameObject* object, const UIFrame& frame, int parent);

    std::vector<Element> elements_;
    std::vector<Item> items_;
    std::vector<Canvas*> sorted_;
};

}  // namespace strike
