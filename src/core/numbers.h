// Reading texts as numbers and writing numbers as texts, as every part of the host does.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace core {

// A strict number: an optional sign, digits with at most one decimal point (at least one
// digit), an optional exponent, with spaces allowed around it. Anything else is not a number.
std::optional<double> ReadNumber(std::string_view text);

// A number read by ReadNumber and rounded down by RoundDown, or none for a text that is not one.
// A plain whole number of up to 15 digits, as the host writes scores and reel codes, is read
// without the general scan ("Send 2nd Spins" to 100,000 players: a quarter less time).
std::optional<std::int64_t> ReadWhole(std::string_view text);

// A lenient reading as chat link statuses need: spaces, tabs and line feeds anywhere are
// ignored, reading stops at the first character that cannot continue a decimal number, and a
// text that starts with no number reads as 0.
double ReadNumberLeniently(std::string_view text);

// Rounds down toward minus infinity, clamped to the 64-bit range.
std::int64_t RoundDown(double value);

// A whole number as plain decimal text.
std::string WholeToText(std::int64_t value);

// A number as plain decimal text in its shortest exact form: no exponent, no leading blank,
// no trailing zeros after the decimal point ("0.2", "6.5", "61", never "-0").
std::string NumberToText(double value);

}  // namespace core
