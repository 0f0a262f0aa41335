#include "board/historia.h"

#include <cstdlib>

#include "board/validator.h"

namespace torremanta {

Historia::Historia(const Historia& otra)
    : rey_blanco_movido(otra.rey_blanco_movido),
      rey_negro_movido(otra.rey_negro_movido),
      jugadas(otra.jugadas),
      al_paso(otra.al_paso),
      turno(otra.turno),
      generarBD(false) {}

namespace {
// First occupied cell in [desde, hasta] of the board, else -1.
int primera_ocupada(const Position::Cells& b, int desde, int hasta) {
    for (int i = desde; i <= hasta; ++i)
        if (b[i] >= 0) return i;
    return -1;
}
}  // namespace

int Historia::obtener_primer_movimiento(int colour) const {
    // The class is keyed on the landing cell, whatever the piece: White's rank 4 is
    // scanned before rank 3, Black's rank 6 before rank 5.
    if (colour == Position::WHITE) {
        switch (primera_ocupada(jugadas.at(1)->tab, 32, 47)) {
            case 34: return 0;
            case 35: return 1;
            case 36: return 2;
            case 37: return 3;
            case 45: return 4;
            default: return 5;
        }
    }
    switch (primera_ocupada(jugadas.at(2)->tab, 16, 31)) {
        case 26: return 6;
        case 27: return 7;
        case 28: return 8;
        case 29: return 9;
        case 21: return 10;
        default: return 11;
    }
}

int etapa_tras_apertura(const Position::Cells& cells) {
    int piezas = 0;
    int reinas = 0;
    for (int c : cells) {
        if (c < 0) continue;
        ++piezas;
        if (c == (Position::BLACK | Position::QUEEN) || c == (Position::WHITE | Position::QUEEN)) ++reinas;
    }
    return etapa_tras_apertura(piezas, reinas);
}

int Historia::etapa_juego() const {
    if (jugadas.size() <= ENTRADAS_APERTURA) return ETAPA_APERTURA;
    return etapa_tras_apertura(ultimo_tablero());
}

bool Historia::Jaque() const {
    return Validator(ultimo_pos()).inCheck(turno);
}

void Historia::deshabilitar_enroque(int pieza) {
    if (pieza == 13) rey_blanco_movido = true;
    if (pieza == 5) rey_negro_movido = true;
}

void Historia::habilitar_al_paso(int pieza, int origen, int destino) {
    const bool peon = pieza >= 0 && tipo(pieza) == Position::PAWN;
    al_paso = peon && std::abs(origen / 8 - destino / 8) == 2 ? destino : -1;
}

std::optional<Position> Historia::promocion_peon(int pieza, int origen, int destino) const {
    if (!Validator::valido(origen) || !Validator::valido(destino)) return std::nullopt;
    int reina;
    if (pieza == 8 && destino / 8 == 0) {
        reina = 12;
    } else if (pieza == 0 && destino / 8 == 7) {
        reina = 4;
    } else {
        return std::nullopt;
    }
    Position p(ultimo_pos());
    p.tab[destino] = reina;
    p.tab[origen] = VACIO;
    return p;
}

bool Historia::TablasRepeticion() const {
    const Position& actual = ultimo_pos();
    int veces = 0;
    for (const auto& p : jugadas)
        if (p->iguales(actual)) ++veces;
    return veces > 2;
}

bool Historia::JaqueMate() const {
    return Validator(ultimo_pos()).JaqueMate(*this);
}

void Historia::aplicar_movimiento(Position& actual, int origen, int destino, int pieza,
                                  const Position& despues) {
    actual.copy(despues);
    cambiar_turno_jugada();
    deshabilitar_enroque(pieza);
    habilitar_al_paso(pieza, origen, destino);
    // Must precede the append: the promotion is built on the position before the move.
    if (auto promovido = promocion_peon(pieza, origen, destino)) actual.copy(*promovido);
    agregar(actual);
}

}  // namespace torremanta
