#pragma once
// The window of one game between the user and the machine: the board in a frame of
// rank digits and file letters, a side panel (heuristic, move time, phase, depth, time,
// utility, advantage or result, the user's style, the machine's strategy) and the two
// buttons "Abandonar" and "Salir".
//
// Lifetime: the window never frees itself. "Abandonar" and "Salir" only hide it and
// emit `cerrada()`; the title-bar close only hides it (no signal). Whoever made it owns
// it and frees it once it is no longer the current game.

#include <array>
#include <memory>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include "gui/game/chess_board_component.h"

namespace torremanta {

class FrameTablero : public QWidget {
    Q_OBJECT

public:
    // The move-time entries and their milliseconds, by combo index.
    static const std::array<const char*, 8> cadena_tiempos;
    static const std::array<int, 8> tiempos;

    int tipo_partida;
    int tipo_heuristica;
    std::shared_ptr<const Clasificador> ClasificadorAprendizaje;
    std::shared_ptr<const Clasificador> ClasificadorAdaptacion;
    std::shared_ptr<ArchivoAprendizaje> log_parametros;
    std::shared_ptr<ArchivoAdaptacion> log_oponente;

    // The game's board; nullptr after "Salir" (no game in progress).
    ChessBoardComponent* board = nullptr;
    // Closed by "Abandonar" or "Salir" (not by the title bar): its owner may free it.
    bool dispuesta = false;

    // Widgets, public for tests and the main window.
    QComboBox* jCBTiempoJugada = nullptr;
    QPushButton* jBAbandonar = nullptr;
    QPushButton* jBSalir = nullptr;
    QLabel* jLTipoHeuristica = nullptr;
    QLabel* jLFase = nullptr;
    QLabel* jLProf = nullptr;
    QLabel* jLTempleado = nullptr;
    QLabel* jLUtilidad = nullptr;
    QLabel* jLVentaja = nullptr;
    QLabel* jLEstrategia = nullptr;
    QLabel* jLMaquina = nullptr;

    // Makes the game's board and the panel, titled "Partida", not resizable. Neither
    // sizes, places nor shows the window. `azar` is the game's random source.
    FrameTablero(int tipo_partida, int tipo_heuristica, std::shared_ptr<const Clasificador> ClasificadorAprendizaje,
                 std::shared_ptr<const Clasificador> ClasificadorAdaptacion,
                 std::shared_ptr<ArchivoAprendizaje> log_parametros, std::shared_ptr<ArchivoAdaptacion> log_oponente,
                 QWidget* parent = nullptr, std::shared_ptr<Aleatorio> azar = Aleatorio::compartido());

    // The board's move time = tiempos[selected index].
    void jCBTiempoJugada_itemStateChanged();
    // The board applied a move since the last press.
    bool actualizar_validez_movimiento() const;
    // Phase, depth, time, utility and advantage or result.
    void actualizar_datos_jugada();
    // The user's style label and its console line.
    void actualizar_estrategia_contrincante();
    // The machine's strategy label.
    void actualizar_estrategia_maquina();
    // The side to move resigns; the window is disposed.
    void jBAbandonar_actionPerformed();
    // The game is dropped unrecorded; the window is disposed.
    void jBSalir_actionPerformed();

signals:
    // The window was disposed by "Abandonar" or "Salir" (not by the title-bar close).
    void cerrada();

private:
    void jbInit();
    // The refresh after a release: only when the board applied a move.
    void al_soltar();
    void disponer();
};

}  // namespace torremanta
