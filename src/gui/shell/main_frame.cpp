#include "gui/shell/main_frame.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFont>
#include <QMessageBox>
#include <QPalette>
#include <QPixmap>
#include <cerrno>
#include <exception>
#include <new>
#include <ostream>
#include <string>
#include <string_view>

#include "base/consola.h"
#include "board/edicion.h"
#include "base/error_es.h"
#include "game/entrenamiento.h"
#include "gui/shell/controles.h"
#include "gui/shell/example_file_filter.h"

namespace torremanta {

const char* const TEXTO_ACERCA_DE =
    "Torremanta: programa de ajedrez adaptativo basado en redes bayesianas. "
    "Juega contra una persona; aprende de las partidas terminadas los parámetros de su "
    "función de evaluación y clasifica el estilo de juego de su contrincante con un "
    "clasificador entrenado con partidas de maestros.";

namespace {

const std::string BD_APRENDIZAJE = "aprendizaje.txt";
const std::string BD_ADAPTACION = "adaptacion.txt";
constexpr int NUM_VARIABLES_APRENDIZAJE = 838;
constexpr int NUM_VARIABLES_ADAPTACION = 4;

// Bytes of a path as the file system takes them, for the core's file operations.
std::string ruta_local(const QString& ruta) { return QFile::encodeName(ruta).toStdString(); }

// A text of the core for the screen: the paths it holds are in the bytes the file system
// took (ruta_local), the rest is UTF-8, which the file names' encoding includes.
QString texto_local(const std::string& texto) { return QFile::decodeName(QByteArray::fromStdString(texto)); }

// The failure `e` of an action on the file `ruta` as a failure of that file: an ErrorES
// as it is; any other, with a text that begins with `que`, says that memory ran out in
// Spanish, or else keeps its own words.
ErrorES como_fallo_de(std::string_view que, const std::string& ruta, const std::exception& e) {
    if (const auto* fallo = dynamic_cast<const ErrorES*>(&e)) return *fallo;
    if (dynamic_cast<const std::bad_alloc*>(&e) != nullptr) return ErrorES(que, ruta, ENOMEM);
    return ErrorES(que, ruta, std::string_view(e.what()));
}

// The filter of the position dialogs: folders and text files.
ExampleFileFilter filtro_posiciones() {
    ExampleFileFilter f;
    f.addExtension(QStringLiteral("txt"));
    f.setDescription(QStringLiteral("Archivos de texto "));
    return f;
}

// The path chosen in a position dialog over `padre`; empty when it was cancelled.
QString elegir_archivo(QWidget* padre, QFileDialog::AcceptMode modo, const QString& carpeta) {
    std::unique_ptr<QFileDialog> dialogo(crear_dialogo_archivos(padre, modo, carpeta, filtro_posiciones()));
    if (dialogo->exec() != QDialog::Accepted) return {};
    const QStringList elegidos = dialogo->selectedFiles();
    return elegidos.isEmpty() ? QString() : elegidos.first();
}

// The classic desktop teal of the banner's texts.
const QColor COLOR_ESCRITORIO(0, 92, 92);

// Learns `clasificador` from `base` with `aprender`. Whatever fails on the way, it is
// left with the uniform tables of `uniforme`, so that the program starts all the same.
void aprender_o_uniforme(Clasificador& clasificador, bool (Clasificador::*aprender)(const std::string&),
                         void (Clasificador::*uniforme)(), const std::string& base) {
    try {
        // A missing or empty database gives uniform tables too.
        (clasificador.*aprender)(base);
        return;
    } catch (const std::exception& e) {
        consola() << "No se pudo aprender de " << base << " (" << e.what() << "): se parte de tablas uniformes\n";
    }
    (clasificador.*uniforme)();
}

QFont fuente(const QString& familia, QFont::StyleHint parecida, int pixeles, bool negrita, bool cursiva = false) {
    QFont f(familia);
    // Where the family is missing the font matcher takes one of this kind.
    f.setStyleHint(parecida);
    // Pixel sizes, as the game window's: the banner keeps its size at any screen density.
    f.setPixelSize(pixeles);
    f.setBold(negrita);
    f.setItalic(cursiva);
    return f;
}

// The wait cursor for as long as the GUI thread works.
class CursorEspera {
public:
    CursorEspera() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CursorEspera() { QApplication::restoreOverrideCursor(); }
    CursorEspera(const CursorEspera&) = delete;
    CursorEspera& operator=(const CursorEspera&) = delete;
};

}  // namespace

MainFrame::MainFrame(std::shared_ptr<Aleatorio> azar, Busqueda::Reloj reloj)
    : vent_NuevaPartida(std::make_unique<NuevaPartida>()),
      vent_GenerarBD(std::make_unique<GenerarBD>()),
      azar_(std::move(azar)),
      reloj_(std::move(reloj)) {
    try {
        jbInit();
    } catch (const std::exception& e) {
        informar_fallo("MainFrame", e);
    }
}

MainFrame::~MainFrame() = default;

void MainFrame::jbInit() {
    // The window and its menus come up whatever happens while learning.
    try {
        aprender_al_arrancar();
    } catch (const std::exception& e) {
        informar_fallo("MainFrame", e);
    }
    construir_ventana();
}

void MainFrame::aprender_al_arrancar() {
    log_parametros = std::make_shared<ArchivoAprendizaje>(BD_APRENDIZAJE);
    log_oponente = std::make_shared<ArchivoAdaptacion>(BD_ADAPTACION);
    auto aprendizaje = std::make_shared<Clasificador>(NUM_VARIABLES_APRENDIZAJE);
    auto adaptacion = std::make_shared<Clasificador>(NUM_VARIABLES_ADAPTACION);
    consola() << "ARRANCANDO PROGRAMA ...\n";
    consola() << "    Actualizando clasificador de aprendizaje de parametros ...\n";
    aprender_o_uniforme(*aprendizaje, &Clasificador::actualizar_clasificador_aprendizaje,
                        &Clasificador::tablas_uniformes_aprendizaje, BD_APRENDIZAJE);
    ClasificadorAprendizaje = aprendizaje;
    consola() << "    Actualizando clasificador de adaptacion al oponente ...\n\n";
    aprender_o_uniforme(*adaptacion, &Clasificador::actualizar_clasificador_situacion_oponente,
                        &Clasificador::tablas_uniformes_situacion_oponente, BD_ADAPTACION);
    ClasificadorAdaptacion = adaptacion;
}

void MainFrame::construir_ventana() {
    setWindowTitle(QStringLiteral("Torremanta"));

    jLabel1 = new QLabel(QStringLiteral("TORREMANTA"));
    jLabel1->setFont(fuente(QStringLiteral("DejaVu Serif"), QFont::Serif, 40, true, true));
    jLabel1->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    jLabel11 = new QLabel;
    // Read without any test: a missing image leaves the row empty.
    jLabel11->setPixmap(QPixmap(QStringLiteral("src//images//kwe.gif")));
    jLabel11->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    jLabel2 = new QLabel(QString(39, QLatin1Char(' ')) +
                         QStringLiteral("Programa de Ajedrez Adaptativo Basado en Redes Bayesianas") +
                         QString(32, QLatin1Char(' ')));
    jLabel2->setFont(fuente(QStringLiteral("DejaVu Sans"), QFont::SansSerif, 20, true));
    jLabel2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (QLabel* l : {jLabel1, jLabel2}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, COLOR_ESCRITORIO);
        l->setPalette(p);
    }

