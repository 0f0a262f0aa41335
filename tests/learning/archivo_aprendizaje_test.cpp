#include "learning/archivo_aprendizaje.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "apoyo.h"
#include "base/error_es.h"
#include "sin_bloqueos.h"
#include "support/arriendo.h"
#include "support/limite_tamano.h"

namespace torremanta {
namespace {

using test::CarpetaTemporal;

TEST(ArchivoAprendizaje, EtiquetaDeEtapa) {
    const std::pair<int, const char*> casos[] = {
        {1, "APERTURA"}, {2, "MEDIO"}, {3, "FINAL"}, {0, "FINAL"}, {7, "FINAL"}, {-1, "FINAL"}};
    for (const auto& [etapa, etiqueta] : casos) EXPECT_EQ(ArchivoAprendizaje::etiqueta_etapa(etapa), etiqueta);
}

TEST(ArchivoAprendizaje, SinRegistrosNoCreaFichero) {
    CarpetaTemporal carpeta;
    ArchivoAprendizaje log(carpeta.archivo("aprendizaje.txt"));
    log.incluir_resultado("GANAN");
    log.generar_fichero();
    EXPECT_FALSE(std::filesystem::exists(carpeta.archivo("aprendizaje.txt")));
}

TEST(ArchivoAprendizaje, AnadeLosRegistrosDeCadaPartida) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.archivo("aprendizaje.txt");
    ArchivoAprendizaje log(ruta);
    log.total = {{"APERTURA", "-15", "60"}, {"MEDIO", "0", "80"}};
    log.incluir_resultado("GANAN");
    log.generar_fichero();
    const std::string partida = "APERTURA -15 60 GANAN \nMEDIO 0 80 GANAN \n";
    EXPECT_EQ(test::leer_archivo(ruta), partida);
    EXPECT_EQ(log.total.size(), 2u);
    log.generar_fichero();  // appends, keeping what was there
    EXPECT_EQ(test::leer_archivo(ruta), partida + partida);
    EXPECT_EQ(log.leer_fichero(), (Filas{{"APERTURA", "-15", "60", "GANAN"},
                                         {"MEDIO", "0", "80", "GANAN"},
                                         {"APERTURA", "-15", "60", "GANAN"},
                                         {"MEDIO", "0", "80", "GANAN"}}));

