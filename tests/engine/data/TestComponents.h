/*
 * Supplies the reflected types, sounds and paths that the data tests load their fixtures with.
 * Each Reflect function pairs a text key with a pointer to a member, and those keys are how data
 * addresses the field, so renaming a key means changing the data while renaming a member does not.
 * RegisterTestTypes makes the classes and sounds known and has to run before a test relies on
 * them; FixtureDir then tells where the data lies.
 */
#pragma once
// Component classes made for the data tests: a soldier with one field of every kind, its
// rifle, and a commander that refers to objects, templates and components.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/data/AssetRegistry.h"
#include "engine/data/Mesh.h"
#include "engine/data/SoundSynth.h"
#include "engine/data/Texture.h"

namespace strike::test {

// The jump from 1 to 5 makes a value differ from its position in the list, so code that mixes up
// the two is caught.
enum class Mood { Calm, Alert, Angry = 5 };

}  // namespace strike::test

// A specialization must be declared in a namespace that encloses the template, hence strike::test
// is closed here and reopened after it. It must also come before Trooper reflects its mood field.
template <>
struct strike::EnumNames<strike::test::Mood> {
    // The numbers are written out by hand and must match the enumerators of Mood.
    static EnumTable Get() { return {{"Calm", 0}, {"Alert", 1}, {"Angry", 5}}; }
};

namespace strike::test {

// Not a component; Trooper exposes its members one by one under dotted keys.
struct Look {
    Color tint = Color::white();
    float shine = 0;
};

class Rifle : public Behaviour {
    STRIKE_TYPE(Rifle, Behaviour)
    static void Reflect(TypeBuilder<Rifle>& b) {
        b.Field("damage", &Rifle::damage);
        b.Field("muzzle", &Rifle::muzzle);
        b.Field("mesh", &Rifle::mesh);
        b.Field("shot", &Rifle::shot);
    }
    float damage = 10;
    Ref<Transform> muzzle;
    Asset<Mesh> mesh;
    Asset<AudioClip> shot;
};

class Trooper : public Behaviour {
    STRIKE_TYPE(Trooper, Behaviour)
    static void Reflect(TypeBuilder<Trooper>& b) {
        b.Field("walkSpeed", &Trooper::walkSpeed);
        b.Field("hitPoints", &Trooper::hitPoints);
        b.Field("aggressive", &Trooper::aggressive);
        b.Field("callSign", &Trooper::callSign);
        b.Field("screenOffset", &Trooper::screenOffset);
        b.Field("aimOffset", &Trooper::aimOffset);
        b.Field("headTurn", &Trooper::headTurn);
        b.Field("mood", &Trooper::mood);
        b.Field("sightMask", &Trooper::sightMask);
        b.Field("head", &Trooper::head);
        b.Field("gun", &Trooper::gun);
        b.Field("shout", &Trooper::shout);
        b.Field("badge", &Trooper::badge);
        b.Field("route", &Trooper::route);
        b.Field("ammo", &Trooper::ammo);
        // Two member pointers are chained: the first leads from the Trooper to its look, the
        // second from there to the tint.
        b.Field("look.tint", &Trooper::look, &Look::tint);
        b.Field("look.shine", &Trooper::look, &Look::shine);
    }
    // Inline lets the header be included in several source files with one shared counter. It
    // counts over all instances, and nothing here resets it.
    static inline int awakeCount = 0;

    float walkSpeed = 1;
    int hitPoints = 100;
    bool aggressive = false;
    std::string callSign;
    Vector2 screenOffset;
    Vector3 aimOffset;
    Quaternion headTurn;
    Mood mood = Mood::Calm;
    LayerMask sightMask;
    Ref<GameObject> head;
    Ref<Rifle> gun;
    Asset<AudioClip> shout;
    Asset<Texture> badge;
    std::vector<Ref<GameObject>> route;
    // The braces set the three elements to zero; without them they would start with indeterminate
    // values.
    std::array<int, 3> ammo{};
    Look look;

    // Lets a test tell how many troopers really started, as opposed to merely being loaded.
    void Awake() override { ++awakeCount; }
};

class Commander : public Behaviour {
    STRIKE_TYPE(Commander, Behaviour)
    static void Reflect(TypeBuilder<Commander>& b) {
        b.Field("player", &Commander::player);
        b.Field("markers", &Commander::markers);
        b.Field("pack", &Commander::pack);
        b.Field("leader", &Commander::leader);
        b.Field("leaderGun", &Commander::leaderGun);
        b.Field("anyBehaviour", &Commander::anyBehaviour);
    }
    Ref<GameObject> player;
    std::vector<Ref<GameObject>> markers;
    std::vector<Ref<GameObject>> pack;
    Ref<Trooper> leader;
    Ref<Rifle> leaderGun;
    // Typed as the base class so that a component of any Behaviour type can be referred to.
    Ref<Behaviour> anyBehaviour;
};

// Fields with bounds, of each kind a range applies to.
class Searchlight : public Behaviour {
    STRIKE_TYPE(Searchlight, Behaviour)
    static void Reflect(TypeBuilder<Searchlight>& b) {
        // The member defaults agree with these bounds: 30 degrees lies between 0 and 180, and one
        // bulb is the lowest count in 1 to 8.
        b.Field("beamAngle", &Searchlight::beamAngle).Range(ValueRange::Inside(0, 180));
        b.Field("bulbs", &Searchlight::bulbs).Range(ValueRange::Between(1, 8));
        b.Field("housing", &Searchlight::housing).Positive();
        b.Field("flicker", &Searchlight::flicker).Range(ValueRange::AtLeast(0));
        // Left without a range, as a contrast to the bounded fields.
        b.Field("sweep", &Searchlight::sweep);
    }
    float beamAngle = 30;
    int bulbs = 1;
    Vector3 housing = Vector3::one();
    std::vector<float> flicker;
    float sweep = 0;
};

// The sounds the fixtures name, added as a program adds its own.
inline void AddTestSounds(AssetRegistry& assets) {
    for (const char* name : {"ShotRifle", "Coin", "Hurt"}) {
        // The lambda copies the pointer, not the text. That holds even if it runs after the loop
        // has ended, because the names are string literals, which live as long as the program.
        assets.Add<AudioClip>(name, [name] {
            Tone crack;
            crack.wave = Wave::Noise;
            crack.length = 0.1f;
            crack.envelope = {0.001f, 0.05f, 0.0f, 0.02f};
            return SoundSynth(name, 0.2f, 7).Add(crack).Finish();
        });
    }
}

inline void RegisterTestTypes() {
    AssetRegistry::AddContent(&AddTestSounds);
    // Called for their effect, the results being dropped. A new component class for the fixtures
    // needs its own line here.
    TypeRegistry::Of<Rifle>();
    TypeRegistry::Of<Trooper>();
    TypeRegistry::Of<Commander>();
    TypeRegistry::Of<Searchlight>();
}

// FixtureDir("good") gives tests/engine/data/fixtures/good below the source directory. Only the
// path is put together; whether the folder exists is not checked.
inline std::filesystem::path FixtureDir(const char* name) {
    return std::filesystem::path(STRIKE_SOURCE_DIR) / "tests/engine/data/fixtures" / name;
}

}  // namespace strike::test
