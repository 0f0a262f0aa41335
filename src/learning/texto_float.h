#pragma once
// Text of a 32-bit float as the console dumps of probability tables print it.

#include <string>

namespace torremanta {

// The shortest decimal text that reads back as the same float. From 0.001 up it is
// written plainly with at least one digit after the point ("0.2", "0.33333334", "1.0");
// below 0.001 in exponent form: one digit, the point, at least one more digit, "E" and
// the exponent without plus sign or leading zeros ("9.99001E-4", "1.0E-4").
// Zero is "0.0", a negative value is "-" followed by the text of its magnitude, and
// the non-finite values are "NaN", "Infinity" and "-Infinity".
std::string texto_float(float valor);

}  // namespace torremanta
