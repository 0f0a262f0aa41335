#pragma once
// One game, without painting or mouse: the record, the displayed board, the three
// heuristics, the machine's turn, the adaptation to the user's style, the game log and
// the learning log. The board view (ChessBoardComponent) holds one for a game against
// the user; a training game drives one alone.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "board/historia.h"
#include "board/pgn.h"
#include "board/position.h"
#include "engine/aleatorio.h"
#include "engine/busqueda.h"
#include "engine/heuristica.h"
#include "learning/archivo_adaptacion.h"
#include "learning/archivo_aprendizaje.h"
#include "learning/clasificador.h"

namespace torremanta {

class Partida {
public:
    // Result codes of fin_partida.
    static constexpr int PIERDEN_BLANCAS = 1;
    static constexpr int PIERDEN_NEGRAS = 2;
    static constexpr int TABLAS = 3;

    // Time budget of every machine search, in milliseconds.
    int TIEMPO_BUSQUEDA = 0;
    // The clock every machine search measures its budget with.
    Busqueda::Reloj reloj = Busqueda::reloj_monotono;
    // Game phase after the last applied move (1, 2, 3); 0 before the first move.
    int etapa = 0;
    // Phase at the last handled phase change.
    int etapa_ant = 0;
    // Destination square of the user's last release; the machine's outline starts there.
    int stop = 0;
    // The game record.
    Historia h;
    // The machine's last search; absent before the first.
    std::optional<Busqueda> arbol;

    std::shared_ptr<const Clasificador> ClasificadorAprendizaje;
    std::shared_ptr<const Clasificador> ClasificadorAdaptacion;
    std::shared_ptr<ArchivoAprendizaje> log_parametros;
    std::shared_ptr<ArchivoAdaptacion> log_oponente;

    // The result, set once by the first fin_partida.
    bool ganan_blancas = false;
    bool ganan_negras = false;
    bool tablas = false;
    bool fin = false;
    // The end could not append the learning records to the database; then why, as the
    // failure's file and cause (ErrorES::archivo_y_causa).
    bool registros_no_escritos = false;
    std::string fallo_registros;
    // The last adaptation's choice; at most one is true, none before the first.
    bool mixto_ganar = false;
    bool mixto_no_perder = false;
    bool ganar = false;
    bool no_perder = false;

    // The displayed board: the game's current position.
    Position m_position;
    // Game type: 1 user White, 2 machine White, 3 and 4 training games.
    int tipo_partida;
    // Heuristic type: 1 initial, 2 random, 3 learned.
    int tipo_heuristica;
    // The game log writer ("log.pgn").
    PGN log_PGN{"log.pgn"};
    // Squares outlined as the last move's destination and origin; -1 none.
    int ultimo_fin = -1;
    int ultimo_inicio = -1;

    Heuristica heuristica_fija;
    Heuristica heuristica_aleatoria;
    Heuristica heuristica_aprendida;

    // The user's first-move class (0..11), -1 until the first style question.
    int primer_movimiento = -1;
    // A move was applied since the last mouse press.
    bool mov_valido = true;

    // Called at the end of every jugar_maquina, for the view to repaint; may be empty.
    std::function<void()> repintar;

    // Prepares the game: the record with the start position, the two console lines
    // "TIPO PARTIDA: ..." and "TIPO HEURISTICA: ...", the three heuristics (the learned
    // one with the configuration most probable for winning in the opening), then the
    // game-log header. A failure here is printed on the console and the game is left as
    // far as it got. All random draws come from `azar`.
    Partida(int tipo_partida, int tipo_heuristica, std::shared_ptr<const Clasificador> ClasificadorAprendizaje,
            std::shared_ptr<const Clasificador> ClasificadorAdaptacion,
            std::shared_ptr<ArchivoAprendizaje> log_parametros, std::shared_ptr<ArchivoAdaptacion> log_oponente,
            std::shared_ptr<Aleatorio> azar = Aleatorio::compartido());
    Partida(const Partida&) = delete;
    Partida& operator=(const Partida&) = delete;

