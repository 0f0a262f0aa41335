#pragma once
// The main window: trains both classifiers at start-up, shows the banner under the menu
// bar, owns the two dialogs, the classifiers and the learning objects handed to the next
// game, and runs every menu action: new games, training batches, position files,
// classifier rebuilds, the opponent-style generator, the about box and the end.

#include <QAction>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <array>
#include <memory>

#include "gui/game/frame_tablero.h"
#include "engine/aleatorio.h"
#include "engine/busqueda.h"
#include "learning/archivo_adaptacion.h"
#include "learning/archivo_aprendizaje.h"
#include "learning/clasificador.h"
#include "gui/shell/generar_bd.h"
#include "gui/shell/nueva_partida.h"

namespace torremanta {

class ErrorES;

class MainFrame : public QMainWindow {
    Q_OBJECT
public:
    // Learns both classifiers from "aprendizaje.txt" and "adaptacion.txt" (uniform tables
    // when a file is missing or holds no record), printing the start-up lines, then builds
    // the window, its menus and the two dialogs. Fixed size, not shown. Every game and
    // training game it starts draws from `azar` and measures its searches with `reloj`.
    explicit MainFrame(std::shared_ptr<Aleatorio> azar = Aleatorio::compartido(),
                       Busqueda::Reloj reloj = Busqueda::reloj_monotono);
    ~MainFrame() override;

    QGridLayout* Layout = nullptr;
    QAction* jMISalir = nullptr;
    QMenu* jMAprendizaje = nullptr;
    QMenu* jMAcciones = nullptr;
    QAction* jMINuevaPartida = nullptr;
    QAction* jMICargarPosicion = nullptr;
    QAction* jMIAcerca = nullptr;
    QMenu* jMAyuda = nullptr;
    QAction* jMISalvarPosicion = nullptr;
    QMenuBar* jMBMenu = nullptr;
    QAction* jMIGenerarBDAprendizaje = nullptr;
    QLabel* jLabel1 = nullptr;
    QLabel* jLabel2 = nullptr;
    QLabel* jLabel11 = nullptr;
    // Made once; each opening shows the choices of the last use.
    std::unique_ptr<NuevaPartida> vent_NuevaPartida;
    std::unique_ptr<GenerarBD> vent_GenerarBD;
    // The game window made last; earlier ones stay open and playable. Every game window
    // is a window of its own owned by this one: freed once it has been closed by its
    // buttons and is no longer the current game, or with this window.
    QPointer<FrameTablero> v_FrameTablero;
    // Time budget in milliseconds by the index of a time combo: the game window's.
    static inline const std::array<int, 8>& tiempos = FrameTablero::tiempos;
    // Heuristic type by the index of the heuristic combo.
    static constexpr std::array<int, 3> tipo_heur = {1, 2, 3};
    QAction* jMIActualizarTPAprendizaje = nullptr;
    QMenu* jMAdaptacion = nullptr;
    QAction* jMIGenerarBDAdaptacion = nullptr;
    QAction* jMIActualizarTPAdaptacion = nullptr;
    // Replaced by a rebuild; games already open keep the one they were given.
    std::shared_ptr<const Clasificador> ClasificadorAprendizaje;
    std::shared_ptr<const Clasificador> ClasificadorAdaptacion;
    // Handed to the next game; every game gets new ones.
    std::shared_ptr<ArchivoAprendizaje> log_parametros;
    std::shared_ptr<ArchivoAdaptacion> log_oponente;

    // 1 when the new-game dialog has "Usuario" under White, else 2.
    int tipo_partida() const;
    // 3 when the training-games dialog has "Heuristica Fija" under White, else 4.
    int tipo_generarBD() const;

    // A game window with the new-game dialog's choices, shown; the machine moves first
    // when it plays White. Run when that dialog is accepted.
    void nueva_partida();
    // The training batch of the training-games dialog (generar_partidas_entrenamiento),
    // then its box: an information box, or a warning when records could not be written,
    // whose informative text names the file and the cause. Run when that dialog is
    // accepted.
    void generarBD();
    // Reads the position file at `ruta` and, only when it could be read, opens a game
    // window (user on White, learned heuristic, budget 0) showing that board.
    // Throws ErrorES when the file cannot be read as a position; nothing changes then.
    void cargar_posicion(const QString& ruta);
    // Writes the current game window's board to `ruta`, as given. Throws ErrorES when it
    // cannot be written; the file is then as it was.
    void salvar_posicion(const QString& ruta);

    // The menu actions. A box that tells a failure is a warning whose informative text
    // says why, naming the file: "Actualizar TP" of either menu when the classifier is
    // not rebuilt (reconstruir), "Generar BD" of "Adaptación" when the generation fails
    // (its failure lines), a save or a load that fails (the failure's text); generarBD
    // tells its batch's failure likewise.
public slots:
    void jMINuevaPartida_actionPerformed();
    void jMISalir_actionPerformed();
    void jMICargarPosicion_actionPerformed();
    void jMISalvarPosicion_actionPerformed();
    void jMIAcerca_actionPerformed();
    void jMIGenerarBD_actionPerformed();
    void jMIActualizarTP_actionPerformed();
    void jMIGenerarBDAdaptacion_actionPerformed();
    void jMIActualizarTPAdaptacion_actionPerformed();

private:
    std::shared_ptr<Aleatorio> azar_;
    Busqueda::Reloj reloj_;

    void jbInit();
    void aprender_al_arrancar();
    void construir_ventana();
    // A box over this window, without a title of its own, an information box unless
    // `icono` says otherwise, with `motivo` (when given) as its informative text; waits
    // for the user to confirm it. Both texts show as plain text, whatever they hold:
    // markup in a file name shows as typed and no link in them can be followed.
    void mensaje(const QString& texto, QMessageBox::Icon icono = QMessageBox::Information,
                 const QString& motivo = QString());
    // A new classifier over `variables` variables learned by `aprender` from the database
    // `base`, in `nuevo`; false when the file could not be read, no record of it was
    // counted, or the build failed, `motivo` then saying which and naming the file ("No
    // se pudo abrir el archivo <base>: <cause>", "El archivo <base> no tiene ningún
    // registro válido", "No se pudo aprender de <base> (<failure>)").
    using Aprender = bool (Clasificador::*)(const std::string&);
    bool reconstruir(int variables, Aprender aprender, const std::string& base, std::shared_ptr<Clasificador>& nuevo,
                     QString& motivo);
    // A failure told twice: `texto` as a console line, and in a warning box (mensaje)
    // whose informative text is `motivo`.
    void avisar(const char* texto, const QString& motivo);
    // A failed file operation told as avisar tells it, the console line followed by the
    // file and the cause, the informative text being the failure's own.
    void avisar_fallo(const char* texto, const ErrorES& fallo);
    // A new game window with this window's classifiers and new learning objects, made
    // the current game.
    FrameTablero* crear_partida(int tipo_partida, int tipo_heuristica);
    // Shows a game window at its place; the user plays it from then on.
    void mostrar_partida(FrameTablero* ventana);
};

// The about text: console line and information box of "Acerca de".
extern const char* const TEXTO_ACERCA_DE;

}  // namespace torremanta
