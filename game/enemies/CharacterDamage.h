#pragma once
// An enemy soldier's hit points, head hits and death. Its data model is complete so
// templates can configure it; the behaviour is added with the soldier's damage handling.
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
};

}  // namespace strike