    // Three equal rows, each the size of the largest label.
    auto* contenido = new QWidget;
    Layout = new QGridLayout(contenido);
    Layout->setContentsMargins(0, 0, 0, 0);
    Layout->setSpacing(0);
    QSize celda;
    for (QLabel* l : {jLabel1, jLabel11, jLabel2}) celda = celda.expandedTo(l->sizeHint());
    int fila = 0;
    for (QLabel* l : {jLabel1, jLabel11, jLabel2}) {
        l->setFixedSize(celda);
        Layout->addWidget(l, fila++, 0);
    }
    setCentralWidget(contenido);

    jMBMenu = new QMenuBar(this);
    jMAcciones = jMBMenu->addMenu(QStringLiteral("Acciones"));
    jMINuevaPartida = jMAcciones->addAction(QStringLiteral("Nueva partida"));
    jMICargarPosicion = jMAcciones->addAction(QStringLiteral("Cargar posicion"));
    jMISalvarPosicion = jMAcciones->addAction(QStringLiteral("Salvar posicion"));
    jMISalir = jMAcciones->addAction(QStringLiteral("Salir"));
    jMAprendizaje = jMBMenu->addMenu(QStringLiteral("Aprendizaje"));
    jMIGenerarBDAprendizaje = jMAprendizaje->addAction(QStringLiteral("Generar BD"));
    jMIActualizarTPAprendizaje = jMAprendizaje->addAction(QStringLiteral("Actualizar TP"));
    jMAdaptacion = jMBMenu->addMenu(QStringLiteral("Adaptación"));
    jMIGenerarBDAdaptacion = jMAdaptacion->addAction(QStringLiteral("Generar BD"));
    jMIActualizarTPAdaptacion = jMAdaptacion->addAction(QStringLiteral("Actualizar TP"));
    jMAyuda = jMBMenu->addMenu(QStringLiteral("Ayuda"));
    jMIAcerca = jMAyuda->addAction(QStringLiteral("Acerca de"));
    setMenuBar(jMBMenu);

