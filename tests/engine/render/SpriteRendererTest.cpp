// What a sprite draws: its size, or the sprite's own proportions fitted inside it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawItem.h"
#include "engine/render/SpriteRenderer.h"

namespace strike {
namespace {

TEST(SpriteRendererTest, KeepingTheProportionsFitsTheSpriteInsideItsSize) {
    EngineContext engine;
    SpriteRenderer* sprite = GameObject::Create("Label")->AddComponent<SpriteRenderer>();
    auto wide = std::make_shared<Texture>();
    wide->width = 200;
    wide->height = 50;  // 4 : 1
    sprite->sprite = Asset<Texture>(wide, "wide");
    struct Case {
        Vector2 size;
        bool keep;
        Vector2 drawn;
    };
    const Case cases[] = {
        {{3, 1}, false, {3, 1}},    // stretched over the size
        {{8, 1}, true, {4, 1}},     // as high as the size, narrower
        {{2, 1}, true, {2, 0.5f}},  // as wide as the size, lower
        {{4, 1}, true, {4, 1}},
    };
    for (const Case& c : cases) {
        sprite->size = c.size;
        sprite->preserveAspect = c.keep;
        EXPECT_EQ(sprite->DrawnSize(), c.drawn);
        DrawItem item;
        ASSERT_TRUE(sprite->BuildDrawItem(item));
        EXPECT_FLOAT_EQ(item.model.MultiplyVector({1, 0, 0}).x, c.drawn.x);
        EXPECT_FLOAT_EQ(item.model.MultiplyVector({0, 1, 0}).y, c.drawn.y);
    }
    sprite->sprite = {};  // nothing to measure: the size as it is
    sprite->size = {8, 1};
    EXPECT_EQ(sprite->DrawnSize(), Vector2(8, 1));
}

}  // namespace
}  // namespace strike
