#include "game/enemies/CharacterDamage.h"

namespace strike {

void CharacterDamage::Reflect(TypeBuilder<CharacterDamage>& b) {
    b.Field("AIComponent", &CharacterDamage::AIComponent)
        .Field("RemoveBodyComponent", &CharacterDamage::RemoveBodyComponent)
        .Field("hitPoints", &CharacterDamage::hitPoints)
        .Field("deadReplacement", &CharacterDamage::deadReplacement)
        .Field("dieSound", &CharacterDamage::dieSound)
        .Field("notParent", &CharacterDamage::notParent)
        .Field("removeBody", &CharacterDamage::removeBody)
        .Field("bodyStayTime", &CharacterDamage::bodyStayTime)
        .Field("attackerPos2", &CharacterDamage::attackerPos2)
        .Field("attackDir2", &CharacterDamage::attackDir2)
        .Field("myTransform", &CharacterDamage::myTransform)
        .Field("raymask", &CharacterDamage::raymask)
        .Field("RewardAudioObj", &CharacterDamage::RewardAudioObj)
        .Field("BloodEffect", &CharacterDamage::BloodEffect);
}

}  // namespace strike
