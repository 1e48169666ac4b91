/*
 * Turns numbers into interface text without using the system locale: compact counts work on the
 * decimal digits, and the other two formats go through std::to_chars. The compact form is cut as a
 * string and then passed to FormatInvariant, which drops its trailing zeros.
 */
#include "ui/framework/MathHelper.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace Kestro::Utils {

namespace {

constexpr std::array<std::string_view, 14> kSuffixes{"",   "K",  "M",  "B",  "T",  "Qa", "Qi",
                                                     "Sx", "Sp", "Oc", "No", "Dc", "Un", "Du"};

} // namespace

std::string MathHelper::FormatInvariant(double value) {
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (error != std::errc()) return "0";
    return std::string(buffer.data(), end);
}

std::string MathHelper::ConvertToEngineeringNotation(std::uint64_t value, int significantNumbers,
                                                     int decimalCount) {
    const std::string digits = std::to_string(value);
    const int n = static_cast<int>(digits.size());
    if (n <= significantNumbers) return digits;
    // One to three digits stand before the point. 12345 with 3 significant digits and 2 decimals
    // has lead 2 and one decimal, giving 12.3, and (5 - 1) / 3 picks K.
    const int lead = n % 3 == 0 ? 3 : n % 3;
    std::string mantissa = digits.substr(0, lead);
    const int decimals = std::max(0, std::min(significantNumbers - lead, decimalCount));
    if (significantNumbers - lead >= 1 && decimals > 0) mantissa += "." + digits.substr(lead, decimals);
    // Going through a number turns 1.50 into 1.5.
    double number = 0;
    std::from_chars(mantissa.data(), mantissa.data() + mantissa.size(), number);
    return FormatInvariant(number) + std::string(kSuffixes[static_cast<std::size_t>((n - 1) / 3)]);
}

std::string MathHelper::FormatWithPattern(double value, const std::string& pattern) {
    const std::size_t point = pattern.find('.');
    const int decimals =
        point == std::string::npos ? 0 : std::min(15, static_cast<int>(pattern.size() - point - 1));
    // Halves round away from zero, as the number formats of the interface always have.
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;
    // The largest double has 309 whole digits; with sign, point and 15 decimals it still fits.
    std::array<char, 400> buffer{};
    // Rounding -0.4 to a whole number gives negative zero, which would print with a minus sign.
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(),
                                      rounded == 0 ? 0.0 : rounded, std::chars_format::fixed, decimals);
    if (error != std::errc()) return "0";
    return std::string(buffer.data(), end);
}

} // namespace Kestro::Utils
