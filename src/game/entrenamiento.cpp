/*
 * Plays the batch game after game. Each game gets a fresh learning log on the same path, so result
 * labels attach only to that game's records, and plays machine against machine until it ends. A
 * failed write does not stop the batch.
 */
#include "game/entrenamiento.h"

#include "base/consola.h"
#include "game/partida.h"

namespace torremanta {

bool generar_partidas_entrenamiento(int tipo_partida, int tiempo_ms, int num_partidas,
                                    const RecursosEntrenamiento& r, const std::string& base, std::string* motivo) {
    consola() << "GENERACION DE LA BASE DE DATOS PARA EL APRENDIZAJE\n";
    if (motivo != nullptr) motivo->clear();
    bool escritos = true;
    for (int i = 0; i < num_partidas; ++i) {
        consola() << "GENERANDO NUEVA PARTIDA\n";
        // Each game labels and appends only its own records.
        auto log_parametros = std::make_shared<ArchivoAprendizaje>(base);
        Partida partida(tipo_partida, 1, r.ClasificadorAprendizaje, r.ClasificadorAdaptacion, log_parametros,
                        r.log_oponente, r.azar);
        partida.TIEMPO_BUSQUEDA = tiempo_ms;
        partida.reloj = r.reloj;
        // With this flag set, `jugar_maquina` picks the fixed or the random heuristic by game type
        // and side to move.
        partida.h.generarBD = true;
        partida.maquina_maquina();
        // Only the first failure sets `motivo`: once `escritos` is false, later causes are
        // ignored.
        if (partida.registros_no_escritos && escritos && motivo != nullptr) *motivo = partida.fallo_registros;
        escritos = escritos && !partida.registros_no_escritos;
    }
    consola() << "BASE DE DATOS GENERADA\n";
    return escritos;
}

}  // namespace torremanta
