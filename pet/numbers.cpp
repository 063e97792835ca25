/*
 * Parses and prints the pet's numbers: numberlength measures the decimal number at a text's start,
 * strictnumber demands that it span the whole text, lenientnumber skips leading blanks and tabs
 * and drops the tail, and convert turns the measured span into a finite double.
 */
#include "numbers.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool isdigit(char c) { return c >= '0' && c <= '9'; }

// Length of the number at the start of text (0 when there is none).
size_t numberlength(const std::string& text) {
  size_t i = 0, n = text.size();
  if (i < n && (text[i] == '+' || text[i] == '-')) ++i;
  size_t digits = 0;
  while (i < n && isdigit(text[i])) ++i, ++digits;
  if (i < n && text[i] == '.') {
    ++i;
    while (i < n && isdigit(text[i])) ++i, ++digits;
  }
  // A sign or point without digits is no number: "-." gives 0, "5." gives 2 and ".5" gives 2.
  if (digits == 0) return 0;
  if (i < n && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
    size_t expdigits = 0;
    while (j < n && isdigit(text[j])) ++j, ++expdigits;
    // An exponent counts only when it has digits, so "1e" and "1e+" both measure 1.
    if (expdigits > 0) i = j;
  }
  return i;
}

std::optional<double> convert(const std::string& number) {
  double v = std::strtod(number.c_str(), nullptr);
  // Overflow such as "1e999" becomes infinity and is refused.
  if (!std::isfinite(v)) return std::nullopt;
  return v == 0 ? 0.0 : v;  // no "-0"
}

}  // namespace

std::optional<double> strictnumber(const std::string& text) {
  size_t len = numberlength(text);
  if (len == 0 || len != text.size()) return std::nullopt;
  return convert(text);
}

std::optional<double> lenientnumber(const std::string& text) {
  size_t start = 0;
  while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
  std::string rest = text.substr(start);
  size_t len = numberlength(rest);
  if (len == 0) return std::nullopt;
  return convert(rest.substr(0, len));
}

std::string numbertext(double value) {
  char buf[40];
  if (value == 0) return "0";
  if (std::floor(value) == value && std::fabs(value) < 1e15)
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(value));
  else
    std::snprintf(buf, sizeof buf, "%.15g", value);
  return buf;
}
