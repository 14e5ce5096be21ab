#pragma once
// The coin holder: the balance lives in the preference store ("TotalCoins", no lower bound)
// and the holder of the current scene shows it on up to three texts. Everything that earns
// or spends coins goes through the class-wide operations, which write the store and refresh
// staticInstance when there is one, so a payment made while no holder exists is kept too.
// Sums past the int range stop at its ends.
#include <cstdint>

#include "engine/core/Behaviour.h"

namespace strike {

class Text;
class TextMesh;

class TotalCoins : public Behaviour {
    STRIKE_TYPE(TotalCoins, Behaviour)
    static void Reflect(TypeBuilder<TotalCoins>& b);

    static inline Ref<TotalCoins> staticInstance;

    int totalCoins = 0;  // the balance as last read
    Ref<TextMesh> coinsTxt;
    Ref<Text> coinsUITxt;
    Ref<Text> failcoinsUITxt;

    // Reads the balance and shows it on each text there is, as a plain decimal number.
    void UpdateCoins();

    static void AddCoins(std::int32_t n);  // n may be negative
    static void deductCoins(std::int32_t n);
    static void AddLevelCoins(std::int32_t n);  // "LevelCoins", not shown
    // Erases the whole preference store.
    static void ClearCoins();

    void Start() override;

  private:
    static void Refresh();
};

}  // namespace strike