    connect(jMINuevaPartida, &QAction::triggered, this, &MainFrame::jMINuevaPartida_actionPerformed);
    connect(jMICargarPosicion, &QAction::triggered, this, &MainFrame::jMICargarPosicion_actionPerformed);
    connect(jMISalvarPosicion, &QAction::triggered, this, &MainFrame::jMISalvarPosicion_actionPerformed);
    connect(jMISalir, &QAction::triggered, this, &MainFrame::jMISalir_actionPerformed);
    connect(jMIGenerarBDAprendizaje, &QAction::triggered, this, &MainFrame::jMIGenerarBD_actionPerformed);
    connect(jMIActualizarTPAprendizaje, &QAction::triggered, this, &MainFrame::jMIActualizarTP_actionPerformed);
    connect(jMIGenerarBDAdaptacion, &QAction::triggered, this, &MainFrame::jMIGenerarBDAdaptacion_actionPerformed);
    connect(jMIActualizarTPAdaptacion, &QAction::triggered, this,
            &MainFrame::jMIActualizarTPAdaptacion_actionPerformed);
    connect(jMIAcerca, &QAction::triggered, this, &MainFrame::jMIAcerca_actionPerformed);

    adjustSize();
    setFixedSize(size());

    // Only "Comenzar" accepts a dialog; the title bar and Esc reject it and start nothing.
    connect(vent_NuevaPartida.get(), &QDialog::accepted, this, &MainFrame::nueva_partida);
    connect(vent_GenerarBD.get(), &QDialog::accepted, this, &MainFrame::generarBD);
}

int MainFrame::tipo_partida() const { return vent_NuevaPartida->obtener_ventana()->jRBBlancasUsuario->isChecked() ? 1 : 2; }

int MainFrame::tipo_generarBD() const { return vent_GenerarBD->obtener_ventana()->jRBBlancasHF->isChecked() ? 3 : 4; }

void MainFrame::mensaje(const QString& texto, QMessageBox::Icon icono, const QString& motivo) {
    QMessageBox caja(icono, QString(), texto, QMessageBox::Ok, this);
    caja.setTextFormat(Qt::PlainText);
    caja.setInformativeText(motivo);
    // The box's format reaches its main text only: the informative label would take a
    // file name holding markup as rich text and open its links.
    for (QLabel* etiqueta : caja.findChildren<QLabel*>()) {
        etiqueta->setTextFormat(Qt::PlainText);
        etiqueta->setOpenExternalLinks(false);
    }
    caja.exec();
}

void MainFrame::jMINuevaPartida_actionPerformed() {
    consola() << "NUEVA PARTIDA\n";
    vent_NuevaPartida->resize(500, 300);
    vent_NuevaPartida->move(200, 200);
    vent_NuevaPartida->exec();
}

void MainFrame::jMIGenerarBD_actionPerformed() {
    vent_GenerarBD->resize(470, 300);
    vent_GenerarBD->move(200, 200);
    vent_GenerarBD->exec();
}

void MainFrame::jMISalir_actionPerformed() {
    consola() << "\n\nPROGRAMA FINALIZADO.\n";
    hide();
    QCoreApplication::exit(0);
}

void MainFrame::jMIAcerca_actionPerformed() {
    consola() << TEXTO_ACERCA_DE << '\n';
    mensaje(QString::fromUtf8(TEXTO_ACERCA_DE));
}

void MainFrame::jMIActualizarTP_actionPerformed() {
    consola() << "Actualizando clasificador aprendizaje ...\n";
    std::shared_ptr<Clasificador> nuevo;
    QString motivo;
    if (!reconstruir(NUM_VARIABLES_APRENDIZAJE, &Clasificador::actualizar_clasificador_aprendizaje, BD_APRENDIZAJE,
                     nuevo, motivo)) {
        avisar("Clasificador de aprendizaje no actualizado: aprendizaje.txt no existe o no tiene registros válidos",
               motivo);
        return;
    }
    ClasificadorAprendizaje = nuevo;
    consola() << "Clasificador de aprendizaje actualizado con exito\n";
    mensaje(QStringLiteral("Clasificador de aprendizaje actualizado con exito"));
}

