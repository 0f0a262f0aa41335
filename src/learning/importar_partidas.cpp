// Reading master games and replaying their moves.
//
// Real collections hold much that the accepted dialect does not read. Every move is
// therefore parsed strictly and played only when it is a legal move of the side to
// play; anything else ends that game where it stands, so a bad move never leaves a
// corrupted board behind and a bad game never shifts the colour of the games after it.

#include <cctype>
#include <ostream>
#include <string_view>

#include "base/consola.h"
#include "board/enroque.h"
#include "board/historia.h"
#include "base/lineas.h"
#include "board/square.h"
#include "board/validator.h"
#include "learning/importar_partidas.h"

namespace torremanta {

namespace {

// Piece type of each piece letter; every other character names the pawn.
constexpr std::string_view LETRAS = "RNBQK";
constexpr int TIPOS_LETRA[] = {Position::ROOK, Position::KNIGHT, Position::BISHOP, Position::QUEEN,
                               Position::KING};

constexpr std::string_view RESULTADOS[] = {"1-0", "0-1", "1/2-1/2", "*"};

bool es_columna(char c) { return columna_de_letra(c) >= 0; }
bool es_digito(char c) { return c >= '0' && c <= '9'; }

// "12." and the like: the move numbers of the move text.
bool es_numero_jugada(std::string_view t) {
    std::size_t i = 0;
    while (i < t.size() && es_digito(t[i])) ++i;
    return i > 0 && i + 1 == t.size() && t[i] == '.';
}

// A word that can only come from move text: a move number (also "1...", "1.e4") or a result.
bool palabra_de_jugadas(std::string_view w) {
    std::size_t i = 0;
    while (i < w.size() && es_digito(w[i])) ++i;
    if (i > 0 && i < w.size() && w[i] == '.') return true;
    for (const auto r : RESULTADOS)
        if (w == r) return true;
    return false;
}

// Whether a line holds move text outside comments; `comentario` carries an open
// brace comment over to the next line.
bool linea_con_jugadas(std::string_view linea, bool& comentario) {
    bool hay = false;
    std::size_t i = 0;
    while (i < linea.size()) {
        if (comentario) {
            const auto fin = linea.find('}', i);
            if (fin == std::string_view::npos) return hay;
            comentario = false;
            i = fin + 1;
            continue;
        }
        const char c = linea[i];
        if (c == '{') { comentario = true; ++i; continue; }
        if (c == ';') return hay;
        if (c == ' ' || c == '\t') { ++i; continue; }
        std::size_t fin = i;
        while (fin < linea.size() && linea[fin] != ' ' && linea[fin] != '\t' && linea[fin] != '{' &&
               linea[fin] != ';')
            ++fin;
        if (palabra_de_jugadas(linea.substr(i, fin - i))) hay = true;
        i = fin;
    }
    return hay;
}

// One move token, parsed.
struct Jugada {
    enum class Clase { normal, corto, largo, coronacion } clase = Clase::normal;
    int tipo = Position::PAWN;
    int col = -1;   // origin file given in the move, else -1
    int fila = -1;  // origin row given in the move, else -1
    int destino = -1;
};

int tipo_de_letra(char c) {
    const auto i = LETRAS.find(c);
    return i == std::string_view::npos ? Position::PAWN : TIPOS_LETRA[i];
}

// Reads the origin hints "", "e", "1", "e1", each optionally followed by "x" or "-".
bool leer_pistas(std::string_view m, Jugada& j) {
    if (!m.empty() && (m.back() == 'x' || m.back() == '-')) m.remove_suffix(1);
    if (!m.empty() && es_columna(m.front())) {
        j.col = columna_de_letra(m.front());
        m.remove_prefix(1);
    }
    if (!m.empty() && es_digito_fila(m.front())) {
        j.fila = fila_de_digito(m.front());
        m.remove_prefix(1);
    }
    return m.empty();
}

std::optional<Jugada> analizar(std::string_view t) {
    if (!t.empty() && (t.back() == '+' || t.back() == '#')) t.remove_suffix(1);
    Jugada j;
    if (t == "O-O") { j.clase = Jugada::Clase::corto; return j; }
    if (t == "O-O-O") { j.clase = Jugada::Clase::largo; return j; }
    if (t.size() >= 2 && t[t.size() - 2] == '=') {
        // e8=Q or exd8=Q; the letter itself is read by coronacion.
        j.clase = Jugada::Clase::coronacion;
        const std::string_view cuerpo = t.substr(0, t.size() - 2);
        if (cuerpo.size() == 2 && es_columna(cuerpo[0]) && es_digito_fila(cuerpo[1])) {
            j.col = columna_de_letra(cuerpo[0]);
            j.destino = casilla_de(cuerpo[0], cuerpo[1]);
            return j;
        }
        if (cuerpo.size() == 4 && es_columna(cuerpo[0]) && cuerpo[1] == 'x' && es_columna(cuerpo[2]) &&
            es_digito_fila(cuerpo[3])) {
            j.col = columna_de_letra(cuerpo[0]);
            j.destino = casilla_de(cuerpo[2], cuerpo[3]);
            return j;
        }
        return std::nullopt;
    }
    if (t.size() < 2 || !es_columna(t[t.size() - 2]) || !es_digito_fila(t.back())) return std::nullopt;
    j.destino = casilla_de(t[t.size() - 2], t.back());
    std::string_view m = t.substr(0, t.size() - 2);
    if (!m.empty() && LETRAS.find(m.front()) != std::string_view::npos) {
        j.tipo = tipo_de_letra(m.front());
        m.remove_prefix(1);
        if (!leer_pistas(m, j)) return std::nullopt;
        return j;
    }
    // A pawn names its file: its own for a push, the one it leaves for a capture.
    if (m.empty()) {
        j.col = j.destino % 8;
        return j;
    }
    if (!es_columna(m.front()) || !leer_pistas(m, j)) return std::nullopt;
    return j;
}

// Record of the side to move only, as the legality tests need it: no history, so no
// castling lost and no en-passant pawn.
Historia registro_de(int color, int al_paso = -1) {
    Historia h;
    h.turno = color;
    h.al_paso = al_paso;
    return h;
}

bool legal(const Position& tablero, int origen, int destino, const Historia& h) {
    Validator v(tablero);
    return v.validateMove(origen, destino, h);
}

bool empieza_con(std::string_view s, std::string_view prefijo) {
    return s.substr(0, prefijo.size()) == prefijo;
}

}  // namespace

int importacion::obtener_pieza(char letra, int color) {
    const int c = color == Position::WHITE ? Position::WHITE : Position::BLACK;
    return c | tipo_de_letra(letra);
}

int importacion::obtener_pieza(const std::string& texto, int color) {
    return obtener_pieza(texto.empty() ? ' ' : texto.front(), color);
}

int importacion::obtener_col(char letra) { return columna_de_letra(letra); }

int importacion::obtener_fila(char digito) { return es_digito(digito) ? fila_de_digito(digito) : -1; }

int importacion::obtener_destino(const std::string& jugada) {
    std::size_t n = jugada.size();
    if (n > 0 && (jugada.back() == '+' || jugada.back() == '#')) --n;
    if (n < 2) return -1;
    return obtener_col(jugada[n - 2]) + 8 * obtener_fila(jugada[n - 1]);
}

namespace {

Position& enrocar(int ala, Position& tablero, int color) {
    if (color != Position::WHITE && color != Position::BLACK) return tablero;
    const Enroque& e = enroque(color, ala);
    tablero.tab[e.rey_desde] = VACIO;
    tablero.tab[e.rey_hasta] = color | Position::KING;
    tablero.tab[e.torre_desde] = VACIO;
    tablero.tab[e.torre_hasta] = color | Position::ROOK;
    return tablero;
}

}  // namespace

Position& importacion::enroque_largo(const std::string&, Position& tablero, int color) {
    return enrocar(ENROQUE_LARGO, tablero, color);
}

Position& importacion::enroque_corto(const std::string&, Position& tablero, int color) {
    return enrocar(ENROQUE_CORTO, tablero, color);
}

Position& importacion::coronacion(const std::string& jugada, Position& tablero, int color) {
    std::size_t n = jugada.size();
    if (n > 0 && (jugada.back() == '+' || jugada.back() == '#')) --n;
    const bool captura = jugada.size() > 1 && jugada[1] == 'x';
    if (n < 2 || (captura && jugada.size() < 4)) return tablero;
    const int col = obtener_col(jugada[0]);
    const int origen = col + (color == Position::WHITE ? 8 : 48);
    const int destino = captura ? obtener_col(jugada[2]) + 8 * obtener_fila(jugada[3])
                                : col + 8 * obtener_fila(jugada[1]);
    if (!Validator::valido(origen) || !Validator::valido(destino)) return tablero;
    const int pieza = obtener_pieza(jugada[n - 1], color);
    tablero.tab[origen] = VACIO;
    tablero.tab[destino] = pieza;
    return tablero;
}

std::vector<std::string> importacion::transformar_a_vector(const std::string& texto) {
    std::vector<std::string> tokens;
    std::string actual;
    for (std::size_t i = 0; i < texto.size(); ++i) {
        const char c = texto[i];
        const bool ultimo = i + 1 == texto.size();
        if (c == '.' && !ultimo && texto[i + 1] != ' ') {
            actual += c;
            tokens.push_back(std::move(actual));
            actual.clear();
        } else if (c == ' ' && !ultimo) {
            tokens.push_back(std::move(actual));
            actual.clear();
            if (texto[i + 1] == ' ') ++i;
        } else {
            actual += c;
        }
    }
    tokens.push_back(std::move(actual));
    return tokens;
}

std::optional<Position> importacion::modificar_tablero(Position& tablero, const std::string& texto, int color) {
    const auto j = analizar(texto);
    if (!j || (color != Position::WHITE && color != Position::BLACK)) return std::nullopt;
    const Historia h = registro_de(color);
    switch (j->clase) {
        case Jugada::Clase::corto:
        case Jugada::Clase::largo: {
            const int ala = j->clase == Jugada::Clase::corto ? ENROQUE_CORTO : ENROQUE_LARGO;
            const Enroque& e = enroque(color, ala);
            if (tablero.tab[e.rey_desde] != (color | Position::KING) || !legal(tablero, e.rey_desde, e.rey_hasta, h))
                return std::nullopt;
            enrocar(ala, tablero, color);
            return tablero;
        }
        case Jugada::Clase::coronacion: {
            const bool blanco = color == Position::WHITE;
            const int origen = j->col + (blanco ? 8 : 48);
            if (j->destino / 8 != (blanco ? 0 : 7) || tablero.tab[origen] != (color | Position::PAWN) ||
                !legal(tablero, origen, j->destino, h))
                return std::nullopt;
            coronacion(texto, tablero, color);
            return tablero;
        }
        case Jugada::Clase::normal: break;
    }
    const int pieza = color | j->tipo;
    const int destino = j->destino;
    // Among the legal origins that fit the file or rank written in the move: the first
    // from rank 8 for a file, the last from file a for a rank, the last of all for none.
    // The board comes from the validator, so a king written moving two cells (Kg1,
    // Ke1-g1) castles with its rook instead of leaving the rook behind.
    int origen = -1;
    int candidatos = 0;
    Position despues;
    for (int f = 0; f < 64; ++f) {
        if (tablero.tab[f] != pieza) continue;
        if ((j->col >= 0 && f % 8 != j->col) || (j->fila >= 0 && f / 8 != j->fila)) continue;
        Validator v(tablero);
        if (!v.validateMove(f, destino, h)) continue;
        ++candidatos;
        if (j->col >= 0 && j->fila < 0 && origen >= 0) continue;
        origen = f;
        despues = v.m_position;
    }
    if (candidatos == 0) {
        // The one legal move the record cannot know of: an en-passant capture, which
        // needs the pawn beside the origin to have just advanced two squares.
        if (j->tipo != Position::PAWN || j->col < 0 || j->col == destino % 8) return std::nullopt;
        const int paso = color == Position::WHITE ? 8 : -8;
        const int desde = j->col + 8 * (destino / 8) + paso;
        const int tomada = destino + paso;
        if (!Validator::valido(desde) || !Validator::valido(tomada) || tablero.tab[desde] != pieza) return std::nullopt;
        if (j->fila >= 0 && desde / 8 != j->fila) return std::nullopt;
        Validator v(tablero);
        if (!v.validateMove(desde, destino, registro_de(color, tomada))) return std::nullopt;
        tablero = v.m_position;
        return tablero;
    }
    tablero = despues;
    return tablero;
}

std::vector<std::vector<Position>> importacion::obtener_vector_tableros(
    const std::vector<std::vector<std::string>>& partidas, const std::string& archivo) {
    std::vector<std::vector<Position>> resultado;
    resultado.reserve(partidas.size());
    for (std::size_t i = 0; i < partidas.size(); ++i) {
        const auto& partida = partidas[i];
        Position tablero;
        int color = Position::WHITE;
        std::vector<Position> tableros;
        tableros.reserve(partida.size() * 2 / 3);
        // The last token is the result and is never played.
        for (std::size_t j = 0; j + 1 < partida.size(); ++j) {
            const std::string& token = partida[j];
            const bool bien = j % 3 == 0 ? es_numero_jugada(token)
                                         : modificar_tablero(tablero, token, color).has_value();
            if (!bien) {
                consola() << "Jugada no válida \"" << texto_visible(token) << "\" en la partida " << i + 1
                          << " del archivo " << archivo << ": se descarta el resto de la partida\n";
                break;
            }
            if (j % 3 == 0) continue;
            tableros.push_back(tablero);
            color = 8 - color;
        }
        resultado.push_back(std::move(tableros));
    }
    return resultado;
}

bool importacion::leer_partidas(const std::string& ruta, const std::string& nombre,
                                std::vector<std::vector<std::string>>& partidas, int* causa) {
    LectorLineas lineas(ruta);
    std::string_view linea;
    bool hay = lineas.siguiente(linea);
    bool preparada = false;
    // A brace comment may run over empty lines; a tag line ends it for certain.
    bool comentario = false;
    // The last block, which a block starting inside an open brace comment continues (the
    // empty line was part of that comment). A game's text is cut into tokens only once
    // no later block can continue it.
    enum class Anterior { ninguno, partida, omitida } anterior = Anterior::ninguno;
    std::string pendiente;
    const auto cerrar = [&] {
        if (anterior == Anterior::partida) partidas.push_back(transformar_a_vector(pendiente));
        anterior = Anterior::ninguno;
    };
    while (true) {
        // Tag lines and empty lines between games; a set-up position shows in its tag.
        while (hay && (linea_vacia(linea) || linea.front() == '[')) {
            if (!linea.empty() && linea.front() == '[') {
                comentario = false;
                cerrar();
            }
            if (empieza_con(linea, "[FEN ")) preparada = true;
            hay = lineas.siguiente(linea);
        }
        if (!hay) break;
        const bool continua = comentario && anterior != Anterior::ninguno;
        const std::size_t primera = lineas.numero();
        std::string jugadas;
        bool con_jugadas = false;
        while (hay && !linea_vacia(linea) && linea.front() != '[') {
            // "%" lines are escape lines, which carry nothing of the game.
            if (linea.front() != '%') {
                con_jugadas = linea_con_jugadas(linea, comentario) || con_jugadas;
                jugadas += linea;
                if (linea.back() != ' ') jugadas += ' ';
            }
            hay = lineas.siguiente(linea);
        }
        if (continua) {
            if (anterior == Anterior::partida) pendiente += jugadas;
            continue;
        }
        cerrar();
        if (!con_jugadas) {
            consola() << "Texto sin jugadas omitido en la línea " << primera << " del archivo " << nombre << '\n';
            continue;
        }
        if (preparada) {
            consola() << "La partida " << partidas.size() + 1 << " del archivo " << nombre
                      << " empieza en una posición preparada: se omite\n";
            partidas.emplace_back();
            preparada = false;
            anterior = Anterior::omitida;
            continue;
        }
        pendiente = std::move(jugadas);
        anterior = Anterior::partida;
    }
    cerrar();
    return leido_o_avisado(lineas, ruta, causa);
}

bool importacion::leer_colores(const std::string& negro, const std::string& blanco, const std::string& ruta,
                               std::vector<int>& colores, int* causa) {
    LectorLineas lineas(ruta);
    std::string_view linea;
    while (lineas.siguiente(linea)) {
        if (linea.size() <= 15) continue;
        const std::string_view inicio = linea.substr(0, 14);
        if (inicio == negro) colores.push_back(Position::BLACK);
        if (inicio == blanco) colores.push_back(Position::WHITE);
    }
    return leido_o_avisado(lineas, ruta, causa);
}

std::vector<std::vector<std::string>> importacion::obtener_vector_partidas(const std::string& nombre) {
    std::vector<std::vector<std::string>> partidas;
    importacion::leer_partidas(nombre, nombre, partidas);
    return partidas;
}

std::vector<int> importacion::obtener_colores_partidas(const std::string& negro, const std::string& blanco,
                                                      const std::string& nombre) {
    std::vector<int> colores;
    importacion::leer_colores(negro, blanco, nombre, colores);
    return colores;
}

}  // namespace torremanta
