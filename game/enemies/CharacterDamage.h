#pragma once
// An enemy soldier's hit points, head hits and death, on the soldier's root next to its AI.
// Every accepted hit widens the soldier's detection range; at 0 hit points the soldier is
// replaced by its ragdoll, posed like him and thrown along the shot, his route goes with him
// and the kill is counted for the mission. Later hits only replay the blood.
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Vector3.h"
#include "game/core/GameLayers.h"

namespace strike {

class AI;
class GameObject;
class ParticleSystem;
class RemoveBody;
class Transform;

class CharacterDamage : public Behaviour {
    STRIKE_TYPE(CharacterDamage, Behaviour)
    static void Reflect(TypeBuilder<CharacterDamage>& b);

    static constexpr const char* kBloodEffectPath =
        "SolderModel/LargeBloodEffect/BloodEffect1Flash";
    static constexpr float kHitRangeFactor = 3;  // attackRange grows so much per hit

    Ref<AI> AIComponent;
    Ref<RemoveBody> RemoveBodyComponent;  // of the ragdoll, once spawned
    float hitPoints = 100.0f;             // never below 0
    Ref<GameObject> deadReplacement;      // ragdoll template; without one a death only sounds
    Asset<AudioClip> dieSound;
    bool notParent = false;      // death removes the soldier's parent instead of the soldier
    bool removeBody = false;     // the ragdoll goes after bodyStayTime
    float bodyStayTime = 15.0f;  // seconds
    Vector3 attackerPos2;        // of the last accepted hit
    Vector3 attackDir2;
    Ref<Transform> myTransform;
    LayerMask raymask = LayerMask::Of(layers::kProps);  // ragdoll limbs
    Ref<GameObject> RewardAudioObj;                     // "AudioControl"
    Ref<ParticleSystem> BloodEffect;

    void Start() override;

    // A body hit: damage in hit points, the shot's direction (zero from another soldier or a
    // blast) and where the attacker stood.
    void ApplyDamage(float damage, const Vector3& attackDir, const Vector3& attackerPos);
    // A head hit; the player's weapons pass three times their damage.
    void HeadShotDamage(float damage, const Vector3& attackDir, const Vector3& attackerPos);
    // Death after a body hit, also the "Die" message.
    void Die();
    void HeadShotDie();
    // Gives dst and, recursively, its children the world pose of src's namesakes.
    static void CopyTransformsRecurse(Transform* src, Transform* dst);

  private:
    // True when the hit was taken and killed the soldier.
    bool TakeHit(float damage, const Vector3& attackDir, const Vector3& attackerPos);
    void DieAs(bool headShot);
    void Throw(GameObject& ragdoll, bool headShot);
};

}  // namespace strike
