#pragma once

#include <cstdint>
#include <string>

namespace Kestro::Utils {

class MathHelper {
public:
    // The compact text of a count: "999", "1.23K", "12.3K", "1.5M". Digits past the kept ones are cut,
    // never rounded; the number format is the invariant one (a point as decimal separator).
    static std::string ConvertToEngineeringNotation(std::uint64_t value, int significantNumbers,
                                                    int decimalCount);
    // A number written with the invariant format, shortest form (trailing zeros dropped).
    static std::string FormatInvariant(double value);
    // A number with a format of zeros: "0" a whole number, "0.0" one decimal, and so on; rounded.
    static std::string FormatWithPattern(double value, const std::string& pattern);
};

} // namespace Kestro::Utils
