#pragma once
// A game's surroundings for the window tests: a temporary working folder holding a copy
// of the board images and small databases, the console captured, the two classifiers
// and the learning objects, and a seeded random source.

#include <filesystem>
#include <memory>
#include <string>

#include "board/historia.h"
#include "engine/aleatorio.h"
#include "game/partida.h"
#include "learning/archivo_adaptacion.h"
#include "learning/archivo_aprendizaje.h"
#include "learning/clasificador.h"
#include "support/captura_consola.h"
#include "support/carpeta_temporal.h"
#include "support/fen.h"

namespace torremanta::test {

class Entorno {
public:
    // Works inside a new folder with src/images copied into it and the small
    // opponent-style database as "adaptacion.txt"; the learning database is absent.
    Entorno();
    ~Entorno();
    Entorno(const Entorno&) = delete;
    Entorno& operator=(const Entorno&) = delete;

    CarpetaTemporal carpeta;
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

private:
    std::filesystem::path anterior_;
};

// Position fixture: the game's record becomes the FEN's (one entry) and the displayed
// board its board.
inline void poner_fen(Partida& partida, const std::string& fen) {
    partida.h = historia_fen(fen);
    partida.m_position = partida.h.ultimo_pos();
}

}  // namespace torremanta::test
