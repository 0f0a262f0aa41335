#include "gui/game/frame_tablero.h"

#include <exception>

#include <QFrame>

#include "base/consola.h"

namespace torremanta {

const std::array<const char*, 8> FrameTablero::cadena_tiempos = {
    "10 ms", "100 ms", "250 ms", "500 ms", "750 ms", "1 seg", "1.5 seg", "2 seg"};
const std::array<int, 8> FrameTablero::tiempos = {10, 100, 250, 500, 750, 1000, 1500, 2000};

namespace {

// The panel's one family: the sans-serif face that Debian's fonts-dejavu-core gives.
QFont fuente(int pixeles, bool negrita) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // Pixel sizes: the panel's label heights are measured in pixels at any screen density.
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    return f;
}

QWidget* panel(QWidget* padre, const QRect& r, const QColor& fondo) {
    auto* p = new QFrame(padre);
    p->setGeometry(r);
    p->setAutoFillBackground(true);
    QPalette pal = p->palette();
    pal.setColor(QPalette::Window, fondo);
    p->setPalette(pal);
    return p;
}

QWidget* caja(QWidget* padre, const QRect& r) {
    auto* p = static_cast<QFrame*>(panel(padre, r, QColor(236, 236, 236)));
    // A plain box is drawn in the palette's text colour; a style sheet would instead
    // replace the palette and let the window's grey show through the box.
    p->setFrameStyle(QFrame::Box | QFrame::Plain);
    QPalette pal = p->palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    p->setPalette(pal);
    p->setFont(fuente(11, false));
    return p;
}

QLabel* etiqueta(QWidget* padre, const QString& texto, const QRect& r, const QFont& f) {
    auto* l = new QLabel(padre);
    // Plain text keeps the leading blanks of the result lines.
    l->setTextFormat(Qt::PlainText);
    l->setText(texto);
    l->setFont(f);
    l->setGeometry(r);
    return l;
}

}  // namespace

FrameTablero::FrameTablero(int tipo_partida_, int tipo_heuristica_,
                           std::shared_ptr<const Clasificador> aprendizaje,
                           std::shared_ptr<const Clasificador> adaptacion,
                           std::shared_ptr<ArchivoAprendizaje> parametros,
                           std::shared_ptr<ArchivoAdaptacion> oponente, QWidget* parent,
                           std::shared_ptr<Aleatorio> azar)
    : QWidget(parent, Qt::Window),
      tipo_partida(tipo_partida_),
      tipo_heuristica(tipo_heuristica_),
      ClasificadorAprendizaje(std::move(aprendizaje)),
      ClasificadorAdaptacion(std::move(adaptacion)),
      log_parametros(std::move(parametros)),
      log_oponente(std::move(oponente)) {
    try {
        // Owned by this window from the start, so a failure below frees it too.
        board = new ChessBoardComponent(tipo_partida, tipo_heuristica, ClasificadorAprendizaje,
                                        ClasificadorAdaptacion, log_parametros, log_oponente, std::move(azar), this);
        jbInit();
    } catch (const std::exception& e) {
        informar_fallo("FrameTablero", e);
    }
}

