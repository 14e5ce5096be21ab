#include "game/enemies/CharacterDamage.h"

namespace strike {

void CharacterDamage::Reflect(TypeBuilder<CharacterDamage>& b) {
    STRIKE_FIELDS(b, AIComponent, RemoveBodyComponent, hitPoints, deadReplacement, dieSound,
                  notParent, removeBody, bodyStayTime, attackerPos2, attackDir2, myTransform,
                  raymask, RewardAudioObj, BloodEffect);
}

}  // namespace strike
