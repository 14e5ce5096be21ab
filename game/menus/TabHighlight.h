#pragma once
// A tab's highlight: its own image shows activetexture while the tab bar's active tab is this
// highlight's tab, normaltexture otherwise.
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/data/Texture.h"

namespace strike {

class TabHighlight : public Behaviour {
    STRIKE_TYPE(TabHighlight, Behaviour)
    static void Reflect(TypeBuilder<TabHighlight>& b);

    Asset<Texture> activetexture;
    Asset<Texture> normaltexture;

    void Update() override;

  protected:
    TabHighlight() = default;
    virtual int tab() const = 0;
};

}  // namespace strike
