#pragma once
// An enemy soldier's hit points, head hits and death. Its data model is complete so
// templates can configure it. Hits are taken; death is added with the soldier's death
// handling.
#include "engine/audio/AudioClip.h"
#include "engine/core/Asset.h"
#include "engine/core/Behaviour.h"
#include "engine/render/ParticleSystem.h"
#include "game/core/GameLayers.h"
#include "game/enemies/AI.h"
#include "game/enemies/RemoveBody.h"

namespace strike {

class CharacterDamage : public Behaviour {
    STRIKE_TYPE(CharacterDamage, Behaviour)
    static void Reflect(TypeBuilder<CharacterDamage>& b);

    Ref<AI> AIComponent;
    Ref<RemoveBody> RemoveBodyComponent;
    float hitPoints = 100.0f;
    Ref<GameObject> deadReplacement;  // ragdoll template
    Asset<AudioClip> dieSound;
    bool notParent = false;
    bool removeBody = false;
    float bodyStayTime = 15.0f;
    Vector3 attackerPos2;
    Vector3 attackDir2;
    Ref<Transform> myTransform;
    LayerMask raymask = LayerMask::Of(layers::kProps);
    Ref<GameObject> RewardAudioObj;
    // Found at "SolderModel/LargeBloodEffect/BloodEffect1Flash" when the soldier first runs.
    Ref<ParticleSystem> BloodEffect;

    // A body hit: blood, then the hit is taken while the soldier lives.
    void ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos);
    // A head hit (the player's weapons pass three times their damage): taken without blood.
    void HeadShotDamage(float damage, Vector3 attackDir, Vector3 attackerPos);

  private:
    // Remembers the attack, takes the hit points (never below 0) and widens the soldier's
    // attack range threefold.
    void TakeHit(float damage, Vector3 attackDir, Vector3 attackerPos);
};

}  // namespace strike
