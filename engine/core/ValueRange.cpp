/*
 * Puts a ValueRange into words, treating an infinite bound as no bound at all.
 */
#include "engine/core/ValueRange.h"

#include "engine/core/Mathf.h"

namespace strike {
namespace {
std::string Number(double v) {
    return Mathf::FormatGeneral(static_cast<float>(v));
}
}  // namespace

std::string ValueRange::Describe() const {
    const bool low = std::isfinite(min), high = std::isfinite(max);
    // Needs both ends included; with 0 included and 1 excluded the text is "at least 0 and below
    // 1".
    if (low && high && minIncluded && maxIncluded) return Number(min) + " to " + Number(max);
    std::string lower = low ? (minIncluded ? "at least " : "above ") + Number(min) : "";
    std::string upper = high ? (maxIncluded ? "at most " : "below ") + Number(max) : "";
    if (lower.empty()) return upper.empty() ? std::string("any number") : upper;
    return upper.empty() ? lower : lower + " and " + upper;
}

}  // namespace strike