void FrameTablero::jbInit() {
    // The window refreshes after the board's own release handling, the machine's reply
    // included: the board emits soltado() at the very end of its release.
    connect(board, &ChessBoardComponent::soltado, this, &FrameTablero::al_soltar);

    auto* jPTablero = panel(this, QRect(0, 0, 850, 570), QColor(192, 192, 192));
    jPTablero->setFont(fuente(12, false));

    auto* jPCoordenadas = new QFrame(jPTablero);
    jPCoordenadas->setGeometry(5, 6, 526, 525);
    // An etched line, drawn as the training dialog draws its etched frames.
    jPCoordenadas->setFrameStyle(QFrame::Box | QFrame::Sunken);
    jPCoordenadas->setAutoFillBackground(true);
    QPalette gris = jPCoordenadas->palette();
    gris.setColor(QPalette::Window, QColor(128, 128, 128));
    gris.setColor(QPalette::WindowText, Qt::white);
    // The etched line's two shades follow the frame's own grey, as the style's do its
    // window colour: the style's shadow would show lighter than this grey.
    gris.setColor(QPalette::Light, QColor(128, 128, 128).lighter(150));
    gris.setColor(QPalette::Dark, QColor(128, 128, 128).darker(200));
    jPCoordenadas->setPalette(gris);
    const QFont coordenadas = fuente(13, true);
    jPCoordenadas->setFont(coordenadas);

    board->setParent(jPCoordenadas);
    board->setGeometry(22, 21, 495, 484);
    for (int n = 1; n <= 8; ++n)
        etiqueta(jPCoordenadas, QString::number(n), QRect(7, 463 - 60 * (n - 1), 34, 15), coordenadas);
    for (int k = 0; k < 8; ++k) {
        const int ancho = k == 0 ? 34 : k == 7 ? 20 : 40;
        etiqueta(jPCoordenadas, QString(QChar('a' + k)), QRect(48 + 60 * k, 505, ancho, 15), coordenadas);
    }

    etiqueta(jPTablero, "Datos de la partida", QRect(616, 1, 129, 29), fuente(12, true));
    auto* jPDatosPartida = caja(jPTablero, QRect(561, 35, 218, 73));
    jLTipoHeuristica = etiqueta(jPDatosPartida, "", QRect(12, 13, 205, 16), fuente(12, false));
    etiqueta(jPDatosPartida, "Tiempo de jugada:", QRect(12, 40, 114, 17), fuente(12, false));
    jCBTiempoJugada = new QComboBox(jPDatosPartida);
    jCBTiempoJugada->setGeometry(123, 38, 80, 20);
    // Filled before connecting: the first item makes the combo announce a change (-1 to
    // 0), which would set the budget of a loaded position to 10 instead of 0.
    for (const char* t : cadena_tiempos) jCBTiempoJugada->addItem(QString::fromUtf8(t));
    connect(jCBTiempoJugada, &QComboBox::currentIndexChanged, this,
            &FrameTablero::jCBTiempoJugada_itemStateChanged);

    etiqueta(jPTablero, "Datos de la jugada", QRect(617, 113, 129, 29), fuente(12, true));
    auto* jPDatosJugada = caja(jPTablero, QRect(562, 147, 218, 159));
    jLFase = etiqueta(jPDatosJugada, "Fase de la partida:", QRect(11, 9, 203, 20), fuente(12, false));
    jLProf = etiqueta(jPDatosJugada, "Profundidad de la búsqueda:", QRect(11, 40, 204, 15), fuente(12, false));
    jLTempleado = etiqueta(jPDatosJugada, "Tiempo empleado: ", QRect(10, 66, 204, 20), fuente(12, false));
    jLUtilidad = etiqueta(jPDatosJugada, "Utilidad actual:", QRect(10, 95, 201, 20), fuente(12, false));
    jLVentaja = etiqueta(jPDatosJugada, "Ventaja:", QRect(12, 127, 205, 17), fuente(13, false));

    etiqueta(jPTablero, "Estrategia actual del usuario", QRect(592, 317, 205, 18), fuente(12, true));
    auto* jPEstrategia = caja(jPTablero, QRect(561, 345, 218, 34));
    jLEstrategia = etiqueta(jPEstrategia, "", QRect(63, 9, 151, 15), fuente(15, true));

    // 216 wide, not 205: the heading is 215 pixels long in its font, and the window has
    // room for it on the right.
    etiqueta(jPTablero, "Estrategia actual de la máquina", QRect(587, 389, 216, 18), fuente(12, true));
    auto* jPanel1 = caja(jPTablero, QRect(560, 413, 238, 34));
    jLMaquina = etiqueta(jPanel1, "", QRect(4, 8, 231, 15), QFont());

    jBAbandonar = new QPushButton("Abandonar", jPTablero);
    jBAbandonar->setGeometry(559, 491, 120, 39);
    connect(jBAbandonar, &QPushButton::clicked, this, &FrameTablero::jBAbandonar_actionPerformed);
    jBSalir = new QPushButton("Salir", jPTablero);
    jBSalir->setGeometry(703, 491, 93, 40);
    connect(jBSalir, &QPushButton::clicked, this, &FrameTablero::jBSalir_actionPerformed);

    setWindowTitle("Partida");
    setFixedSize(850, 570);
    jLTipoHeuristica->setText("Heurística de juego:  " + QString::fromStdString(board->partida.texto_tipo_heuristica()));
}

