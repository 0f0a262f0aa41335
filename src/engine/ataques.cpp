/*
 * Builds the process-wide attack tables: knight, king and pawn masks, the between-squares table,
 * hashing keys, and magic lookup tables for bishops and rooks. construir fills them in a fixed
 * order. The key generator's state carries on into the magic search, so the factors drawn there
 * depend on how many keys were drawn first. iniciar runs construir once through std::call_once,
 * and the header's lookups read the globals after that. A magic entry turns a square's relevant
 * occupancy, multiplied by its factor and shifted, into an index into one shared store per piece.
 */
#include "engine/ataques.h"

#include <mutex>
#include <vector>

namespace torremanta::ataques {

Tablas tablas;
Magia magia_alfil[64];
Magia magia_torre[64];

namespace {

constexpr int DIAGONALES[4][2] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
constexpr int ORTOGONALES[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};

bool dentro(int fila, int col) { return fila >= 0 && fila < 8 && col >= 0 && col < 8; }

// Squares reached by sliding from the square along the directions until the first
// occupied square (included) or the edge.
Mascara deslizar(int casilla, Mascara ocupadas, const int (*dirs)[2]) {
    Mascara m = 0;
    for (int d = 0; d < 4; ++d) {
        int f = casilla / 8 + dirs[d][0];
        int c = casilla % 8 + dirs[d][1];
        while (dentro(f, c)) {
            m |= bit(8 * f + c);
            // The blocking square is added before the break, so the first piece on each ray counts
            // as attacked.
            if (ocupadas & bit(8 * f + c)) break;
            f += dirs[d][0];
            c += dirs[d][1];
        }
    }
    return m;
}

// The squares whose occupancy matters: every square of the rays but the last one.
Mascara relevantes(int casilla, const int (*dirs)[2]) {
    Mascara m = 0;
    for (int d = 0; d < 4; ++d) {
        int f = casilla / 8 + dirs[d][0];
        int c = casilla % 8 + dirs[d][1];
        // The loop looks one step ahead. Example: a rook on a1 (56) has 6 relevant squares up the
        // file and 6 along the rank, 12 bits, giving a slice of 4096 entries.
        while (dentro(f + dirs[d][0], c + dirs[d][1])) {
            m |= bit(8 * f + c);
            f += dirs[d][0];
            c += dirs[d][1];
        }
    }
    return m;
}

// Fixed-seed generator: the factors found are the same in every run.
struct Xorshift {
    std::uint64_t s = 0x9E3779B97F4A7C15ULL;
    // Three shift-xor steps update s, which is then multiplied by a constant; the sequence depends
    // only on the initial state.
    std::uint64_t operator()() {
        s ^= s >> 12;
        s ^= s << 25;
        s ^= s >> 27;
        return s * 2685821657736338717ULL;
    }
};

// Factors found once by the search below with its fixed seed; kept so that start-up
// only checks them. A factor that fails the check is searched for again.
constexpr Mascara FACTORES_TORRE[64] = {
    0x4080048011a04000ULL, 0x8040004010046000ULL, 0x8100181020030140ULL, 0x0180300080080004ULL,
    0x0200054200102008ULL, 0x9100210004001628ULL, 0x0200080100d20024ULL, 0x0100020120c38100ULL,
    0x14008000a0814008ULL, 0xa442802000804000ULL, 0x6010802000851000ULL, 0x4011000810002104ULL,
    0x030a001200041820ULL, 0x0046000492001008ULL, 0x6021000300020014ULL, 0x38030005000288c2ULL,
    0x8040008008244084ULL, 0x0200404004201000ULL, 0x804041002000b100ULL, 0x0801090010010420ULL,
    0x4002808008000c00ULL, 0x4060808002000400ULL, 0x00420c00a8293002ULL, 0x0841220002a40841ULL,
    0x0000400880002080ULL, 0x802a00c200210088ULL, 0x0000200180100880ULL, 0x0018880080801000ULL,
    0x8001013100040800ULL, 0x5800020080440080ULL, 0x8364c80400112210ULL, 0x1102140600004081ULL,
    0x0380400088800020ULL, 0x0210402000401000ULL, 0x30008200a2004050ULL, 0x0410008012802800ULL,
    0x0021805400804800ULL, 0x0002000886002410ULL, 0x0c848a110400c810ULL, 0x0080800041800f00ULL,
    0x02022481c0008001ULL, 0x00c0601000404009ULL, 0x0600960040820020ULL, 0x4010004800818010ULL,
    0x1024380004008080ULL, 0x5030104020080104ULL, 0x8010191008040002ULL, 0x902000c108820004ULL,
    0x0040802201084200ULL, 0x00008100c0022100ULL, 0x00a0006480100480ULL, 0x0801e04200681200ULL,
    0x0048020041040040ULL, 0x0030808c002a0080ULL, 0x010a000803045200ULL, 0x0000009100cc0200ULL,
    0x00008102006294c2ULL, 0x0040010044208071ULL, 0x0000430008200091ULL, 0x2854100060090d01ULL,
    0x022100101c028801ULL, 0x4011002254000801ULL, 0x00420000a1040802ULL, 0x400000408110240aULL,
};
constexpr Mascara FACTORES_ALFIL[64] = {
    0x0008501002012025ULL, 0x1004a4048a060002ULL, 0x0021214402800200ULL, 0x000404018c000204ULL,
    0x020311401b808008ULL, 0x1001040240042001ULL, 0x8002440220100002ULL, 0x2000840082900880ULL,
    0x0088482008408101ULL, 0x0202200420a08100ULL, 0x0224141400820001ULL, 0x44018c4040880920ULL,
    0x602a020a10200000ULL, 0x10180a2220a00890ULL, 0x0000010802022000ULL, 0x8020708188091000ULL,
    0x004100a188032b00ULL, 0x0082102008010100ULL, 0x4206003024004088ULL, 0x8011000804110108ULL,
    0x090a0014120242a0ULL, 0x0002000500820100ULL, 0x2c20802c02211000ULL, 0x0000800210440a09ULL,
    0x2010a92440064400ULL, 0x00182040424a0200ULL, 0x040c010096280100ULL, 0x0113040128020820ULL,
    0x00028c0020802001ULL, 0x2001014002005020ULL, 0x02a4822009882401ULL, 0x0042820104824440ULL,
    0x40084c0500302020ULL, 0x0404102410032410ULL, 0x8200840900900040ULL, 0x0c04510800040040ULL,
    0x0404010050a40040ULL, 0x0484448880480800ULL, 0x8088080134804101ULL, 0x000c004a000780a0ULL,
    0x0006182044000a24ULL, 0x8014020110011402ULL, 0x000a0020b8002401ULL, 0x8082460122000400ULL,
    0x000002020a000402ULL, 0x0040028080800100ULL, 0x0002104242011380ULL, 0x0013040100421a00ULL,
    0x0002049088280108ULL, 0x4101220150082820ULL, 0x4090008400880002ULL, 0x2204b24205040011ULL,
    0x0000c070020a0640ULL, 0x0000053002460080ULL, 0x1004148806040010ULL, 0x01200c8120410098ULL,
    0x0200420208a01400ULL, 0x0002202205100800ULL, 0x40002002c4040400ULL, 0x0c00800810420200ULL,
    0x0040400c51120201ULL, 0x0200001020c10104ULL, 0x0011042004a40080ULL, 0x0010111001020028ULL,
};

std::vector<Mascara> almacen_alfil;
std::vector<Mascara> almacen_torre;

void buscar_magias(Magia* magias, std::vector<Mascara>& almacen, const int (*dirs)[2], const Mascara* conocidos,
                   Xorshift& rng) {
    // In the first pass, each square's slice of the store starts where the previous slice ends and
    // holds 2^bits entries, one per occupancy subset.
    std::vector<std::size_t> inicio(64);
    std::size_t total = 0;
    for (int s = 0; s < 64; ++s) {
        inicio[s] = total;
        total += std::size_t{1} << cuenta(relevantes(s, dirs));
    }
    // The store is sized once here; the tabla pointers taken below point into it, so it must not
    // be resized afterwards.
    almacen.assign(total, 0);
    std::vector<Mascara> ocup, ataque;
    std::vector<int> usado;
    for (int s = 0; s < 64; ++s) {
        const Mascara mask = relevantes(s, dirs);
        const int bits = cuenta(mask);
        const std::size_t n = std::size_t{1} << bits;
        ocup.clear();
        ataque.clear();
        // Every subset of the relevant squares (carry-rippler enumeration).
        Mascara sub = 0;
        do {
            ocup.push_back(sub);
            ataque.push_back(deslizar(s, sub, dirs));
            // sub - mask, masked, steps to the next subset; starting from 0, the loop visits all
            // 2^bits subsets and stops on returning to 0. Example: with mask 0b101 the subsets go
            // 0, 0b001, 0b100, 0b101, then 0.
            sub = (sub - mask) & mask;
        } while (sub != 0);
        Mascara* tabla = almacen.data() + inicio[s];
        // usado records which attempt last wrote each slot, so the table needs no clearing between
        // attempts.
        usado.assign(n, -1);
        // Shifting right by 64 - bits keeps the top `bits` bits of the product, giving an index in
        // 0 .. 2^bits - 1.
        const unsigned desp = static_cast<unsigned>(64 - bits);
        for (int intento = 0;; ++intento) {
            // Attempt 0 checks the stored factor. Later attempts AND three draws together, which
            // gives candidates with few set bits.
            const Mascara factor = intento == 0 ? conocidos[s] : rng() & rng() & rng();
            bool ok = true;
            for (std::size_t i = 0; i < n && ok; ++i) {
                const std::size_t k = static_cast<std::size_t>((ocup[i] * factor) >> desp);
                // Two occupancies may share a slot only if they give the same attack set; any
                // other clash rejects the factor.
                if (usado[k] != intento) {
                    usado[k] = intento;
                    tabla[k] = ataque[i];
                } else if (tabla[k] != ataque[i]) {
                    ok = false;
                }
            }
            if (ok) {
                // Slots left from earlier attempts may hold stale sets, but no occupancy of this
                // square maps to them under the accepted factor, since every reachable slot was
                // written in this attempt.
                magias[s] = Magia{mask, factor, tabla, desp};
                break;
            }
        }
    }
}

void construir() {
    for (int s = 0; s < 64; ++s) {
        const int f = s / 8, c = s % 8;
        Mascara cab = 0, rey = 0;
        constexpr int SALTOS[8][2] = {{1, 2}, {1, -2}, {-1, -2}, {-1, 2}, {2, 1}, {-2, 1}, {-2, -1}, {2, -1}};
        for (const auto& d : SALTOS)
            if (dentro(f + d[0], c + d[1])) cab |= bit(8 * (f + d[0]) + c + d[1]);
        for (int df = -1; df <= 1; ++df)
            for (int dc = -1; dc <= 1; ++dc)
                if ((df || dc) && dentro(f + df, c + dc)) rey |= bit(8 * (f + df) + c + dc);
        tablas.caballo[s] = cab;
        tablas.rey[s] = rey;
        // A white pawn moves towards row 0: it attacks row f - 1 and is attacked from row f + 1.
        for (int lado = 0; lado < 2; ++lado) {
            // For White (lado 1), avance is -1. A white pawn on e4 (36) attacks d5 and f5 (27,
            // 29), and white pawns attack e4 from d3 and f3 (43, 45).
            const int avance = lado == 1 ? -1 : 1;
            Mascara ataca = 0, atacante = 0;
            for (int dc : {-1, 1}) {
                if (dentro(f + avance, c + dc)) ataca |= bit(8 * (f + avance) + c + dc);
                if (dentro(f - avance, c + dc)) atacante |= bit(8 * (f - avance) + c + dc);
            }
            tablas.peon_ataca[lado][s] = ataca;
            tablas.peon_atacante[lado][s] = atacante;
        }
        for (const auto* dirs : {DIAGONALES, ORTOGONALES})
            for (int d = 0; d < 4; ++d) {
                Mascara camino = 0;
                // Walking outward along each ray, entre[s][t] gets the squares passed before t.
                // Example: entre[0][3] holds bits 1 and 2. Pairs that share no line keep the zero
                // of static initialisation.
                for (int ff = f + dirs[d][0], cc = c + dirs[d][1]; dentro(ff, cc); ff += dirs[d][0], cc += dirs[d][1]) {
                    tablas.entre[s][8 * ff + cc] = camino;
                    camino |= bit(8 * ff + cc);
                }
            }
    }
    // The keys are drawn from the same generator that the magic search uses afterwards, so
    // changing their count changes the later draws.
    Xorshift rng;
    for (auto& fila : tablas.clave)
        for (auto& k : fila) k = rng();
    buscar_magias(magia_alfil, almacen_alfil, DIAGONALES, FACTORES_ALFIL, rng);
    buscar_magias(magia_torre, almacen_torre, ORTOGONALES, FACTORES_TORRE, rng);
}

}  // namespace

void iniciar() {
    static std::once_flag hecho;
    // Concurrent first calls wait until construir finishes, so no caller reads half-built tables.
    std::call_once(hecho, construir);
}

}  // namespace torremanta::ataques
