#pragma once
// The program's console: every trace and progress line of the core goes here, in order.
// It is standard output unless a caller (the windows, a test) points it at a stream of
// its own; nothing in the core writes to std::cout directly.

#include <exception>
#include <ostream>
#include <string>
#include <string_view>

namespace torremanta {

// The stream console lines go to now: std::cout until `redirigir_consola` says otherwise.
std::ostream& consola();

// Points the console at `destino`, or back at std::cout for nullptr. Returns the stream
// it pointed at before. The stream must outlive its use as the console.
std::ostream* redirigir_consola(std::ostream* destino);

// Points the console at a stream for as long as it lives, then back where it was.
class ConsolaRedirigida {
public:
    explicit ConsolaRedirigida(std::ostream& destino) : anterior_(redirigir_consola(&destino)) {}
    ~ConsolaRedirigida() { redirigir_consola(anterior_); }
    ConsolaRedirigida(const ConsolaRedirigida&) = delete;
    ConsolaRedirigida& operator=(const ConsolaRedirigida&) = delete;

private:
    std::ostream* anterior_;
};

// Prints a failure met while building `donde` (a window, a game) as one console line:
// "donde: " and the failure's own description.
void informar_fallo(const char* donde, const std::exception& e);

// `texto` fit to print whatever it holds: printable ASCII as it is, a backslash as \\ and
// every other byte (control characters, escape sequences, bytes of other encodings) as
// \x and two lowercase hex digits, so that text read from a file cannot drive the
// terminal.
std::string texto_visible(std::string_view texto);

class ErrorES;

// A failure's whole text for the console, its file's path shown through texto_visible.
std::string fallo_visible(const ErrorES& fallo);

// The failure's "<ruta>: <cause>" (ErrorES::archivo_y_causa), its path shown through
// texto_visible: what a console line of the program's own words adds after them.
std::string archivo_y_causa_visible(const ErrorES& fallo);

// Console texts printed from more than one place.
inline constexpr std::string_view NO_SE_PUDO_ABRIR = "No se pudo abrir el archivo";

}  // namespace torremanta
