// Position files: any bytes read from a file and from memory give the same board or the
// same refusal; a board read has only piece codes and empty cells, writes back as 263
// bytes and reads back unchanged; the record built on it answers check and mate.

#include <optional>

#include "apoyo.h"
#include "board/edicion.h"
#include "base/error_es.h"
#include "board/historia.h"

using namespace torremanta;

namespace {

std::optional<Position::Cells> leer(auto&& lectura) {
    try {
        return lectura();
    } catch (const ErrorES&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const std::string_view bytes = fuzz::texto(datos, n);
    const Edicion edicion(fuzz::escribir_entrada(bytes));
    const auto archivo = leer([&] { return edicion.cargar_posicion(); });
    const auto memoria = leer([&] { return Edicion::leer_texto(bytes); });
    fuzz::exigir(archivo == memoria, "el archivo y su texto dan tableros distintos");
    if (!archivo) return 0;
    for (int c : *archivo) fuzz::exigir(c == VACIO || es_pieza(c), "celda sin codigo de pieza");
    const std::string texto = Edicion::texto_posicion(*archivo);
    fuzz::exigir(texto.size() == 263, "el texto de un tablero no tiene 263 bytes");
    fuzz::exigir(Edicion::leer_texto(texto) == *archivo, "el tablero escrito no se lee igual");
    for (int turno : {Position::WHITE, Position::BLACK}) {
        Historia h;
        h.agregar(Position(*archivo));
        h.turno = turno;
        fuzz::exigir(!h.JaqueMate() || h.Jaque(), "mate sin jaque");
    }
    return 0;
}
