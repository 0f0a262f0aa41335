#pragma once
// The learning log of one game and the reader and writer of the parameter-learning
// database "aprendizaje.txt": one line per record, a phase label, the 838 parameters in
// vector order and the result label, every token followed by a blank, LF at the end.

#include <string>
#include <vector>

#include "learning/tokenizador.h"

namespace torremanta {

class Heuristica;

class ArchivoAprendizaje {
public:
    // The game's records in the order they were made, tokens as text.
    std::vector<std::vector<std::string>> total;
    // Database file name.
    std::string nombre_arch;

    // Empty log over the named file; the file is not touched.
    explicit ArchivoAprendizaje(std::string nombre);

    // Appends every record to the file in one write: per record its first W tokens
    // (W = width of the first record), each followed by a blank, then a line feed.
    // No records: nothing is written and no file is created. The game's records reach
    // the file all together or not at all, whatever other program appends to it at the
    // same time (anexar_entero, base/archivo.h): on any failure the file is left as it
    // was and ErrorES is thrown. A file whose last line lacks its line feed gets one
    // first, so no record is glued to it. `total` is kept.
    void generar_fichero() const;

    // Appends a record, still without result label: the phase label of `etapa`, then the
    // heuristic's parameters as they are now, in vector order, as decimal integers.
    void generar_linea(const Heuristica& heuristica, int etapa);

    // Appends the result label as the last token of every record.
    void incluir_resultado(const std::string& resultado);

    // The whole file, one row of tokens per line. A file that cannot be opened or read
    // prints "No se pudo abrir el archivo <nombre>: <cause>" and gives the lines read
    // before the failure.
    Filas leer_fichero() const;

    // Phase label of a game phase: "APERTURA" (1), "MEDIO" (2), "FINAL" (any other).
    static std::string etiqueta_etapa(int etapa);
};

}  // namespace torremanta
