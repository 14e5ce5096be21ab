/*
 * Takes a soldier's hits and turns the fatal one into a thrown ragdoll. Body and head hits share
 * TakeHit, which stores the shot's origin and direction. A kill reaches DieAs through the "Die"
 * message after a body hit and by a direct call after a head hit. The throw reads the stored shot,
 * so TakeHit has to come first for the ragdoll to follow it.
 */
#include "game/enemies/CharacterDamage.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameController.h"
#include "game/core/PrefKeys.h"
#include "game/enemies/AI.h"
#include "game/enemies/RemoveBody.h"
#include "game/mission_ui/GUI_Controller.h"

namespace strike {
namespace {
constexpr float kThrowRadius = 0.2f;  // of the sphere cast that finds the limb shot
constexpr float kThrowDistance = 750.0f;
constexpr float kChestPush = 10.0f;
constexpr float kHeadShotBack = 2.0f;  // head-shot throw: (direction × this + up × lift) × scale
constexpr float kHeadShotLift = 4.0f;
constexpr float kHeadShotScale = 5.0f;
constexpr const char* kChestBone = "Chest";
}  // namespace

void CharacterDamage::Reflect(TypeBuilder<CharacterDamage>& b) {
    STRIKE_FIELDS(b, AIComponent, RemoveBodyComponent, hitPoints, deadReplacement, dieSound,
                  notParent, removeBody, bodyStayTime, attackerPos2, attackDir2, myTransform,
                  raymask, RewardAudioObj, BloodEffect)
        .Method("Die", &CharacterDamage::Die)
        .Method("HeadShotDie", &CharacterDamage::HeadShotDie);
}

void CharacterDamage::Start() {
    RewardAudioObj = GameObject::Find("AudioControl");
    myTransform = transform();
    AIComponent = GetComponent<AI>();
    Transform* blood = transform()->Find(kBloodEffectPath);
    BloodEffect = blood ? blood->GetComponent<ParticleSystem>() : nullptr;
}

void CharacterDamage::ApplyDamage(float damage, const Vector3& attackDir,
                                  const Vector3& attackerPos) {
    if (BloodEffect) BloodEffect->Play();
    if (TakeHit(damage, attackDir, attackerPos))
        gameObject()->SendMessage("Die", {}, SendMessageOptions::DontRequireReceiver);
}

void CharacterDamage::HeadShotDamage(float damage, const Vector3& attackDir,
                                     const Vector3& attackerPos) {
    if (TakeHit(damage, attackDir, attackerPos)) HeadShotDie();
}

// Returns true for one hit only. From 100 points, two hits of 60 leave 40 and then 0, and the
// second returns true; a third is refused at the top, so it cannot kill again.
bool CharacterDamage::TakeHit(float damage, const Vector3& attackDir, const Vector3& attackerPos) {
    if (hitPoints <= 0) return false;
    attackerPos2 = attackerPos;
    attackDir2 = attackDir;
    hitPoints = std::max(hitPoints - damage, 0.0f);
    // The factor compounds: a range of 30 becomes 90 after one hit and 270 after two.
    if (AIComponent) AIComponent->attackRange *= kHitRangeFactor;
    return hitPoints <= 0;
}

void CharacterDamage::Die() {
    DieAs(false);
}

void CharacterDamage::HeadShotDie() {
    DieAs(true);
    if (RewardAudioObj)
        RewardAudioObj->SendMessage("PlayRewardSound", {}, SendMessageOptions::DontRequireReceiver);
}

void CharacterDamage::DieAs(bool headShot) {
    const Vector3 position = transform()->position();
    if (dieSound && SettingIsOn(ReadPref(keys::soundfx)))
        AudioSource::PlayClipAtPoint(dieSound, position);
    if (!deadReplacement) return;  // neither removed nor counted

    GameObject* ragdoll =
        Object::Instantiate(deadReplacement.get(), position, transform()->rotation());
    if (!ragdoll) return;
    RemoveBodyComponent = ragdoll->GetComponent<RemoveBody>();
    // The pose must be copied before the throw, whose cast looks for the limb where the soldier
    // was hit.
    CopyTransformsRecurse(transform(), ragdoll->transform());
    Throw(*ragdoll, headShot);
    if (RemoveBodyComponent) {
        RemoveBodyComponent->SetEnabled(removeBody);
        if (removeBody) RemoveBodyComponent->bodyStayTime = bodyStayTime;
    }
    GameObject* parent = gameObject()->parentObject();
    Object::Destroy(notParent && parent ? parent : gameObject());
    if (AIComponent) AIComponent->DestroyWaypoint();
    ++GUI_Controller::KilledAnimals;
    ++GameController::waveIndexCounter;
}

void CharacterDamage::Throw(GameObject& ragdoll, bool headShot) {
    // The limbs were just posed; the cast must see them where they now are.
    Physics::SyncTransforms();
    RaycastHit hit;
    if (Physics::SphereCast(attackerPos2, kThrowRadius, attackDir2, hit, kThrowDistance, raymask) &&
        hit.rigidbody && attackDir2.x != 0) {
        // For a direction of (1, 0, 0) a head shot gives ((2, 0, 0) + (0, 4, 0)) × 5 = (10, 20,
        // 0), while a body shot passes on (1, 0, 0) as it is.
        const Vector3 impulse =
            headShot ? (attackDir2 * kHeadShotBack + Vector3::up() * kHeadShotLift) * kHeadShotScale
                     : attackDir2;
        hit.rigidbody->AddForce(impulse, ForceMode::Impulse);
        return;
    }
    // Used when the cast finds no limb or the hit had no direction, as with a blast: the chest is
    // pushed away from the attacker with a fixed strength of 10.
    const Vector3 away = (transform()->position() - attackerPos2).normalized() * kChestPush;
    for (Rigidbody* body : ragdoll.GetComponentsInChildren<Rigidbody>())
        if (body->gameObject()->name == kChestBone) body->AddForce(away, ForceMode::Impulse);
}

// Sets the parent before its children, since moving a parent afterwards would carry the posed
// children along. A ragdoll child without a namesake keeps its local pose, and so does everything
// below it; among several namesakes the first one counts.
void CharacterDamage::CopyTransformsRecurse(Transform* src, Transform* dst) {
    dst->SetPositionAndRotation(src->position(), src->rotation());
    for (int i = 0; i < dst->childCount(); ++i) {
        Transform* child = dst->GetChild(i);
        for (int j = 0; j < src->childCount(); ++j) {
            Transform* namesake = src->GetChild(j);
            if (namesake->gameObject()->name == child->gameObject()->name) {
                CopyTransformsRecurse(namesake, child);
                break;
            }
        }
    }
}

}  // namespace strike