    // The width of the first record bounds every record.
    ArchivoAprendizaje otro(ruta);
    otro.total = {{"FINAL", "1"}, {"FINAL", "2", "3"}};
    test::escribir_archivo(ruta, "");
    otro.generar_fichero();
    EXPECT_EQ(test::leer_archivo(ruta), "FINAL 1 \nFINAL 2 \n");
}

TEST(ArchivoAprendizaje, LineaRotaAlFinal) {
    struct Caso {
        const char* antes;
        const char* despues;
    };
    const Caso casos[] = {
        {"", "MEDIO 5 TABLAS \n"},
        {"APERTURA 1", "APERTURA 1\nMEDIO 5 TABLAS \n"},
        {"APERTURA 1 GANAN \n", "APERTURA 1 GANAN \nMEDIO 5 TABLAS \n"},
        {"APERTURA 1 GANAN \r", "APERTURA 1 GANAN \rMEDIO 5 TABLAS \n"},
    };
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.archivo("aprendizaje.txt");
    ArchivoAprendizaje log(ruta);
    log.total = {{"MEDIO", "5", "TABLAS"}};
    for (const Caso& caso : casos) {
        test::escribir_archivo(ruta, caso.antes);
        log.generar_fichero();
        EXPECT_EQ(test::leer_archivo(ruta), caso.despues) << caso.antes;
    }
}

TEST(ArchivoAprendizaje, FallosDeEscrituraLleganAlLlamador) {
    CarpetaTemporal carpeta;
    ArchivoAprendizaje log("");
    log.total = {{"MEDIO", "5", "TABLAS"}};
    for (const std::string& ruta : {carpeta.archivo("falta/aprendizaje.txt"), carpeta.ruta().string()}) {
        log.nombre_arch = ruta;
        EXPECT_THROW(log.generar_fichero(), ErrorES) << ruta;
    }
    if (std::filesystem::exists("/dev/full")) {
        log.nombre_arch = "/dev/full";
        EXPECT_THROW(log.generar_fichero(), ErrorES);
    }
}

const char* const ETAPAS[] = {"APERTURA", "MEDIO", "FINAL"};

// What follows the writer and the game in every test record: 836 more values and the
// result, each with its blank.
const std::string& cola_de_registro() {
    static const std::string cola = [] {
        std::string t;
        for (int i = 2; i < 838; ++i) t += std::to_string(-100 - i) + ' ';
        return t + "TABLAS ";
    }();
    return cola;
}

// Line k (0 to 2) of game `partida` of writer `escritor`: the phase label, the writer and
// the game as the first two parameters, then cola_de_registro(): 840 tokens.
std::string linea_de(int escritor, int partida, int k) {
    return std::string(ETAPAS[k]) + ' ' + std::to_string(escritor) + ' ' + std::to_string(partida) + ' ' +
           cola_de_registro();
}

// The three records of that game, as the learning log holds them.
std::vector<std::vector<std::string>> registros_de(int escritor, int partida) {
    std::vector<std::vector<std::string>> total;
    for (int k = 0; k < 3; ++k) {
        std::vector<std::string> r;
        std::istringstream tokens(linea_de(escritor, partida, k));
        for (std::string t; tokens >> t;) r.push_back(t);
        total.push_back(std::move(r));
    }
    return total;
}

// Two programs append games to one database at the same time through the learning log,
// each game's text (three records, about 10 KB) longer than a stdio buffer: every line
// is a whole record, and every game's three records stand together, in order, once.
TEST(ArchivoAprendizaje, DosProgramasAnadenALaVez) {
    constexpr int PARTIDAS = 1000;
    constexpr int ESCRITORES = 2;
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.archivo("aprendizaje.txt");
    int salida[2];
    ASSERT_EQ(::pipe(salida), 0);
    std::vector<pid_t> hijos;
    for (int escritor = 0; escritor < ESCRITORES; ++escritor) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ArchivoAprendizaje log(ruta);
            log.total = registros_de(escritor, 0);
            // Both start once the parent closes its end of the pipe.
            ::close(salida[1]);
            char c;
            while (::read(salida[0], &c, 1) > 0) {
            }
            int fallos = 0;
            for (int partida = 0; partida < PARTIDAS; ++partida) {
                for (auto& registro : log.total) registro[2] = std::to_string(partida);
                try {
                    log.generar_fichero();
                } catch (const ErrorES&) {
                    ++fallos;
                }
            }
            ::_exit(fallos == 0 ? 0 : 1);
        }
        hijos.push_back(pid);
    }
    ::close(salida[0]);
    ::close(salida[1]);
    for (const pid_t pid : hijos) {
        int estado = 0;
        ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << estado;
    }

    std::istringstream texto(test::leer_archivo(ruta));
    std::vector<int> siguiente(ESCRITORES, 0);  // per writer, the record it must append next
    int lineas = 0;
    int rotas = 0;
    int anterior = -1;  // writer of the previous line
    for (std::string linea; std::getline(texto, linea); ++lineas) {
        std::istringstream tokens(linea);
        std::string etapa;
        int escritor = -1;
        int partida = -1;
        tokens >> etapa >> escritor >> partida;
        const int k = static_cast<int>(std::find(std::begin(ETAPAS), std::end(ETAPAS), etapa) - std::begin(ETAPAS));
        if (escritor < 0 || escritor >= ESCRITORES || k > 2 || linea != linea_de(escritor, partida, k)) {
            ++rotas;
            continue;
        }
        const int orden = partida * 3 + k;
        EXPECT_EQ(orden, siguiente[escritor]) << "linea " << lineas + 1;
        // The second and third records of a game follow its first directly.
        if (k != 0) {
            EXPECT_EQ(anterior, escritor) << "linea " << lineas + 1;
        }
        anterior = escritor;
        siguiente[escritor] = orden + 1;
    }
    EXPECT_EQ(rotas, 0);
    EXPECT_EQ(lineas, ESCRITORES * PARTIDAS * 3);
    for (int escritor = 0; escritor < ESCRITORES; ++escritor) EXPECT_EQ(siguiente[escritor], PARTIDAS * 3);
}

