#include "learning/generar_adaptacion.h"

#include <ostream>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/archivo.h"
#include "base/consola.h"
#include "base/error_es.h"
#include "base/reemplazo.h"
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
// there is left as it is. Whether it made one.
bool crear_si_falta(const std::string& ruta) {
    try {
        ArchivoSalida(ruta, ArchivoSalida::Modo::exclusivo).cerrar();
        return true;
    } catch (const ErrorES&) {
        std::error_code ec;
        if (std::filesystem::symlink_status(ruta, ec).type() == std::filesystem::file_type::not_found) throw;
        return false;
    }
}

// The failure lines of a run, kept for the caller with paths as given; those that the
// run prints itself go to the console too, paths shown through texto_visible.
class Avisos {
public:
    explicit Avisos(std::string* motivo) : motivo_(motivo) {
        if (motivo_ != nullptr) motivo_->clear();
    }
    // A line already printed (by a reader).
    void guardar(const std::string& texto) {
        if (motivo_ != nullptr) *motivo_ += texto + '\n';
    }
    void linea(const std::string& texto) {
        consola() << texto << '\n';
        guardar(texto);
    }
    void fallo(const ErrorES& e) {
        consola() << fallo_visible(e) << '\n';
        guardar(e.what());
    }

private:
    std::string* motivo_;
};

// The line that tells which outputs a failed run had already written.
std::string escritas(const std::vector<std::string_view>& nombres) {
    if (nombres.empty()) return "No se había escrito ningún archivo";
    std::string texto = "Ya se habían escrito:";
    for (std::size_t i = 0; i < nombres.size(); ++i) {
        texto += i == 0 ? " " : ", ";
        texto += nombres[i];
    }
    return texto;
}

}  // namespace

bool generacion::generar_BD_entrenamento_clasificador_oponente(const std::filesystem::path& carpeta,
                                                                std::string* motivo) {
    // In the working folder the files are named as the user knows them.
    auto ruta = [&](std::string_view nombre) {
        return carpeta == "." ? std::string(nombre) : (carpeta / nombre).string();
    };
    Avisos avisos(motivo);
    // The reader has printed its line; the caller gets it too.
    const auto no_leido = [&](const std::string& archivo, int error) {
        avisos.guardar(ErrorES(NO_SE_PUDO_ABRIR, archivo, error).what());
    };
    consola() << "\nGenerando base de datos del clasificador de estrategia de oponente ...\n";
    bool leida[NUM_COLECCIONES];

    std::vector<int> colores[NUM_COLECCIONES];
    for (std::size_t k = 0; k < NUM_COLECCIONES; ++k) {
        const Coleccion& c = COLECCIONES[k];
        int error = 0;
        leida[k] = importacion::leer_colores(std::string(c.negro), std::string(c.blanco), ruta(c.etiquetas),
                                             colores[k], &error);
        if (!leida[k]) no_leido(ruta(c.etiquetas), error);
    }

    // Every game of the three collections is replayed before anything is written.
    std::vector<std::vector<Position>> tableros[NUM_COLECCIONES];
    for (std::size_t k = 0; k < NUM_COLECCIONES; ++k) {
        const Coleccion& c = COLECCIONES[k];
        consola() << "Procesando archivo " << c.jugadas << " ... \n";
        std::vector<std::vector<std::string>> partidas;
        int error = 0;
        if (!importacion::leer_partidas(ruta(c.jugadas), std::string(c.jugadas), partidas, &error)) {
            no_leido(ruta(c.jugadas), error);
            leida[k] = false;
        }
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
            avisos.linea("Partidas y colores no coinciden: " + std::to_string(tableros[k].size()) + " partidas en " +
                         std::string(c.jugadas) + ", " + std::to_string(colores[k].size()) + " colores en " +
                         std::string(c.etiquetas));
        else if (leida[k] && tableros[k].empty())
            avisos.linea("El archivo " + std::string(c.jugadas) + " no tiene ninguna partida");
        escribir[k] = leida[k] && !tableros[k].empty() && tableros[k].size() == colores[k].size();
        completas = completas && escribir[k];
    }
    consola() << "Generando base de datos: adaptacion.txt ...\n";

    // A name that is no regular file, or one the user may not write, fails the run before
    // any output is touched.
    bool se_puede = true;
    for (const Coleccion& c : COLECCIONES) {
        const std::string salida = ruta(c.salida);
        const int rechazo = rechazo_de_reemplazo(salida);
        if (rechazo == 0) continue;
        avisos.fallo(ErrorES(NO_SE_PUDO_ABRIR, salida, rechazo));
        se_puede = false;
    }
    if (!se_puede) {
        avisos.linea(escritas({}));
        consola() << FALLO << '\n';
        return false;
    }
    // The outputs written so far, in order.
    std::vector<std::string_view> hechas;
    for (std::size_t k = 0; k < NUM_COLECCIONES; ++k) {
        const Coleccion& c = COLECCIONES[k];
        const std::string salida = ruta(c.salida);
        try {
            // A collection that gives no record keeps the file of an earlier run whole: an
            // output is only ever replaced by a finished text.
            if (!escribir[k]) {
                if (crear_si_falta(salida)) hechas.push_back(c.salida);
                continue;
            }
            std::string texto;
            for (std::size_t i = 0; i < tableros[k].size(); ++i) texto += registros(tableros[k][i], colores[k][i], c.sufijo);
            reemplazar_archivo(salida, texto);
            hechas.push_back(c.salida);
        } catch (const ErrorES& e) {
            avisos.fallo(e);
            avisos.linea(escritas(hechas));
            consola() << FALLO << '\n';
            return false;
        }
    }
    if (!completas) {
        consola() << FALLO << '\n';
        return false;
    }
    consola() << "Base de datos del clasificador de estrategia de oponente generada con éxito\n";
    return true;
}

}  // namespace torremanta
