#pragma once
// The training batch: games in which the machine plays itself, a fixed heuristic against
// a random one, each appending its learning records to the parameter-learning database.

#include <memory>
#include <string>

#include "engine/aleatorio.h"
#include "engine/busqueda.h"
#include "learning/archivo_adaptacion.h"
#include "learning/clasificador.h"

namespace torremanta {

// What a batch needs besides its choices: the classifiers and the opponent-style object
// every game gets, the random source of every game's draws and the search clock.
struct RecursosEntrenamiento {
    std::shared_ptr<const Clasificador> ClasificadorAprendizaje;
    std::shared_ptr<const Clasificador> ClasificadorAdaptacion;
    std::shared_ptr<ArchivoAdaptacion> log_oponente;
    std::shared_ptr<Aleatorio> azar = Aleatorio::compartido();
    Busqueda::Reloj reloj = Busqueda::reloj_monotono;
};

// Plays `num_partidas` training games of game type `tipo_partida` (3: White fixed, 4:
// White random) at `tiempo_ms` per move, each to its end with a new learning log on
// `base`, printing "GENERACION DE LA BASE DE DATOS PARA EL APRENDIZAJE", then
// "GENERANDO NUEVA PARTIDA" and the game's own lines per game, then "BASE DE DATOS
// GENERADA". No count (zero or negative) plays no game. Returns false when some game's
// records could not be appended to `base`; the batch goes on all the same, and `motivo`
// (when given) gets the first such failure's file and cause (Partida::fallo_registros).
// `motivo` is left empty when every record was written.
bool generar_partidas_entrenamiento(int tipo_partida, int tiempo_ms, int num_partidas,
                                    const RecursosEntrenamiento& recursos,
                                    const std::string& base = "aprendizaje.txt", std::string* motivo = nullptr);

}  // namespace torremanta
