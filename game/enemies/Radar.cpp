/*
 * Marks enemies on the radar by switching pairs of blips between two layers. Awake schedules
 * callFunction, which builds one pair per enemy, and starts a coroutine that sets startradar after
 * kStartDelay. From then on Update places the blips each frame while the minimap setting is on.
 * The near and edge lists are matched by index, so they have to be filled and cleared together.
 */
#include "game/enemies/Radar.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/core/GameLayers.h"
#include "game/core/PrefKeys.h"

namespace strike {

void Radar::Reflect(TypeBuilder<Radar>& b) {
    STRIKE_FIELDS(b, trackedobjects, radarobjects, blip, borderobjects, switchDistance,
                  helptransform, foundBlips, startradar)
        .Method("callFunction", &Radar::callFunction);
}

void Radar::Awake() {
    startradar = false;
    StartCoroutine(StartAfterDelay());
    // Runs next frame, once the first wave exists.
    Invoke("callFunction", 0);
}

Routine Radar::StartAfterDelay() {
    co_await WaitForSeconds(kStartDelay);
    startradar = true;
}

void Radar::callFunction() {
    // Emptying the lists does not destroy blips built earlier; they stay under their enemies.
    // ClearBlips has to come first when a rebuild is to replace them.
    trackedobjects.clear();
    for (GameObject* enemy : GameObject::FindGameObjectsWithTag("Flesh"))
        trackedobjects.emplace_back(enemy);
    radarobjects.clear();
    borderobjects.clear();
    if (!blip) {
        Log::Error("Radar: no blip template");
        return;
    }
    for (const Ref<GameObject>& enemy : trackedobjects) {
        const Vector3 at = enemy->transform()->position();
        GameObject* nearBlip = Object::Instantiate(blip.get(), at, Quaternion::identity());
        nearBlip->name = blip->name;
        // As children of the enemy both blips move with it and are destroyed with it, which is why
        // PlaceBlips checks for missing ones.
        nearBlip->transform()->SetParent(enemy->transform());
        radarobjects.emplace_back(nearBlip);
        GameObject* edgeBlip = Object::Instantiate(blip.get(), at, Quaternion::identity());
        edgeBlip->transform()->SetParent(enemy->transform());
        borderobjects.emplace_back(edgeBlip);
    }
}

void Radar::ClearBlips() {
    foundBlips.clear();
    // The tag to look for comes from the template, so without one nothing is destroyed and
    // foundBlips stays empty.
    if (!blip) return;
    for (GameObject* b : GameObject::FindGameObjectsWithTag(blip->tag)) {
        foundBlips.emplace_back(b);
        Object::Destroy(b);
    }
}

void Radar::Update() {
    // The setting is read every frame, so a toggle works at once. While it is off the blips keep
    // the layers they last had.
    if (ReadPref(keys::minimap) == kSettingOn && startradar) PlaceBlips();
}

void Radar::PlaceBlips() {
    const Vector3 centre = transform()->position();
    const std::size_t n = std::min(radarobjects.size(), borderobjects.size());
    for (std::size_t i = 0; i < n; ++i) {
        GameObject* nearBlip = radarobjects[i].get();
        GameObject* edgeBlip = borderobjects[i].get();
        if (!nearBlip || !edgeBlip) continue;  // gone with a dead enemy
        const float d = Vector3::Distance(nearBlip->transform()->position(), centre);
        // An enemy exactly at switchDistance still counts as near. With a range of 50, one at 80
        // has its near blip hidden and its edge blip put 50 units from the centre, along the
        // bearing helptransform takes.
        if (d <= switchDistance) {
            edgeBlip->layer = layers::kInvisible;
            nearBlip->layer = layers::kRadar;
        } else {
            if (helptransform) {
                helptransform->LookAt(nearBlip->transform());
                edgeBlip->transform()->SetPosition(centre +
                                                   helptransform->forward() * switchDistance);
            }
            edgeBlip->layer = layers::kRadar;
            nearBlip->layer = layers::kInvisible;
        }
    }
}

}  // namespace strike
