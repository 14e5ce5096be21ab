/*
 * Turns each immediate-mode call into work for the pass being run: quads and text go to the pass's
 * draw target, while buttons also read and use up pointer events. Nothing is stored here about a
 * single control; the button a finger holds is kept in GUIPass under its behaviour and index. A
 * behaviour must therefore issue its buttons in the same order in each pass, or a press and its
 * release will not meet.
 */
#include "engine/ui/GUI.h"

#include "engine/ui/GUIPass.h"

namespace strike {
namespace {

// GUI rects start at the top left; the draw list at the bottom left.
Rect ToScreen(const GUIPass& pass, const Rect& r) {
    // On a screen 600 pixels high, a rect at y 10 with height 30 gets its bottom edge at 600 - 10
    // - 30 = 560.
    return {r.x, pass.screenHeight() - r.y - r.height, r.width, r.height};
}

void DrawStyled(const Rect& position, std::string_view text, const GUIStyle& style,
                const GUIStyleState& state) {
    GUIPass* pass = GUIPass::Active();
    UIDrawList* list = pass ? pass->drawTarget() : nullptr;
    if (!list) return;
    const Rect r = ToScreen(*pass, position);
    if (state.background)
        list->AddQuad(r, {0, 0, 1, 1}, GUI::color, state.background.get());
    else if (state.backgroundColor.a > 0)
        list->AddQuad(r, {0, 0, 1, 1}, state.backgroundColor * GUI::color, nullptr);
    UITextStyle ts;
    ts.fontSize = float(style.fontSize > 0 ? style.fontSize : GUIStyle::kDefaultFontSize);
    ts.alignment = style.alignment;
    ts.wrap = style.wordWrap;
    ts.font = style.font.get();
    ts.bold = IsBold(style.fontStyle);
    list->AddText(r, text, state.textColor * GUI::color, ts);
}

}  // namespace

GUISkin& GUI::skin() {
    // Built on the first call in each thread; changes to it last, but stay within that thread.
    static thread_local GUISkin s = GUISkin::Default();
    return s;
}

void GUI::Box(const Rect& position, std::string_view text) {
    Box(position, text, skin().box);
}
void GUI::Box(const Rect& position, std::string_view text, const GUIStyle& style) {
    DrawStyled(position, text, style, style.normal);
}

void GUI::Label(const Rect& position, std::string_view text) {
    Label(position, text, skin().label);
}
void GUI::Label(const Rect& position, std::string_view text, const GUIStyle& style) {
    DrawStyled(position, text, style, style.normal);
}

void GUI::DrawTexture(const Rect& position, Texture* image) {
    GUIPass* pass = GUIPass::Active();
    UIDrawList* list = pass ? pass->drawTarget() : nullptr;
    if (!list || !image) return;
    list->AddQuad(ToScreen(*pass, position), {0, 0, 1, 1}, GUI::color, image);
}

bool GUI::Button(const Rect& position, std::string_view text) {
    return Button(position, text, skin().button);
}

bool GUI::Button(const Rect& position, std::string_view text, const GUIStyle& style) {
    GUIPass* pass = GUIPass::Active();
    if (!pass) return false;
    // Taken before the event type is looked at, so the count advances in each pass; skipping it in
    // one would shift the identity of the buttons after it.
    const int id = pass->NextControlIndex();
    Event& e = pass->event();
    switch (e.type) {
        case EventType::MouseDown:
            if (position.Contains(e.mousePosition)) {
                pass->SetHot(id);
                e.Use();
            }
            return false;
        case EventType::MouseUp:
            if (!pass->IsHot(id)) return false;
            // The finger lets go and the event is used up even when it lifts outside the rect;
            // only the returned click depends on the position.
            pass->ClearHot();
            e.Use();
            return position.Contains(e.mousePosition);
        case EventType::Repaint: {
            const bool held = pass->IsHot(id) && style.active.hasBackground();
            DrawStyled(position, text, style, held ? style.active : style.normal);
            return false;
        }
        default:
            return false;
    }
}

}  // namespace strike
