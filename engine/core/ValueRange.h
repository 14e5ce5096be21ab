#pragma once
// The values a number may take: a lower and an upper bound, each inclusive or not. A
// component registers one with a field (TypeBuilder::Range) so scene data outside it is an
// error where it is loaded and linted, and uses the same object in its own repair of values
// game code sets, so both agree. NaN and infinities are never inside.
#include <cmath>
#include <limits>
#include <string>

namespace strike {

struct ValueRange {
    static constexpr double kNoBound = std::numeric_limits<double>::infinity();

    double min = -kNoBound;
    double max = kNoBound;
    bool minIncluded = true;
    bool maxIncluded = true;

    // min..max, both included.
    static constexpr ValueRange Between(double lo, double hi) { return {lo, hi, true, true}; }
    static constexpr ValueRange AtLeast(double lo) { return {lo, kNoBound, true, true}; }
    // Above zero: sizes, lengths, masses.
    static constexpr ValueRange Positive() { return {0, kNoBound, false, true}; }
    // Strictly between: an angle of view above 0 and below 180.
    static constexpr ValueRange Inside(double lo, double hi) { return {lo, hi, false, false}; }

    bool Contains(double v) const {
        if (!std::isfinite(v)) return false;
        return (minIncluded ? v >= min : v > min) && (maxIncluded ? v <= max : v < max);
    }

    // "above 0", "0 to 90", "at least 0", "above 0 and below 180".
    std::string Describe() const;
};

}  // namespace strike