void MainFrame::jMIActualizarTPAdaptacion_actionPerformed() {
    consola() << "Actualizando clasificador adaptacion ...\n";
    std::shared_ptr<Clasificador> nuevo;
    QString motivo;
    if (!reconstruir(NUM_VARIABLES_ADAPTACION, &Clasificador::actualizar_clasificador_situacion_oponente,
                     BD_ADAPTACION, nuevo, motivo)) {
        avisar("Clasificador de adaptación no actualizado: adaptacion.txt no existe o no tiene registros válidos",
               motivo);
        return;
    }
    ClasificadorAdaptacion = nuevo;
    consola() << "\n------ TABLAS DE PROBABILIDAD DEL CLASIFICADOR DE ADAPTACION:---------\n\n";
    consola() << "\nPrimer movimiento, Enroque, Piezas adelantadas, Peones amenazando rey\n\n";
    for (const TablaProbabilidad& tabla : nuevo->variables) {
        tabla.imprimir_TP();
        consola() << std::string(80, '-') << '\n';
    }
    consola() << "\nClasificador de adaptacion actualizado con exito\n";
    mensaje(QStringLiteral("Clasificador actualizado con exito"));
}

bool MainFrame::reconstruir(int variables, Aprender aprender, const std::string& base,
                            std::shared_ptr<Clasificador>& nuevo, QString& motivo) {
    CursorEspera espera;
    try {
        nuevo = std::make_shared<Clasificador>(variables);
        if (!((*nuevo).*aprender)(base)) {
            motivo = texto_local(ErrorES(NO_SE_PUDO_ABRIR, base, nuevo->causa_lectura).what());
            return false;
        }
        // Tables that counted no record are uniform: what was learned before is worth
        // more. Lines may be there and still count for nothing (garbage, or a first line
        // that sets the class column past every record).
        if (nuevo->registros == 0) {
            motivo = texto_local("El archivo " + base + " no tiene ningún registro válido");
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        const std::string texto = "No se pudo aprender de " + base + " (" + e.what() + ")";
        consola() << texto << '\n';
        motivo = texto_local(texto);
        return false;
    }
}

void MainFrame::avisar(const char* texto, const QString& motivo) {
    consola() << texto << '\n';
    mensaje(QString::fromUtf8(texto), QMessageBox::Warning, motivo);
}

void MainFrame::avisar_fallo(const char* texto, const ErrorES& fallo) {
    // The console line is the action's own words, then the file and the cause.
    consola() << texto << (fallo.ruta().empty() ? ": " : " ") << archivo_y_causa_visible(fallo) << '\n';
    mensaje(QString::fromUtf8(texto), QMessageBox::Warning, texto_local(fallo.what()));
}

void MainFrame::jMIGenerarBDAdaptacion_actionPerformed() {
    bool generada = false;
    std::string motivo;
    {
        CursorEspera espera;
        try {
            generada = log_oponente->generar_BD_entrenamento_clasificador_oponente(".", &motivo);
        } catch (const std::exception& e) {
            consola() << e.what() << '\n';
            motivo = e.what();
        }
    }
    if (generada) {
        mensaje(QStringLiteral("Base de datos generada con exito"));
        return;
    }
    // The generation's lines each end with a line feed.
    if (!motivo.empty() && motivo.back() == '\n') motivo.pop_back();
    mensaje(QStringLiteral("No se pudo generar la base de datos"), QMessageBox::Warning, texto_local(motivo));
}

FrameTablero* MainFrame::crear_partida(int tipo, int tipo_heuristica) {
    log_parametros = std::make_shared<ArchivoAprendizaje>(BD_APRENDIZAJE);
    log_oponente = std::make_shared<ArchivoAdaptacion>(BD_ADAPTACION);
    auto* ventana = new FrameTablero(tipo, tipo_heuristica, ClasificadorAprendizaje, ClasificadorAdaptacion,
                                     log_parametros, log_oponente, this, azar_);
    if (ventana->board != nullptr) ventana->board->partida.reloj = reloj_;
    // A window closed by its buttons is freed once it is not the current game: the
    // current one stays, so that saving still sees a resigned board or no game at all.
    connect(ventana, &FrameTablero::cerrada, this, [this, ventana] {
        if (ventana != v_FrameTablero) ventana->deleteLater();
    });
    FrameTablero* anterior = v_FrameTablero;
    v_FrameTablero = ventana;
    if (anterior != nullptr && anterior->dispuesta) anterior->deleteLater();
    return ventana;
}

void MainFrame::mostrar_partida(FrameTablero* ventana) {
    ventana->resize(850, 570);
    ventana->move(100, 110);
    ventana->show();
}

void MainFrame::nueva_partida() {
    const int k = vent_NuevaPartida->jCBTipoHeuristica->currentIndex();
    const int tipo = tipo_partida();
    FrameTablero* ventana = crear_partida(tipo, tipo_heur.at(static_cast<std::size_t>(k)));
    mostrar_partida(ventana);
    const int t = vent_NuevaPartida->jCBTiempo->currentIndex();
    const int tiempo = tiempos.at(static_cast<std::size_t>(t));
    if (ventana->board != nullptr) ventana->board->partida.TIEMPO_BUSQUEDA = tiempo;
    consola() << "TIEMPO DE BUSQUEDA: " << tiempo << "ms\n";
    if (ventana->jCBTiempoJugada != nullptr) ventana->jCBTiempoJugada->setCurrentIndex(t);
    if (tipo == 2 && ventana->board != nullptr) ventana->board->jugar_maquina();
}

void MainFrame::generarBD() {
    const int t = vent_GenerarBD->jCBTiempo->currentIndex();
    const RecursosEntrenamiento recursos{ClasificadorAprendizaje, ClasificadorAdaptacion, log_oponente, azar_, reloj_};
    bool escritos = true;
    std::string motivo;
    {
        CursorEspera espera;
        escritos = generar_partidas_entrenamiento(tipo_generarBD(), tiempos.at(static_cast<std::size_t>(t)),
                                                  vent_GenerarBD->jSNumPartidas->value(), recursos, BD_APRENDIZAJE,
                                                  &motivo);
    }
    if (escritos) {
        mensaje(QStringLiteral("Base de datos generada"));
        return;
    }
    mensaje(QStringLiteral("No se pudieron escribir en aprendizaje.txt los registros de las partidas"),
            QMessageBox::Warning, texto_local(motivo));
}

void MainFrame::jMICargarPosicion_actionPerformed() {
    const QString ruta = elegir_archivo(this, QFileDialog::AcceptOpen, QStringLiteral("tableros"));
    if (ruta.isEmpty()) return;
    consola() << "Ha seleccionado el archivo: " << ruta_local(QFileInfo(ruta).fileName()) << '\n';
    try {
        cargar_posicion(ruta);
    } catch (const std::exception& e) {
        avisar_fallo("Error al cargar el archivo", como_fallo_de("No se pudo leer el archivo", ruta_local(ruta), e));
    }
}

void MainFrame::cargar_posicion(const QString& ruta) {
    consola() << "Cargando posicion\n";
    // Read first: a file that cannot be read leaves the current game as it is.
    const Position::Cells celdas = Edicion(ruta_local(ruta)).cargar_posicion();
    FrameTablero* ventana = crear_partida(1, 3);
    if (ventana->board == nullptr) return;
    ventana->board->partida.m_position.tab = celdas;
    mostrar_partida(ventana);
    ventana->board->partida.m_position.imprimir_tablero();
}

void MainFrame::jMISalvarPosicion_actionPerformed() {
    if (v_FrameTablero == nullptr || v_FrameTablero->board == nullptr) {
        mensaje(QStringLiteral("No hay ninguna partida en juego"));
        return;
    }
    const QString ruta = elegir_archivo(this, QFileDialog::AcceptSave, QStringLiteral("."));
    if (ruta.isEmpty()) return;
    // Told on screen too: the user must not believe the board was saved.
    try {
        salvar_posicion(ruta);
    } catch (const std::exception& e) {
        avisar_fallo("Error al salvar el archivo",
                     como_fallo_de("No se pudo escribir el archivo", ruta_local(ruta), e));
    }
}

void MainFrame::salvar_posicion(const QString& ruta) {
    consola() << "Salvando posicion\n";
    if (v_FrameTablero == nullptr || v_FrameTablero->board == nullptr) throw ErrorES("no hay ninguna partida");
    Edicion(ruta_local(ruta)).salvar_posicion(v_FrameTablero->board->partida.m_position.tab);
}

}  // namespace torremanta