// A game's records that do not all fit (the first record would, the second only in
// part): the append fails to its caller and the file holds the very bytes it held, a
// line feed added for a torn last line included; with room again the same game goes in.
TEST(ArchivoAprendizaje, EscrituraFallidaDejaElArchivoComoEstaba) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.archivo("aprendizaje.txt");
    ArchivoAprendizaje log(ruta);
    log.total = registros_de(0, 7);
    const std::string partida = linea_de(0, 7, 0) + '\n' + linea_de(0, 7, 1) + '\n' + linea_de(0, 7, 2) + '\n';
    const std::string registros = linea_de(1, 1, 0) + '\n' + linea_de(1, 1, 1) + '\n';
    for (const std::string& antes : {std::string(), registros, registros + "APERTURA 1"}) {
        test::escribir_archivo(ruta, antes);
        {
            test::LimiteDeTamano limite(antes.size() + partida.size() / 2);
            ASSERT_TRUE(limite.puesto());
            EXPECT_THROW(log.generar_fichero(), ErrorES) << antes.size();
        }
        EXPECT_EQ(test::leer_archivo(ruta), antes) << antes.size();
        log.generar_fichero();
        const std::string salto = antes.empty() || antes.back() == '\n' ? "" : "\n";
        EXPECT_EQ(test::leer_archivo(ruta), antes + salto + partida) << antes.size();
    }
}

// What is not a regular file is never appended to: a pipe without a reader does not
// hold the program, and a device does not swallow the records as if written.
TEST(ArchivoAprendizaje, SoloAnadeAArchivosRegulares) {
    CarpetaTemporal carpeta;
    ArchivoAprendizaje log("");
    log.total = {{"MEDIO", "5", "TABLAS"}};
    const std::string tuberia = carpeta.archivo("tuberia.txt");
    ASSERT_EQ(::mkfifo(tuberia.c_str(), 0600), 0);
    for (const std::string& ruta : {tuberia, std::string("/dev/null")}) {
        log.nombre_arch = ruta;
        EXPECT_THROW(log.generar_fichero(), ErrorES) << ruta;
    }
}

// Another program holds a lease on the database (a file server, a sync tool) and gives
// it up when asked: an append waits for that and goes in, and so does a read, neither
// reported as failed.
TEST(ArchivoAprendizaje, EsperaAQueOtroProgramaSuelteSuArriendo) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.archivo("aprendizaje.txt");
    ArchivoAprendizaje log(ruta);
    log.total = {{"MEDIO", "5", "TABLAS"}};
    test::escribir_archivo(ruta, "APERTURA 1 GANAN");
    {
        test::ArriendoAjeno arriendo(ruta, F_RDLCK);
        if (!arriendo.fallo().empty()) GTEST_SKIP() << arriendo.fallo();
        EXPECT_NO_THROW(log.generar_fichero());
        EXPECT_TRUE(arriendo.terminar()) << "the lease was given up on the append's break";
    }
    EXPECT_EQ(test::leer_archivo(ruta), "APERTURA 1 GANAN\nMEDIO 5 TABLAS \n");
    {
        test::ArriendoAjeno arriendo(ruta, F_WRLCK);
        ASSERT_EQ(arriendo.fallo(), "");
        test::CapturaConsola consola;
        EXPECT_EQ(log.leer_fichero(), (Filas{{"APERTURA", "1", "GANAN"}, {"MEDIO", "5", "TABLAS"}}));
        EXPECT_EQ(consola.texto(), "");
        EXPECT_TRUE(arriendo.terminar()) << "the lease was given up on the read's break";
    }
}

