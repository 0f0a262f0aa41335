// Master-game collections: any bytes give games whose replayed boards each follow from
// the one before by a legal move of the side to play (a promotion to any piece of its
// colour, as the collections write it), and the style features of every board fall
// within the states of the style classifier.

#include <algorithm>

#include "apoyo.h"
#include "board/historia.h"
#include "board/validator.h"
#include "learning/archivo_adaptacion.h"
#include "learning/clasificador.h"

using namespace torremanta;

namespace {

// The move is validated with a fresh record that holds only the side and the en-passant pawn. It
// matches if the validator's board equals despues. For a pawn reaching row 0 or 7, it also matches
// once the destination takes whatever piece of the mover's colour despues holds there, so every
// promotion piece is accepted.
bool resultado_de(const Position& antes, int origen, int destino, int turno, int al_paso, const Position& despues) {
    Historia h;
    h.turno = turno;
    h.al_paso = al_paso;
    Validator v(antes);
    if (!v.validateMove(origen, destino, h)) return false;
    if (v.m_position == despues) return true;
    // Example: destination 60 gives row 7, a promotion row.
    const int fila = destino / 8;
    if (tipo(antes.tab[origen]) != Position::PAWN || (fila != 0 && fila != 7)) return false;
    const int pieza = despues.tab[destino];
    // A negative code or a piece of the other colour cannot be the promoted piece.
    if (pieza < 0 || color(pieza) != turno) return false;
    v.m_position.tab[destino] = pieza;
    return v.m_position == despues;
}

// `despues` is `antes` after one legal move of `turno`.
bool sigue_por_una_jugada(const Position& antes, const Position& despues, int turno) {
    // For a landing square d, d + detras is where the captured pawn stands. For example, White
    // landing on 20 tries 28 as the en-passant pawn.
    const int detras = turno == Position::WHITE ? 8 : -8;
    for (int o = 0; o < 64; ++o) {
        const int p = antes.tab[o];
        if (p < 0 || color(p) != turno) continue;
        for (int d = 0; d < 64; ++d) {
            // The pass with -1 tries each move with no en-passant pawn named. The worst case is
            // 64×64 validations per piece colour, or two for pawns.
            if (resultado_de(antes, o, d, turno, -1, despues)) return true;
            // En passant needs the record to name the pawn beside the origin.
            if (tipo(p) == Position::PAWN && Validator::valido(d + detras) &&
                resultado_de(antes, o, d, turno, d + detras, despues))
                return true;
        }
    }
    // No move of turno from antes produces despues.
    return false;
}

// variable indexes the classifier's opponent states. In the calls below, 0 is the first move, 1
// the kings' situation, 2 the pieces on the third row or beyond, and 3 the pawns on the other
// king's files.
bool es_estado(std::size_t variable, const std::string& valor) {
    const auto& estados = Clasificador::estados_oponente()[variable];
    return std::find(estados.begin(), estados.end(), valor) != estados.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const std::string& ruta = fuzz::escribir_entrada(fuzz::texto(datos, n));
    const ArchivoAdaptacion a;
    const std::vector<std::vector<std::string>> partidas = a.obtener_vector_partidas(ruta);
    const std::vector<std::vector<Position>> tableros = a.obtener_vector_tableros(partidas, "fuzz");
    fuzz::exigir(tableros.size() == partidas.size(), "no hay una lista de tableros por partida");
    for (std::size_t i = 0; i < tableros.size(); ++i) {
        const auto partida = [i] { return "partida " + std::to_string(i + 1); };
        // A game may replay into fewer boards than it has moves, but never into more.
        fuzz::exigir(tableros[i].size() <= partidas[i].size(), [&] { return partida() + ": mas tableros que jugadas"; });
        // Each game is checked from a default Position with White to move.
        Position antes;
        int turno = Position::WHITE;
        for (std::size_t j = 0; j < tableros[i].size(); ++j) {
            const Position& t = tableros[i][j];
            fuzz::exigir(sigue_por_una_jugada(antes, t, turno),
                         [&] { return partida() + ": el tablero " + std::to_string(j) + " no sigue por una jugada legal"; });
            const int etapa = a.etapa_juego(t, static_cast<int>(j));
            fuzz::exigir(etapa >= 1 && etapa <= 3, [&] { return partida() + ": fase desconocida"; });
            for (int jugador : {Position::WHITE, Position::BLACK}) {
                fuzz::exigir(es_estado(1, a.situacion_reyes(t)) &&
                                 es_estado(2, std::to_string(a.num_piezas_en_tercera_fila_o_mas(t, jugador))) &&
                                 es_estado(3, std::to_string(a.peones_columnas_rey_contrario(t, jugador))),
                             [&] { return partida() + ": un rasgo fuera de los estados del clasificador"; });
            }
            antes = t;
            // Swaps sides; this relies on the two colour values adding up to 8.
            turno = 8 - turno;
        }
        for (int jugador : {Position::WHITE, Position::BLACK}) {
            // An empty first move is allowed for a player.
            const std::string primero = a.obtener_primer_movimiento(tableros[i], jugador);
            fuzz::exigir(primero.empty() || es_estado(0, primero), [&] { return partida() + ": primera jugada desconocida"; });
        }
    }
    // Its result is ignored; the call runs on every input so that only a crash or abort inside it
    // counts.
    a.obtener_colores_partidas("[Black \"Draven", "[White \"Draven", ruta);
    return 0;
}
