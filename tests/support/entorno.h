#pragma once
// The surroundings of the game tests, with or without windows: a temporary working
// folder holding a copy of the program's images, and for a game the small databases, the
// console captured, the two classifiers, the learning objects, a seeded random source
// and a search clock that makes every machine move one 2-ply iteration.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "board/historia.h"
#include "engine/aleatorio.h"
#include "engine/busqueda.h"
#include "game/partida.h"
#include "learning/archivo_adaptacion.h"
#include "learning/archivo_aprendizaje.h"
#include "learning/clasificador.h"
#include "support/captura_consola.h"
#include "support/carpeta_temporal.h"
#include "support/fen.h"

namespace torremanta::test {

// A new temporary folder holding a copy of the repository's src/images, made the working
// folder until the object dies (the folder is then removed).
class CarpetaJuego : public CarpetaTemporal {
public:
    CarpetaJuego();
    ~CarpetaJuego();
    CarpetaJuego(const CarpetaJuego&) = delete;
    CarpetaJuego& operator=(const CarpetaJuego&) = delete;

private:
    std::filesystem::path anterior_;
};

// Copies the repository's src/images into `destino`/src/images.
void copiar_imagenes(const std::filesystem::path& destino);

// A search clock that moves on by ten seconds at every reading: every search stops after
// its first iteration (2 plies) whatever its budget, so games play the same on every run.
Busqueda::Reloj reloj_de_una_iteracion();

class Entorno {
public:
    // Works inside a CarpetaJuego with the small opponent-style database as
    // "adaptacion.txt"; the learning database is absent.
    Entorno();
    ~Entorno();
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;

    CarpetaJuego carpeta;
    std::shared_ptr<const Clasificador> aprendizaje;
    std::shared_ptr<const Clasificador> adaptacion;
    std::shared_ptr<ArchivoAprendizaje> log_parametros;
    std::shared_ptr<ArchivoAdaptacion> log_oponente;
    std::shared_ptr<Aleatorio> azar;
    // Made last, so it captures everything the game prints.
    std::unique_ptr<CapturaConsola> consola;

    // Forgets what the console has captured so far.
    void limpiar_consola() {
        consola.reset();
        consola = std::make_unique<CapturaConsola>();
    }
    // Lines of "aprendizaje.txt", each a row of tokens; none when the file is absent.
    std::vector<std::vector<std::string>> registros() const;
    bool existe(const std::string& nombre) const { return std::filesystem::exists(carpeta.archivo(nombre)); }
};

// A style classifier that gives every state of every feature the same three cells
// (attacking, defensive, mixed): it answers one style whatever the board.
std::shared_ptr<const Clasificador> estilo_fijo(float atacante, float defensivo, float mixto);

// The first seed whose first draw is below one half (`bajo`) or at or above it.
std::uint64_t semilla_con_sorteo(bool bajo);

// Position fixture: the game's record becomes the FEN's (one entry) and the displayed
// board its board.
inline void poner_fen(Partida& partida, const std::string& fen) {
    partida.h = historia_fen(fen);
    partida.m_position = partida.h.ultimo_pos();
}

}  // namespace torremanta::test