    // "APERTURA", "MEDIO", "FINAL" for phase 1, 2, 3; empty otherwise.
    std::string fase_actual() const;
    // Text of the game type ("Usuario - Máquina", ...), "ERROR" outside 1..4.
    std::string texto_tipo_partida() const;
    // Text of the heuristic type ("Inicial", "Aleatoria", "Aprendida"), "ERROR" otherwise.
    std::string texto_tipo_heuristica() const;

    // Applies one move to the displayed board and the record (queen promotion included),
    // adds a learning record at a change of phase (drawing new random parameters first
    // in a training game), then writes the move to the game log. `nueva` is the board
    // after the move and may be m_position itself. A log that cannot be written prints
    // "Error al escribir en el archivo de LOG <ruta>: <cause>" and play goes on.
    void acciones_jugada(int inicio, int destino, int pieza, const Position& nueva);
    // Ends the game with code 1 (White lost), 2 (Black lost) or 3 (draw): the logged
    // side's result label on every learning record, the records appended to the learning
    // database, `fin` and the result flag set. Only the first end counts: later calls do
    // nothing. A game without any learning record writes nothing. Records that cannot be
    // appended print "Error al escribir en el archivo de parametros <ruta>: <cause>" and
    // set registros_no_escritos and fallo_registros.
    void fin_partida(int codigo_resultado);

    // The heuristic of a game against the user, which its machine plays with and its
    // learning records log: the initial parameters for heuristic type 1, the random ones
    // for 2, the learned ones for any other type.
    const Heuristica& heuristica_en_juego() const;
    Heuristica& heuristica_en_juego();
    // The current position's score by that heuristic (positive favours Black), which the
    // heuristic then keeps as its last evaluation; 0 when the heuristic type is none of
    // 1, 2, 3.
    int utilidad_actual();
    // The advantage line for the score `utilidad`: "Ventaja: USUARIO" when the score is
    // level or favours the user's colour (White in game type 1, Black in type 2), else
    // "Ventaja: TORREMANTA"; nothing for the training game types.
    std::optional<std::string> texto_ventaja(int utilidad) const;
    // The side to move resigns: fin_partida with 1 when White is to move, else 2.
    void abandonar();

    // The user's move from `inicio` to `destino` (what a mouse release asks): validated
    // on a copy of the board; when legal it is applied, the game is tested for threefold
    // repetition ("TABLAS") and mate ("PIERDEN LAS NEGRAS" / "PIERDEN LAS BLANCAS"), and
    // otherwise the machine replies. Sets `stop` = destino. Returns whether the move was
    // legal; a refused move changes nothing else.
    bool jugar_usuario(int inicio, int destino);
    // One machine move for the side to move, with the heuristic of the game and side
    // (adapted first with the learned heuristic); "TABLAS" and a draw when the search
    // finds no move; a draw by repetition or a mate after the move ends the game silently.
    // The move logged and outlined is the one the search chose, origin and destination
    // as it played them, whatever the board holds (two kings of a colour included).
    void jugar_maquina();
    // A training game: jugar_maquina until the game ends. No move cap.
    void maquina_maquina();

    // Origin square of the move from board `anterior` to board `nuevo`, or -1. Read
    // from the boards alone: right for a board with one king of each colour; with more
    // kings a move beside a castling king's cells may read as that castling. The game
    // takes the machine's move from its search instead; these two stay as a reading
    // independent of the search, which the tests hold the search's squares to on every
    // board with one king a side.
    static int cuadrado_inicio(const Position::Cells& anterior, const Position::Cells& nuevo);
    // Destination square of that move (where the moving piece stands now), or -1; the
    // same limits.
    static int cuadrado_fin(const Position::Cells& anterior, const Position::Cells& nuevo);

    // The user's style on the displayed board: "ATACANTE", "DEFENSIVO" or "MIXTO", as
    // the opponent-style classifier says. Fixes the user's first-move class on first use.
    std::string obtener_estrategia_contrincante();
    // Reloads the learned heuristic with the configuration suited to the user's style,
    // sets one strategy flag and prints the chosen strategy.
    void obtener_heuristica_adaptacion();

private:
    void jbInit();
    // Before the game's first move, a displayed board that differs from the record's
    // start (a loaded position replaces only the displayed board) becomes the record's
    // start, so the move, its promotion and its log line are read from the board the
    // user sees.
    void alinear_registro();

    std::shared_ptr<Aleatorio> azar_;
};

}  // namespace torremanta
