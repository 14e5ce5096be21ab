/*
 * Flattens the canvas trees into two lists: elements_ holds the placed objects with their parent's
 * index, items_ the enabled interface behaviours in drawing order. Draw walks items_ forwards and
 * Raycast walks it backwards, so what is painted last is hit first. Both rely on the frames and
 * raw pointers stored by Build, so destroyed or moved objects call for a new Build first.
 */
#include "engine/ui/UILayout.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace strike {

void UILayout::Build(std::span<Canvas* const> canvases) {
    elements_.clear();
    items_.clear();
    sorted_.clear();
    for (Canvas* c : canvases)
        if (c->isActiveAndEnabled() && c->isRootCanvas()) sorted_.push_back(c);
    std::stable_sort(sorted_.begin(), sorted_.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder < b->sortingOrder;
    });
    for (Canvas* c : sorted_) Visit(c->gameObject(), c->RootFrame(), -1);
}

void UILayout::Visit(GameObject* object, const UIFrame& frame, int parent) {
    // Taken before the push, so it is this object's own index. Children get it as their parent,
    // which keeps parents at smaller indices and ends Raycast's upward walk at -1.
    const int index = static_cast<int>(elements_.size());
    elements_.push_back({object, frame, parent});
    for (const auto& c : object->components())
        if (auto* ui = dynamic_cast<UIBehaviour*>(c.get()); ui && ui->enabled())
            items_.push_back({ui, index});
    for (const auto& child : object->children()) {
        if (!child->activeInHierarchy()) continue;
        const RectTransform* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        // An enabled nested canvas is placed here, within its parent's drawing order; its
        // sortingOrder plays no part, since only root canvases are sorted.
        if (const Canvas* nested = child->GetComponent<Canvas>(); nested && !nested->enabled())
            continue;
        Visit(child.get(), rt->Resolve(frame), index);
    }
}

void UILayout::Draw(UIDrawList& list) const {
    for (const Item& item : items_)
        if (item.behaviour->isActiveAndEnabled())
            item.behaviour->Draw(list, elements_[item.element].frame);
}

UILayout::Hit UILayout::Raycast(const Vector2& screenPoint) const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        // Hooks run since the build may have switched things off.
        if (!it->behaviour->isActiveAndEnabled()) continue;
        if (!it->behaviour->RaycastHit(screenPoint, elements_[it->element].frame)) continue;
        Hit hit;
        hit.element = elements_[it->element].object;
        // The nearest enabled control takes the finger; a non-interactable one swallows it.
        for (int e = it->element; e >= 0; e = elements_[e].parent)
            for (const auto& c : elements_[e].object->components())
                if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled()) {
                    // Either way the search ends here, so a control further up the hierarchy does
                    // not receive a press that landed on a non-interactable one.
                    hit.control = s->interactable() ? s : nullptr;
                    return hit;
                }
        return hit;
    }
    return {};
}

}  // namespace strike
