/*
 * Checks that render components can be reached by type and field name through the TypeRegistry,
 * the way scene data addresses them. One test looks up a table of names and compares the kind of
 * each field; the other writes nested fields through their registered accessors and then clones
 * the object. Together they cover the path from a name in data to a live member and on to its
 * copy.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/EngineContext.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/SceneRenderSettings.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace strike {
namespace {

// Scene files name these fields; the loader finds them through the registry.
TEST(RenderReflection, SceneDataFieldsAreRegisteredUnderTheirNames) {
    // Must run before the lookups below. No engine is created in this test, so the registry works
    // without one.
    RegisterRenderTypes();
    struct Case {
        const char* type;
        const char* field;
        FieldKind kind;
    };
    const Case cases[] = {
        {"Camera", "fieldOfView", FieldKind::Float},
        {"Camera", "rect.width", FieldKind::Float},
        {"Camera", "cullingMask", FieldKind::LayerMask},
        {"Camera", "clearFlags", FieldKind::Enum},
        {"MeshRenderer", "mesh", FieldKind::Asset},
        {"MeshRenderer", "material.tintColor", FieldKind::Color},
        {"MeshRenderer", "material.texture", FieldKind::Asset},
        {"MeshRenderer", "enabled", FieldKind::Bool},
        {"SpriteRenderer", "material.transparent", FieldKind::Bool},
        {"SpriteRenderer", "size", FieldKind::Vector2},
        {"Light", "intensity", FieldKind::Float},
        {"SceneRenderSettings", "fogMode", FieldKind::Enum},
        {"ParticleSystem", "emission.rateOverTime", FieldKind::Float},
        {"ParticleSystem", "shape.type", FieldKind::Enum},
        {"TextMesh", "anchor", FieldKind::Enum},
    };
    for (const Case& c : cases) {
        // A missing type or field ends the test at once, because the following line would
        // dereference null. The streamed names tell which table row failed.
        const TypeInfo* type = TypeRegistry::Find(c.type);
        ASSERT_NE(type, nullptr) << c.type;
        // A dotted path such as "emission.rateOverTime" is passed whole, so nested members are
        // found directly on the component's type.
        const FieldInfo* field = type->FindField(c.field);
        ASSERT_NE(field, nullptr) << c.type << "." << c.field;
        EXPECT_EQ(field->type->kind, c.kind) << c.type << "." << c.field;
    }
    // Index 2 pins the order of the enum entries as well as the name.
    EXPECT_EQ(TypeRegistry::Of<Camera>().FindField("clearFlags")->type->enumNames.at(2).first,
              "Depth");
}

TEST(RenderReflection, NestedFieldsAreWrittenInPlaceAndCopiedByInstantiate) {
    EngineContext engine;
    GameObject* original = GameObject::Create("Radar");
    auto* cam = original->AddComponent<Camera>();
    auto* renderer = original->AddComponent<MeshRenderer>();
    auto* effect = original->AddComponent<ParticleSystem>();

    // What the scene loader does with "rect.x": 0.75 and "material.tintColor".
    *static_cast<float*>(cam->type().FindField("rect.x")->access(cam)) = 0.75f;
    *static_cast<Color*>(renderer->type().FindField("material.tintColor")->access(renderer)) =
        Color(1, 0, 0, 0.5f);
    // Reading the plain members shows that access returned an address inside the component itself,
    // not a temporary copy.
    EXPECT_EQ(cam->rect.x, 0.75f);
    EXPECT_EQ(renderer->material.tintColor, Color(1, 0, 0, 0.5f));
    effect->emission.rateOverTime = 42;
    effect->shape.type = ParticleShapeType::Sphere;

    // The clone has to carry over values written through the registry as well as those assigned
    // directly, including members inside nested structs.
    GameObject* copy = Object::Instantiate(original);
    EXPECT_EQ(copy->GetComponent<Camera>()->rect.x, 0.75f);
    EXPECT_EQ(copy->GetComponent<MeshRenderer>()->material.tintColor, Color(1, 0, 0, 0.5f));
    EXPECT_EQ(copy->GetComponent<ParticleSystem>()->emission.rateOverTime, 42.0f);
    EXPECT_EQ(copy->GetComponent<ParticleSystem>()->shape.type, ParticleShapeType::Sphere);
}

}  // namespace
}  // namespace strike
