/*
 * Keeps coin amounts in the stored preferences; totalCoins and the texts are only copies of them.
 * The functions that change the total write first and then call Refresh, which makes the last
 * started counter read the value back.
 */
#include "game/menus/TotalCoins.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "game/core/PrefKeys.h"
#include "platform/PlayerPrefs.h"

namespace strike {
namespace {

// The stored value plus n, kept inside the int range.
void Add(const IntKey& key, std::int64_t n) {
    // The sum is made in 64 bits so the clamp sees its true value: 2147483647 plus 1 stays
    // 2147483647.
    constexpr std::int64_t lo = std::numeric_limits<std::int32_t>::min();
    constexpr std::int64_t hi = std::numeric_limits<std::int32_t>::max();
    WritePref(key, std::int32_t(std::clamp(std::int64_t(ReadPref(key)) + n, lo, hi)));
}

}  // namespace

void TotalCoins::Reflect(TypeBuilder<TotalCoins>& b) {
    STRIKE_FIELDS(b, totalCoins, coinsTxt, coinsUITxt, failcoinsUITxt)
        .Method("UpdateCoins", &TotalCoins::UpdateCoins);
}

void TotalCoins::Start() {
    staticInstance = this;
    UpdateCoins();
}

void TotalCoins::UpdateCoins() {
    totalCoins = ReadPref(keys::TotalCoins);
    const std::string shown = std::to_string(totalCoins);
    if (coinsTxt) coinsTxt->text = shown;
    if (coinsUITxt) coinsUITxt->text = shown;
    if (failcoinsUITxt) failcoinsUITxt->text = shown;
}

void TotalCoins::Refresh() {
    // With no counter started yet, the stored change simply shows up when Start runs.
    if (staticInstance) staticInstance->UpdateCoins();
}

void TotalCoins::AddCoins(std::int32_t n) {
    Add(keys::TotalCoins, n);
    Refresh();
}

void TotalCoins::deductCoins(std::int32_t n) {
    // Widened before negating, because the negated lowest 32-bit value does not fit in 32 bits.
    Add(keys::TotalCoins, -std::int64_t(n));
    Refresh();
}

void TotalCoins::AddLevelCoins(std::int32_t n) {
    // No Refresh, since the texts show only the total.
    Add(keys::LevelCoins, n);
}

void TotalCoins::ClearCoins() {
    PlayerPrefs::DeleteAll();
    Refresh();
}

}  // namespace strike
