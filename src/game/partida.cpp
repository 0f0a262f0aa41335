#include "game/partida.h"

#include <exception>

#include "base/consola.h"
#include "base/error_es.h"
#include "board/enroque.h"
#include "board/validator.h"

namespace torremanta {

namespace {

// The result label of the logged side (the machine against the user, the random side
// in a training game), by game type and result code 1, 2, 3.
struct EtiquetasResultado {
    int tipo_partida;
    std::array<const char*, 3> por_codigo;
};
constexpr std::array<EtiquetasResultado, 4> ETIQUETAS_RESULTADO = {{
    {1, {"GANAN", "PIERDEN", "TABLAS"}},
    {2, {"PIERDEN", "GANAN", "TABLAS"}},
    {3, {"GANAN", "PIERDEN", "TABLAS"}},
    {4, {"PIERDEN", "GANAN", "TABLAS"}},
}};

constexpr std::array<const char*, 4> TEXTOS_TIPO_PARTIDA = {
    "Usuario - Máquina",
    "Máquina - Usuario",
    "Generando partida para BD: Heuristica Fija - Heuristica Aleatoria",
    "Generando partida para BD: Heuristica Aleatoria - Heuristica Fija",
};
constexpr std::array<const char*, 3> TEXTOS_TIPO_HEURISTICA = {"Inicial", "Aleatoria", "Aprendida"};
constexpr std::array<const char*, 3> TEXTOS_FASE = {"APERTURA", "MEDIO", "FINAL"};

template <std::size_t N>
std::string texto_de(const std::array<const char*, N>& textos, int valor, const char* otro) {
    return valor >= 1 && valor <= static_cast<int>(N) ? textos[valor - 1] : otro;
}

// What the adaptation does for each style of the user.
struct Adaptacion {
    const char* estilo;
    bool mas_probable;  // configuracion_mas_probable with "GANAN", else menos_probable with "PIERDEN"
    bool Partida::*bandera;
    const char* linea;
};
constexpr std::array<Adaptacion, 4> ADAPTACIONES = {{
    {"ATACANTE", false, &Partida::no_perder, "Minimizando la probabilidad de perder"},
    {"DEFENSIVO", true, &Partida::ganar, "Maximizando la probabilidad de ganar"},
    {"MIXTO", true, &Partida::mixto_ganar, "Aleatorio: Maximizando la probabilidad de ganar"},
    {"MIXTO", false, &Partida::mixto_no_perder, "Aleatorio: Minimizando la probabilidad de perder"},
}};

// The cell where a castling of `color` took its king between the two boards, long
// castling looked at first; -1 when that colour's king did not stand on its start cell
// before or stands on neither castling cell after.
int rey_enrocado(const Position::Cells& anterior, const Position::Cells& nuevo, int color) {
    const int rey = color | Position::KING;
    if (anterior[enroque(color, ENROQUE_CORTO).rey_desde] != rey) return -1;
    for (int ala : {ENROQUE_LARGO, ENROQUE_CORTO})
        if (nuevo[enroque(color, ala).rey_hasta] == rey) return enroque(color, ala).rey_hasta;
    return -1;
}

}  // namespace

Partida::Partida(int tipo_partida_, int tipo_heuristica_, std::shared_ptr<const Clasificador> aprendizaje,
                 std::shared_ptr<const Clasificador> adaptacion, std::shared_ptr<ArchivoAprendizaje> parametros,
                 std::shared_ptr<ArchivoAdaptacion> oponente, std::shared_ptr<Aleatorio> azar)
    : ClasificadorAprendizaje(std::move(aprendizaje)),
      ClasificadorAdaptacion(std::move(adaptacion)),
      log_parametros(std::move(parametros)),
      log_oponente(std::move(oponente)),
      tipo_partida(tipo_partida_),
      tipo_heuristica(tipo_heuristica_),
      heuristica_fija(0, {}, azar),
      heuristica_aleatoria(0, {}, azar),
      heuristica_aprendida(0, {}, azar),
      azar_(std::move(azar)) {
    try {
        jbInit();
        log_PGN.cabecera();
    } catch (const std::exception& e) {
        informar_fallo("Partida", e);
    }
}

void Partida::jbInit() {
    h = Historia();
    h.agregar(Position());
    consola() << "TIPO PARTIDA: " << texto_tipo_partida() << '\n';
    consola() << "TIPO HEURISTICA: " << texto_tipo_heuristica() << '\n';
    heuristica_fija = Heuristica(1, {}, azar_);
    heuristica_aleatoria = Heuristica(2, {}, azar_);
    // etapa is 0 here, so the phase word is empty, which the tables read as the opening.
    heuristica_aprendida =
        Heuristica(3, ClasificadorAprendizaje->configuracion_mas_probable(fase_actual(), "GANAN"), azar_);
}

std::string Partida::fase_actual() const { return texto_de(TEXTOS_FASE, etapa, ""); }

std::string Partida::texto_tipo_partida() const { return texto_de(TEXTOS_TIPO_PARTIDA, tipo_partida, "ERROR"); }

std::string Partida::texto_tipo_heuristica() const {
    return texto_de(TEXTOS_TIPO_HEURISTICA, tipo_heuristica, "ERROR");
}

void Partida::acciones_jugada(int inicio, int destino, int pieza, const Position& nueva) {
    ultimo_inicio = inicio;
    // nueva may be m_position itself: copy it before the record's procedure writes it.
    const Position despues = nueva;
    h.aplicar_movimiento(m_position, inicio, destino, pieza, despues);
    mov_valido = true;
    etapa = h.etapa_juego();
    if (etapa != etapa_ant) {
        consola() << "ETAPA: " << etapa << '\n';
        if (h.generarBD) {
            heuristica_aleatoria.generar_parametros_aleatorios();
            log_parametros->generar_linea(heuristica_aleatoria, etapa);
        } else {
            log_parametros->generar_linea(heuristica_en_juego(), etapa);
        }
        etapa_ant = etapa;
    }
    try {
        log_PGN.escribir_en_archivo_pgn(h, inicio, destino);
    } catch (const ErrorES& e) {
        consola() << "Error al escribir en el archivo de LOG " << archivo_y_causa_visible(e) << '\n';
    }
}

void Partida::fin_partida(int codigo_resultado) {
    // The first end stands: a later one (a resignation after a mate, a second draw)
    // would label the records twice and append them to the database again.
    if (fin) return;
    if (codigo_resultado < 1 || codigo_resultado > 3) return;
    // Without a record (ended before the first move) there is nothing to label or write.
    if (!log_parametros->total.empty()) {
        for (const auto& e : ETIQUETAS_RESULTADO)
            if (e.tipo_partida == tipo_partida) log_parametros->incluir_resultado(e.por_codigo[codigo_resultado - 1]);
        try {
            log_parametros->generar_fichero();
        } catch (const ErrorES& e) {
            consola() << "Error al escribir en el archivo de parametros " << archivo_y_causa_visible(e) << '\n';
            registros_no_escritos = true;
            fallo_registros = e.archivo_y_causa();
        }
    }
    fin = true;
    if (codigo_resultado == PIERDEN_NEGRAS) ganan_blancas = true;
    if (codigo_resultado == TABLAS) tablas = true;
    if (codigo_resultado == PIERDEN_BLANCAS) ganan_negras = true;
}

void Partida::alinear_registro() {
    if (h.jugadas.size() == 1 && !(h.ultimo_pos() == m_position))
        h.jugadas.front() = std::make_shared<const Position>(m_position);
}

const Heuristica& Partida::heuristica_en_juego() const {
    if (tipo_heuristica == 1) return heuristica_fija;
    if (tipo_heuristica == 2) return heuristica_aleatoria;
    return heuristica_aprendida;
}

Heuristica& Partida::heuristica_en_juego() {
    return const_cast<Heuristica&>(static_cast<const Partida&>(*this).heuristica_en_juego());
}

int Partida::utilidad_actual() {
    if (tipo_heuristica < 1 || tipo_heuristica > 3) return 0;
    return heuristica_en_juego().obtener_utilidad(h);
}

std::optional<std::string> Partida::texto_ventaja(int utilidad) const {
    // Scores favour Black when positive; a level score counts for the user.
    if (tipo_partida == 1) return utilidad <= 0 ? "Ventaja: USUARIO" : "Ventaja: TORREMANTA";
    if (tipo_partida == 2) return utilidad >= 0 ? "Ventaja: USUARIO" : "Ventaja: TORREMANTA";
    return std::nullopt;
}

void Partida::abandonar() {
    fin_partida(h.turno == Position::WHITE ? PIERDEN_BLANCAS : PIERDEN_NEGRAS);
}

bool Partida::jugar_usuario(int inicio, int destino) {
    stop = destino;
    alinear_registro();
    if (!Validator::valido(inicio) || !Validator::valido(destino)) return false;
    Validator v(m_position);
    if (!v.validateMove(inicio, destino, h)) return false;
    acciones_jugada(inicio, destino, m_position.tab[inicio], v.m_position);
    if (h.TablasRepeticion()) {
        consola() << "TABLAS" << '\n';
        fin_partida(TABLAS);
    } else if (h.JaqueMate()) {
        if (h.turno == Position::BLACK) {
            consola() << "PIERDEN LAS NEGRAS" << '\n';
            fin_partida(PIERDEN_NEGRAS);
        } else {
            consola() << "PIERDEN LAS BLANCAS" << '\n';
            fin_partida(PIERDEN_BLANCAS);
        }
    } else {
        jugar_maquina();
    }
    return true;
}

void Partida::jugar_maquina() {
    alinear_registro();
    ultimo_fin = stop;
    const Heuristica* H = nullptr;
    if (h.generarBD) {
        const bool fija = (tipo_partida == 3) == (h.turno == Position::WHITE);
        H = fija ? &heuristica_fija : &heuristica_aleatoria;
    } else {
        // Only the learned heuristic adapts, and only once the user's first move is known:
        // at once when the user has White, from the first style question when Black.
        if (&heuristica_en_juego() == &heuristica_aprendida && (primer_movimiento != -1 || tipo_partida == 1))
            obtener_heuristica_adaptacion();
        H = &heuristica_en_juego();
    }
    arbol.emplace(static_cast<long>(TIEMPO_BUSQUEDA), h, *H, reloj, consola());
    if (arbol->raiz.es_hoja()) {
        consola() << "TABLAS" << '\n';
        fin_partida(TABLAS);
    } else {
        // The move as the search played it, origin and destination as the search recorded
        // them: on a board with two kings of a colour, a quiet move read back from the two
        // boards could look like a castling.
        const int inicio = arbol->obtener_origen();
        const int destino = arbol->obtener_destino();
        m_position.tab = arbol->obtener_movimiento();
        acciones_jugada(inicio, destino, m_position.tab[destino], m_position);
        if (h.TablasRepeticion())
            fin_partida(TABLAS);
        else if (h.JaqueMate())
            fin_partida(h.turno == Position::BLACK ? PIERDEN_NEGRAS : PIERDEN_BLANCAS);
        ultimo_fin = destino;
        ultimo_inicio = inicio;
    }
    if (repintar) repintar();
}

void Partida::maquina_maquina() {
    while (!fin) jugar_maquina();
}

int Partida::cuadrado_inicio(const Position::Cells& anterior, const Position::Cells& nuevo) {
    for (int color : {Position::WHITE, Position::BLACK})
        if (rey_enrocado(anterior, nuevo, color) >= 0) return enroque(color, ENROQUE_CORTO).rey_desde;
    int n = 0, primero = -1, ultimo = -1;
    for (int i = 0; i < 64; ++i)
        if (anterior[i] != nuevo[i] && nuevo[i] == VACIO) {
            if (n++ == 0) primero = i;
            ultimo = i;
        }
    if (n != 2) return primero;
    // En passant empties two cells side by side; the capturer is the pawn of the side
    // that moves, on its fifth rank.
    const int fila = ultimo / 8;
    if ((fila == 4 && anterior[ultimo] == 0) || (fila == 3 && anterior[ultimo] == 8)) return ultimo;
    return primero;
}

int Partida::cuadrado_fin(const Position::Cells& anterior, const Position::Cells& nuevo) {
    for (int color : {Position::WHITE, Position::BLACK}) {
        const int hasta = rey_enrocado(anterior, nuevo, color);
        if (hasta >= 0) return hasta;
    }
    for (int i = 0; i < 64; ++i)
        if (anterior[i] != nuevo[i] && nuevo[i] != VACIO) return i;
    return -1;
}

std::string Partida::obtener_estrategia_contrincante() {
    const int c = tipo_partida == 2 ? Position::BLACK : Position::WHITE;
    if (primer_movimiento == -1) primer_movimiento = h.obtener_primer_movimiento(c);
    const int reyes = log_oponente->situacion_reyes(m_position) == "iguales" ? 0 : 1;
    const int adelantadas = log_oponente->num_piezas_en_tercera_fila_o_mas(m_position, c);
    const int peones = log_oponente->peones_columnas_rey_contrario(m_position, c);
    return ClasificadorAdaptacion->clasificar(primer_movimiento, reyes, adelantadas, peones);
}

void Partida::obtener_heuristica_adaptacion() {
    const std::string e = obtener_estrategia_contrincante();
    const Adaptacion* elegida = nullptr;
    if (e == "MIXTO") {
        // One draw, only against a mixed style: below 0.5 aims to win, else not to lose.
        elegida = azar_->uniforme() < 0.5 ? &ADAPTACIONES[2] : &ADAPTACIONES[3];
    } else {
        for (const auto& a : ADAPTACIONES)
            if (e == a.estilo) elegida = &a;
    }
    if (elegida == nullptr) return;
    const std::string fase = fase_actual();
    heuristica_aprendida =
        Heuristica(3,
                   elegida->mas_probable ? ClasificadorAprendizaje->configuracion_mas_probable(fase, "GANAN")
                                         : ClasificadorAprendizaje->configuracion_menos_probable(fase, "PIERDEN"),
                   azar_);
    mixto_ganar = mixto_no_perder = ganar = no_perder = false;
    this->*(elegida->bandera) = true;
    consola() << elegida->linea << '\n';
}

}  // namespace torremanta
