#include "game/enemies/CharacterDamage.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace strike {

void CharacterDamage::Reflect(TypeBuilder<CharacterDamage>& b) {
    STRIKE_FIELDS(b, AIComponent, RemoveBodyComponent, hitPoints, deadReplacement, dieSound,
                  notParent, removeBody, bodyStayTime, attackerPos2, attackDir2, myTransform,
                  raymask, RewardAudioObj, BloodEffect);
}

void CharacterDamage::ApplyDamage(float damage, Vector3 attackDir, Vector3 attackerPos) {
    if (BloodEffect) BloodEffect->Play();
    TakeHit(damage, attackDir, attackerPos);
}

void CharacterDamage::HeadShotDamage(float damage, Vector3 attackDir, Vector3 attackerPos) {
    TakeHit(damage, attackDir, attackerPos);
}

void CharacterDamage::TakeHit(float damage, Vector3 attackDir, Vector3 attackerPos) {
    if (hitPoints <= 0) return;
    attackerPos2 = attackerPos;
    attackDir2 = attackDir;
    hitPoints = std::max(hitPoints - damage, 0.0f);
    if (AI* ai = GetComponent<AI>()) ai->attackRange *= 3;
}

}  // namespace strike