// A file system without advisory locks: the writer appends and the reader reads all the
// same, each saying so on the console; a lock that fails otherwise fails the append,
// leaving the file as it was, and the read, as a file that could not be opened.
TEST(ArchivoAprendizaje, SinBloqueosSeAnadeYSeLeeAvisando) {
    CarpetaTemporal carpeta;
    const std::string ruta = carpeta.archivo("aprendizaje.txt");
    ArchivoAprendizaje log(ruta);
    log.total = {{"MEDIO", "5", "TABLAS"}};
    const std::string antes = "APERTURA 1 GANAN \n";
    for (const int error : {ENOLCK, EOPNOTSUPP, ENOSYS, EIO}) {
        SCOPED_TRACE(error);
        test::escribir_archivo(ruta, antes);
        test::CapturaConsola consola;
        const test::SinBloqueos sin_bloqueos(error);
        if (error == EIO) {
            EXPECT_THROW(log.generar_fichero(), ErrorES);
            EXPECT_EQ(test::leer_archivo(ruta), antes);
            EXPECT_EQ(log.leer_fichero(), Filas{});
            EXPECT_EQ(consola.lineas(),
                      std::vector<std::string>{"No se pudo abrir el archivo " + ruta + ": error de entrada/salida del disco"});
            continue;
        }
        EXPECT_NO_THROW(log.generar_fichero());
        EXPECT_EQ(log.leer_fichero(), (Filas{{"APERTURA", "1", "GANAN"}, {"MEDIO", "5", "TABLAS"}}));
        EXPECT_EQ(consola.lineas(),
                  (std::vector<std::string>{
                      "El sistema de archivos no admite bloqueos: se anexa a " + ruta + " sin bloqueo",
                      "El sistema de archivos no admite bloqueos: se lee " + ruta + " sin bloqueo"}));
    }
}

// Without locks, another instance may append whole records between this append's look
// at the file and its failing write: the file is cut back only while it ends with this
// append's own bytes, so that the other's records stay; the failure is reported all
// the same.
TEST(ArchivoAprendizaje, SinBloqueosUnFalloNoBorraLoQueOtroAnadio) {
    struct Caso {
        const char* que;
        std::size_t parcial;  // bytes of this append's that reach the file
        bool otro;            // whether the other instance appends in between
        const char* queda;    // after the old line
    };
    const Caso casos[] = {
        {"nothing written, the other appends", 0, true, "FINAL 3 PIERDEN \n"},
        {"part written, nobody else", 5, false, ""},
        {"part written, the other appends", 5, true, "MEDIO\nFINAL 3 PIERDEN \n"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        CarpetaTemporal carpeta;
        const std::string ruta = carpeta.archivo("aprendizaje.txt");
        const std::string antes = "APERTURA 1 GANAN \n";
        test::escribir_archivo(ruta, antes);
        ArchivoAprendizaje log(ruta);
        log.total = {{"MEDIO", "5", "TABLAS"}};
        ArchivoAprendizaje otro(ruta);
        otro.total = {{"FINAL", "3", "PIERDEN"}};
        test::CapturaConsola consola;
        const test::SinBloqueos sin_bloqueos(ENOLCK);
        {
            const test::EscrituraAdelantada adelanto(ruta, c.parcial, [&] {
                if (c.otro) otro.generar_fichero();
            });
            EXPECT_THROW(log.generar_fichero(), ErrorES);
        }
        EXPECT_EQ(test::leer_archivo(ruta), antes + c.queda);
    }
}

}  // namespace
}  // namespace torremanta
