#include "learning/generar_adaptacion.h"

#include <ostream>
#include <string_view>
#include <system_error>

#include "base/archivo.h"
#include "base/consola.h"
#include "base/error_es.h"
#include "board/historia.h"
#include "learning/importar_partidas.h"
#include "learning/rasgos_estilo.h"

namespace torremanta {

namespace {

struct Coleccion {
    std::string_view etiquetas;  // read for the player tags
    std::string_view jugadas;    // read for the moves
    std::string_view salida;
    std::string_view negro;      // tag prefix of a game with the master as Black
    std::string_view blanco;     // ... as White
    std::string_view cargadas;   // console text before the number of games
    std::string_view sufijo;     // end of every record: the style
};

// Only Dravenk's tags are matched in the first collection, Moltrevo's games included.
constexpr Coleccion COLECCIONES[] = {
    {"dravenkmoltrevo.PGN", "dravenkmoltrevo.pgn", "adaptaciondravenkmoltrevo.txt", "[Black \"Draven",
     "[White \"Draven", "PARTIDAS CARGADAS DRAVENK & MOLTREVO: ", " ATACANTE \n"},
    {"sulvet.PGN", "sulvet.pgn", "adaptacionsulvet.txt", "[Black \"Sulvet", "[White \"Sulvet",
     "PARTIDAS CARGADAS SULVET: ", " DEFENSIVO \n"},
    {"obrantel.PGN", "obrantel.pgn", "adaptacionobrantel.txt", "[Black \"Obrant", "[White \"Obrant",
     "PARTIDAS CARGADAS OBRANTEL: ", " MIXTO \n"},
};
constexpr std::size_t NUM_COLECCIONES = std::size(COLECCIONES);

constexpr std::string_view FALLO =
    "No se pudo generar la base de datos del clasificador de estrategia de oponente";

// The records of one game: one per board right after the master's own half-moves, in
// the opening and the middle game.
std::string registros(const std::vector<Position>& tableros, int color,
                      std::string_view sufijo) {
    std::string texto;
    const std::string primero = estilo::obtener_primer_movimiento(tableros, color);
    // Too short a game to show the master's first move gives nothing.
    if (primero.empty()) return texto;
    const int paridad = color == Position::WHITE ? 0 : color == Position::BLACK ? 1 : -1;
    for (std::size_t j = 0; j < tableros.size(); ++j) {
        const Position& t = tableros[j];
        if (estilo::etapa_juego(t, static_cast<int>(j)) == ETAPA_FINAL) continue;
        if (static_cast<int>(j % 2) != paridad) continue;
        texto += primero;
        texto += ' ';
        texto += estilo::situacion_reyes(t);
        texto += ' ';
        texto += std::to_string(estilo::num_piezas_en_tercera_fila_o_mas(t, color));
        texto += ' ';
        texto += std::to_string(estilo::peones_columnas_rey_contrario(t, color));
        texto += sufijo;
    }
    return texto;
}

// An empty file where none is, as every run leaves one per collection; a file already
// there is left as it is.
void crear_si_falta(const std::string& ruta) {
    try {
        ArchivoSalida(ruta, ArchivoSalida::Modo::exclusivo).cerrar();
    } catch (const ErrorES&) {
        std::error_code ec;
        if (std::filesystem::symlink_status(ruta, ec).type() == std::filesystem::file_type::not_found) throw;
    }
}

}  // namespace

bool generacion::generar_BD_entrenamento_clasificador_oponente(const std::filesystem::path& carpeta) {
    auto ruta = [&](std::string_view nombre) { return (carpeta / nombre).string(); };
    consola() << "\nGenerando base de datos del clasificador de estrategia de oponente ...\n";
    bool leida[NUM_COLECCIONES];

    std::vector<int> colores[NUM_COLECCIONES];
    for (std::size_t k = 0; k < NUM_COLECCIONES; ++k) {
        const Coleccion& c = COLECCIONES[k];
        leida[k] = importacion::leer_colores(std::string(c.negro), std::string(c.blanco), ruta(c.etiquetas),
                                             colores[k]);
    }

    // Every game of the three collections is replayed before anything is written.
    std::vector<std::vector<Position>> tableros[NUM_COLECCIONES];
    for (std::size_t k = 0; k < NUM_COLECCIONES; ++k) {
        const Coleccion& c = COLECCIONES[k];
        consola() << "Procesando archivo " << c.jugadas << " ... \n";
        std::vector<std::vector<std::string>> partidas;
        leida[k] = importacion::leer_partidas(ruta(c.jugadas), std::string(c.jugadas), partidas) && leida[k];
        tableros[k] = importacion::obtener_vector_tableros(partidas, std::string(c.jugadas));
    }
    // Colours pair with games by place: when their numbers differ, some colour stands
    // beside the wrong game and every game's side is in doubt, so the collection gives
    // no record at all. A collection without games gives none either, nor one whose
    // files were not read to their end (its records would be only some of its games);
    // none of these is a database generated.
    bool completas = true;
    bool escribir[NUM_COLECCIONES] = {};
    for (std::size_t k = 0; k < NUM_COLECCIONES; ++k) {
        const Coleccion& c = COLECCIONES[k];
        consola() << c.cargadas << tableros[k].size() << '\n';
        if (tableros[k].size() != colores[k].size())
            consola() << "Partidas y colores no coinciden: " << tableros[k].size() << " partidas en " << c.jugadas
                      << ", " << colores[k].size() << " colores en " << c.etiquetas << '\n';
        escribir[k] = leida[k] && !tableros[k].empty() && tableros[k].size() == colores[k].size();
        completas = completas && escribir[k];
    }
    consola() << "Generando base de datos: adaptacion.txt ...\n";

    // A name that is no regular file, or one the user may not write, fails the run before
    // any output is touched.
    for (const Coleccion& c : COLECCIONES) {
        if (!se_puede_reemplazar(ruta(c.salida))) {
            consola() << NO_SE_PUDO_ABRIR << '\n' << FALLO << '\n';
            return false;
        }
    }
    try {
        for (std::size_t k = 0; k < NUM_COLECCIONES; ++k) {
            const std::string salida = ruta(COLECCIONES[k].salida);
            // A collection that gives no record keeps the file of an earlier run whole: an
            // output is only ever replaced by a finished text.
            if (!escribir[k]) {
                crear_si_falta(salida);
                continue;
            }
            std::string texto;
            for (std::size_t i = 0; i < tableros[k].size(); ++i)
                texto += registros(tableros[k][i], colores[k][i], COLECCIONES[k].sufijo);
            reemplazar_archivo(salida, texto);
        }
    } catch (const ErrorES&) {
        consola() << NO_SE_PUDO_ABRIR << '\n' << FALLO << '\n';
        return false;
    }
    if (!completas) {
        consola() << FALLO << '\n';
        return false;
    }
    consola() << "Base de datos del clasificador de estrategia de oponente generada con éxito\n";
    return true;
}

}  // namespace torremanta
