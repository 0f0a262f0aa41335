#pragma once
// Console texts of file failures: the file's path shown through texto_visible
// (base/consola.h), so that a name from outside the program cannot drive the terminal,
// and the cause as base/error_es.h words it; and the cause of a read that failed.

#include <string>

namespace torremanta {

class ErrorES;
class LectorLineas;

// Why `lector`, done (its last `siguiente` returned false), did not read its file to the
// end: LectorLineas::causa, never 0 for a file not read (EIO where the system named no
// cause); 0 when it was read.
int causa_de_lectura(const LectorLineas& lector);

// "No se pudo abrir el archivo <ruta>: <cause>" for a file that could not be opened or
// read to its end, `error` being why (LectorLineas::causa: a system error number or
// NO_ES_REGULAR).
std::string no_se_pudo_abrir(const std::string& ruta, int error);

// The failure's whole text, its file's path shown through texto_visible.
std::string fallo_visible(const ErrorES& fallo);

// The failure's "<ruta>: <cause>" (ErrorES::archivo_y_causa), its path shown through
// texto_visible.
std::string archivo_y_causa_visible(const ErrorES& fallo);

}  // namespace torremanta
