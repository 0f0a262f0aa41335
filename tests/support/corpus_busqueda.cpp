/*
 * Builds the positions the search tests run on. partida replays moves in origin-destination
 * notation from a FEN, checking each with Validator. partida_archivo loads a board from a test
 * data file, and paseo plays seeded random legal moves. corpus_busqueda gathers named cases
 * covering openings, repetitions, castling, en passant, promotion, mates, stalemates, odd boards
 * and random games. suite_rendimiento is a separate list, mostly of middle games, for timing. The
 * fixed seeds give the same cases on every run.
 */
#include "support/corpus_busqueda.h"

#include <random>
#include <sstream>
#include <stdexcept>

#include "board/edicion.h"
#include "board/validator.h"
#include "support/fen.h"
#include "support/jugadas_referencia.h"
#include "support/jugar.h"

namespace torremanta::test {

namespace {

// The standard start without move counters; the moves-only partida starts from it.
const char* const INICIAL = "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -";

// `pasos` random legal moves from the record's position, the same for the same seed.
Historia paseo(Historia h, int pasos, unsigned semilla) {
    // mt19937's sequence is fixed by the standard, so a seed gives the same walk on every
    // platform.
    std::mt19937 rng(semilla);
    for (int i = 0; i < pasos; ++i) {
        const auto jugadas = jugadas_legales(h);
        // Stops when the side to move has no move, or when the position already repeats, so a walk
        // never continues past a draw by repetition.
        if (jugadas.empty() || h.TablasRepeticion()) break;
        // E.g. with 20 legal moves, a draw of 45 picks index 5.
        h = jugar(h, jugadas[rng() % jugadas.size()]);
    }
    return h;
}

}  // namespace

Historia partida(const std::string& fen, const std::string& jugadas) {
    Historia h = historia_fen(fen);
    std::istringstream in(jugadas);
    std::string m;
    while (in >> m) {
        // Each move is exactly four characters, e.g. "e2e4"; no promotion letter is read.
        if (m.size() != 4) throw std::invalid_argument("bad move " + m);
        const int o = casilla(m.substr(0, 2));
        const int d = casilla(m.substr(2, 2));
        Validator v(h.ultimo_pos());
        // An illegal move in a case throws instead of quietly building a different game.
        if (!v.validateMove(o, d, h)) throw std::invalid_argument("illegal move " + m);
        // The moving piece is read from the board before the move is played.
        h = jugar(h, {o, d, h.ultimo_tablero()[o]});
    }
    return h;
}

Historia partida(const std::string& jugadas) { return partida(INICIAL, jugadas); }

Historia partida_archivo(const std::string& archivo, int turno) {
    Historia h;
    // The initial set-up comes first, so the loaded board is the record's last position, the one
    // searched.
    h.agregar(Position());
    h.agregar(Position(Edicion(std::string(TORREMANTA_TEST_DATA) + "/tableros/" + archivo).cargar_posicion()));
    // The turn comes from the argument, so one board file gives cases for either side.
    h.turno = turno;
    return h;
}

std::vector<CasoBusqueda> corpus_busqueda() {
    std::vector<CasoBusqueda> c;
    auto agregar = [&](std::string nombre, Historia h) { c.push_back({std::move(nombre), std::move(h)}); };
    // An empty move list gives the start position with White to move.
    agregar("inicial", partida(""));
    agregar("e4", partida("e2e4"));
    // Around the end of the opening: 9, 10, 11 and 12 entries.
    agregar("italiana_9", partida("e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 d2d3 f8c5"));
    agregar("italiana_10_enroque", partida("e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 d2d3 f8c5 e1g1"));
    agregar("italiana_11", partida("e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 d2d3 f8c5 e1g1 e8g8"));
    agregar("italiana_12", partida("e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 d2d3 f8c5 e1g1 e8g8 c1g5"));
    // Queens off early: the endgame tables from the 11th entry with 28 pieces.
    agregar("sin_damas_9", partida("d2d4 e7e5 d4e5 d7d6 e5d6 d8d6 d1d6 c7d6"));
    agregar("sin_damas_11", partida("d2d4 e7e5 d4e5 d7d6 e5d6 d8d6 d1d6 c7d6 b1c3 b8c6"));
    // Repetitions: the first legal root move repeats; a later root move repeats.
    agregar("repite_primera", partida("b1a3 g8f6 a3c4 b8a6 c4e3 f6d5 e3c4 d5f6 c4e5 a6b8 e5c4"));
    agregar("repite_otra", partida("e2e4 g8f6 g1f3 f6g8 f3g1 g8f6 g1f3 f6g8"));
    agregar("repite_dentro", partida("e2e4 e7e5 g1f3 b8c6 f3g1 c6b8 g1f3"));
    agregar("repite_negras", partida("g1f3 d7d5 f3g1 g8f6 g1f3 f6g8 f3g1"));
    // Castling, en passant and promotions at the root or just below it.
    // Rooks that left their corners and came back still castle.
    agregar("enroques", partida("r3k2r/ppp2ppp/8/8/8/8/PPP2PPP/R3K2R w KQkq -", "a1b1 a8b8 b1a1 b8a8"));
    agregar("enroque_b1_atacado", partida("r3k2r/8/8/8/8/8/8/RN2K2R w KQkq -", "b1c3 a8b8 c3b1"));
    agregar("al_paso", partida("e2e4 a7a6 e4e5 d7d5"));
    agregar("al_paso_negras", partida("8/8/8/8/k2p4/8/4P3/3K4 w - -", "e2e4"));
    // The same board appears twice: with White to move, and with Black to move after h7h8.
    agregar("coronar", partida("1n2k3/P6P/8/8/8/8/p6p/1N2K3 w - -", ""));
    agregar("coronar_negras", partida("1n2k3/P6P/8/8/8/8/p6p/1N2K3 w - -", "h7h8"));
    // Mates and stalemates: at the root, and found inside the tree.
    agregar("mate_en_uno", partida("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - -", ""));
    agregar("mate_pastor", partida("e2e4 e7e5 f1c4 b8c6 d1h5 g8f6"));
    agregar("mateado", partida("e2e4 e7e5 f1c4 b8c6 d1h5 g8f6 h5f7"));
    agregar("ahogado", partida("7k/5Q2/6K1/8/8/8/8/8 b - -", ""));
    agregar("ahogado_en_uno", partida("7k/8/5QK1/8/8/8/8/8 w - -", ""));
    // Odd boards loaded from position files.
    agregar("sin_reyes", partida_archivo("sin_reyes.txt", Position::WHITE));
    agregar("dos_reyes", partida_archivo("dos_reyes.txt", Position::WHITE));
    agregar("dos_reyes_negras", partida_archivo("dos_reyes.txt", Position::BLACK));
    agregar("peones_extremos", partida_archivo("peones_extremos.txt", Position::WHITE));
    agregar("peones_extremos_negras", partida_archivo("peones_extremos.txt", Position::BLACK));
    agregar("muchas_damas", partida_archivo("muchas_damas.txt", Position::BLACK));
    agregar("muchas_damas_blancas", partida_archivo("muchas_damas.txt", Position::WHITE));
    // Seeded random games of many lengths from the start and from a few middle games.
    const char* const origenes[] = {
        INICIAL,
        "r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq -",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -",
        "4k3/pp3ppp/8/8/8/8/PP3PPP/4K3 w - -",
    };
    // Twenty-four walks, cycling through the four origins. pasos = 4 + (7i mod 37), so i = 6 gives
    // 9 plies and i = 10 gives 37. The seed 100 + i fixes each walk, though it may stop early.
    for (unsigned i = 0; i < 24; ++i) {
        const int pasos = 4 + static_cast<int>((i * 7) % 37);
        agregar("azar_" + std::to_string(i), paseo(historia_fen(origenes[i % 4]), pasos, 100 + i));
    }
    return c;
}

// Not the oracle corpus: these are positions for timing the search, built the same way.
std::vector<CasoBusqueda> suite_rendimiento() {
    std::vector<CasoBusqueda> c;
    auto agregar = [&](std::string nombre, Historia h) { c.push_back({std::move(nombre), std::move(h)}); };
    agregar("inicial", partida(""));
    agregar("e4_e5", partida("e2e4 e7e5"));
    agregar("siciliana", partida("e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6"));
    agregar("italiana", partida("e2e4 e7e5 g1f3 b8c6 f1c4 g8f6 d2d3 f8c5 e1g1 e8g8 c1g5"));
    agregar("gambito_dama", partida("d2d4 d7d5 c2c4 e7e6 b1c3 g8f6 c1g5 f8e7 e2e3 e8g8"));
    agregar("francesa", partida("e2e4 e7e6 d2d4 d7d5 b1c3 f8b4 e4e5 c7c5 a2a3 b4c3 b2c3"));
    agregar("india_rey", partida("d2d4 g8f6 c2c4 g7g6 b1c3 f8g7 e2e4 d7d6 g1f3 e8g8 f1e2 e7e5"));
    agregar("sin_damas", partida("d2d4 e7e5 d4e5 d7d6 e5d6 d8d6 d1d6 c7d6 b1c3 b8c6"));
    agregar("repite", partida("e2e4 g8f6 g1f3 f6g8 f3g1 g8f6 g1f3 f6g8"));
    agregar("kiwipete", partida("r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -", ""));
    agregar("medio_juego",
            partida("r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/3P1N1P/PPP1NPP1/R4RK1 w - -", "h3g4 f6g4"));
    agregar("torres", partida("8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - -", "e2e4"));
    agregar("peones", partida("4k3/pp3ppp/8/8/8/8/PP3PPP/4K3 w - -", "e1e2 e8e7"));
    agregar("coronar", partida("1n2k3/P6P/8/8/8/8/p6p/1N2K3 w - -", ""));
    agregar("alfiles", partida("r1bq1rk1/ppp2ppp/2np1n2/2b1p3/2B1P3/2NP1N2/PPP2PPP/R1BQ1RK1 w - -", "c1g5"));
    agregar("final_torres", partida("3r2k1/5ppp/8/8/8/8/5PPP/3R2K1 w - -", "g1f1 g8f8"));
    agregar("dos_reyes", partida_archivo("dos_reyes.txt", Position::WHITE));
    agregar("muchas_damas", partida_archivo("muchas_damas.txt", Position::BLACK));
    // Fixed seeds 7 and 8 with 24 and 40 plies; either walk may stop earlier.
    agregar("azar_a", paseo(historia_fen(INICIAL), 24, 7));
    agregar("azar_b", paseo(historia_fen(INICIAL), 40, 8));
    return c;
}

}  // namespace torremanta::test
