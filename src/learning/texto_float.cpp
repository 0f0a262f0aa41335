/*
 * Formats a float by taking the shortest round-trip scientific digits from std::to_chars, then
 * laying those digits out again as plain decimal or as a mantissa with an E exponent.
 */
#include "learning/texto_float.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace torremanta {

std::string texto_float(float valor) {
    if (std::isnan(valor)) return "NaN";
    if (std::isinf(valor)) return valor < 0 ? "-Infinity" : "Infinity";
    if (valor == 0.0f) return std::signbit(valor) ? "-0.0" : "0.0";
    if (valor < 0) return "-" + texto_float(-valor);

    // Shortest round-trip digits, e.g. "3.3333334e-01" or "2e-01"; then re-laid out.
    char buf[32];
    const auto [fin, ec] = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific);
    if (ec != std::errc{}) return "NaN";  // cannot happen: 32 bytes hold any float
    const std::string_view texto(buf, static_cast<std::size_t>(fin - buf));
    const std::size_t e = texto.find('e');
    std::string cifras;
    for (char c : texto.substr(0, e)) {
        if (c != '.') cifras += c;
    }
    const int exponente = std::atoi(std::string(texto.substr(e + 1)).c_str());

    std::string salida;
    // The test is made in double, so 0.001f, slightly above 1e-3 as a double, is written plainly.
    if (static_cast<double>(valor) >= 1e-3) {
        if (exponente >= 0) {
            const std::size_t enteros = static_cast<std::size_t>(exponente) + 1;
            // For 100.0f the digits are "1" with exponent 2: padded to "100", then written as
            // "100." and "0", giving "100.0".
            if (cifras.size() < enteros) cifras.append(enteros - cifras.size(), '0');
            salida = cifras.substr(0, enteros) + ".";
            salida += cifras.size() > enteros ? cifras.substr(enteros) : "0";
        } else {
            // Exponent -1 adds no zeros (0.2f gives "0.2"), while exponent -3 adds two, giving
            // "0.002".
            salida = "0." + std::string(static_cast<std::size_t>(-exponente - 1), '0') + cifras;
        }
    } else {
        salida = cifras.substr(0, 1) + ".";
        salida += cifras.size() > 1 ? cifras.substr(1) : "0";
        salida += "E" + std::to_string(exponente);
    }
    return salida;
}

}  // namespace torremanta
