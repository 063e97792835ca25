#pragma once
// Number readings of the pet's field texts and the text a computed value is
// written back as.
#include <optional>
#include <string>

// The strict conversion: the whole text is one decimal number (optional sign,
// digits with an optional fraction and exponent), nothing before or after it.
std::optional<double> strictnumber(const std::string& text);

// The lenient reading: blanks before the number are skipped and whatever
// follows it (trailing blanks, "0 ") is ignored; a text that does not start
// with a number gives nothing.
std::optional<double> lenientnumber(const std::string& text);

// Integral values print without decimals ("105"); others with up to 15
// significant digits ("12.5").
std::string numbertext(double value);