void FrameTablero::jCBTiempoJugada_itemStateChanged() {
    const int i = jCBTiempoJugada->currentIndex();
    if (board != nullptr && i >= 0 && i < static_cast<int>(tiempos.size())) board->partida.TIEMPO_BUSQUEDA = tiempos[i];
}

bool FrameTablero::actualizar_validez_movimiento() const { return board != nullptr && board->partida.mov_valido; }

void FrameTablero::al_soltar() {
    if (!actualizar_validez_movimiento()) return;
    actualizar_datos_jugada();
    actualizar_estrategia_contrincante();
    actualizar_estrategia_maquina();
}

void FrameTablero::actualizar_datos_jugada() {
    Partida& p = board->partida;
    const int u = p.utilidad_actual();

    jLFase->setText("Fase de la partida: " + QString::fromStdString(p.fase_actual()));
    // Before any search (a first move that ends a loaded game) the depth and the time
    // keep their start texts.
    if (p.arbol) {
        jLProf->setText("Profundidad de la búsqueda: " + QString::number(p.arbol->profundidad));
        jLTempleado->setText("Tiempo empleado: " + QString::number(p.arbol->templeado));
    }
    jLUtilidad->setText("Utilidad actual: " + QString::number(u));

    const char* resultado = p.ganan_blancas ? "   GANAN LAS BLANCAS"
                            : p.ganan_negras ? "   GANAN LAS NEGRAS"
                            : p.tablas       ? "TABLAS"
                                             : nullptr;
    if (resultado != nullptr) {
        QPalette pal = jLVentaja->palette();
        pal.setColor(QPalette::WindowText, QColor(180, 0, 0));
        jLVentaja->setPalette(pal);
        jLVentaja->setFont(fuente(15, true));
        jLVentaja->setText(resultado);
    } else if (const auto ventaja = p.texto_ventaja(u)) {
        jLVentaja->setText(QString::fromStdString(*ventaja));
    }
}

void FrameTablero::actualizar_estrategia_contrincante() {
    const std::string estrategia = board->partida.obtener_estrategia_contrincante();
    jLEstrategia->setText(QString::fromStdString(estrategia));
    consola() << "ESTRATEGIA ACTUAL DEL CONTRINCANTE: " << estrategia << '\n';
}

void FrameTablero::actualizar_estrategia_maquina() {
    if (tipo_heuristica != 3) {
        jLMaquina->setText("");
        return;
    }
    const Partida& p = board->partida;
    jLMaquina->setText(p.ganar || p.mixto_ganar ? "Maximizando la probabilidad de ganar"
                                                : "Minimizando la probabilidad de perder");
}

void FrameTablero::jBAbandonar_actionPerformed() {
    if (board != nullptr) board->partida.abandonar();
    disponer();
}

void FrameTablero::jBSalir_actionPerformed() {
    if (board != nullptr) {
        board->hide();
        board->deleteLater();
        board = nullptr;
    }
    disponer();
}

void FrameTablero::disponer() {
    dispuesta = true;
    hide();
    emit cerrada();
}

}  // namespace torremanta
