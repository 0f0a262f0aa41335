// The training batch without any window: its console lines, its games' records appended
// to the database game after game, and a database that cannot be written.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>

#include "base/archivo.h"
#include "game/entrenamiento.h"
#include "support/carpeta_temporal.h"
#include "support/entorno.h"
#include "support/limite_tamano.h"

namespace torremanta::test {
namespace {

RecursosEntrenamiento recursos(const Entorno& e) {
    return {e.aprendizaje, e.adaptacion, e.log_oponente, e.azar, reloj_de_una_iteracion()};
}

// Lines of the batch's own, without those of its games and searches.
std::vector<std::string> lineas_del_lote(const std::vector<std::string>& lineas) {
    std::vector<std::string> v;
    for (const std::string& l : lineas)
        if (l == "GENERACION DE LA BASE DE DATOS PARA EL APRENDIZAJE" || l == "GENERANDO NUEVA PARTIDA" ||
            l == "BASE DE DATOS GENERADA" || l.starts_with("TIPO "))
            v.push_back(l);
    return v;
}

// Console lines that say the records could not be appended to "aprendizaje.txt" for
// `causa` (which what the append left may follow).
long avisos_de_registros(const std::vector<std::string>& lineas, const std::string& causa) {
    const std::string aviso = "Error al escribir en el archivo de parametros aprendizaje.txt: " + causa;
    return std::count_if(lineas.begin(), lineas.end(), [&](const std::string& l) { return l.starts_with(aviso); });
}

TEST(PartidasLote, EachGameAppendsItsOwnLabelledRecordsAndPlaysTheSameOnEveryRun) {
    std::string primera_vez;
    for (int vez = 0; vez < 2; ++vez) {
        Entorno e;
        ASSERT_TRUE(generar_partidas_entrenamiento(4, 10, 2, recursos(e)));
        EXPECT_EQ(lineas_del_lote(e.consola->lineas()),
                  (std::vector<std::string>{
                      "GENERACION DE LA BASE DE DATOS PARA EL APRENDIZAJE", "GENERANDO NUEVA PARTIDA",
                      "TIPO PARTIDA: Generando partida para BD: Heuristica Aleatoria - Heuristica Fija",
                      "TIPO HEURISTICA: Inicial", "GENERANDO NUEVA PARTIDA",
                      "TIPO PARTIDA: Generando partida para BD: Heuristica Aleatoria - Heuristica Fija",
                      "TIPO HEURISTICA: Inicial", "BASE DE DATOS GENERADA"}));
        const auto filas = e.registros();
        // Two games, each opening with its own opening record; every record whole and
        // labelled with one result, the same within a game.
        ASSERT_EQ(std::count_if(filas.begin(), filas.end(), [](const auto& f) { return f[0] == "APERTURA"; }), 2);
        ASSERT_EQ(filas[0][0], "APERTURA");
        std::size_t inicio_segunda = 1;
        while (filas[inicio_segunda][0] != "APERTURA") ++inicio_segunda;
        for (std::size_t i = 0; i < filas.size(); ++i) {
            ASSERT_EQ(filas[i].size(), 840u) << i;
            EXPECT_EQ(filas[i].back(), filas[i < inicio_segunda ? 0 : inicio_segunda].back()) << i;
        }
        const std::string texto = e.carpeta.leer("aprendizaje.txt");
        if (vez == 0) primera_vez = texto;
        else EXPECT_EQ(texto, primera_vez) << "the seeded source and the clock make every run play the same games";
    }
}

TEST(PartidasLote, NoCountPlaysNoGame) {
    for (int n : {0, -3}) {
        Entorno e;
        EXPECT_TRUE(generar_partidas_entrenamiento(3, 10, n, recursos(e)));
        EXPECT_EQ(lineas_del_lote(e.consola->lineas()),
                  (std::vector<std::string>{"GENERACION DE LA BASE DE DATOS PARA EL APRENDIZAJE",
                                            "BASE DE DATOS GENERADA"}));
        EXPECT_FALSE(e.existe("aprendizaje.txt"));
        EXPECT_FALSE(e.existe("log.pgn"));
    }
}

// Each game says why its records were not written; the caller gets the file and cause.
TEST(PartidasLote, ADatabaseThatCannotBeWrittenFailsTheBatchButEveryGameIsPlayed) {
    Entorno e;
    std::filesystem::create_directory(e.carpeta.ruta() / "aprendizaje.txt");
    std::string motivo;
    EXPECT_FALSE(generar_partidas_entrenamiento(3, 10, 2, recursos(e), "aprendizaje.txt", &motivo));
    EXPECT_EQ(motivo, "aprendizaje.txt: no es un archivo regular");
    const auto lineas = e.consola->lineas();
    EXPECT_EQ(std::count(lineas.begin(), lineas.end(), "GENERANDO NUEVA PARTIDA"), 2);
    EXPECT_EQ(std::count(lineas.begin(), lineas.end(),
                         "Error al escribir en el archivo de parametros aprendizaje.txt: no es un archivo regular"),
              2);
    EXPECT_EQ(lineas.back(), "BASE DE DATOS GENERADA");
}

// The learning database after one game of the batch, which writes it and gives no reason
// for a failure; empty when it was not written.
std::string tras_una_partida(const Entorno& e) {
    std::string motivo = "anterior";
    EXPECT_TRUE(generar_partidas_entrenamiento(3, 10, 1, recursos(e), "aprendizaje.txt", &motivo));
    EXPECT_EQ(motivo, "");
    return leer_archivo(e.carpeta.archivo("aprendizaje.txt"));
}

// Records that do not fit (a file-size limit stands for a full disk): every game fails to
// append, and the database keeps the very bytes it had before the batch, none of any
// game's records half written.
TEST(PartidasLote, RecordsThatDoNotFitLeaveTheDatabaseAsItWas) {
    Entorno e;
    const std::string ruta = e.carpeta.archivo("aprendizaje.txt");
    const std::string antes = tras_una_partida(e);
    ASSERT_FALSE(antes.empty());
    {
        // Room for about half a record more; the game log stays far below it.
        LimiteDeTamano limite(antes.size() + 2000);
        ASSERT_TRUE(limite.puesto());
        EXPECT_FALSE(generar_partidas_entrenamiento(3, 10, 2, recursos(e)));
    }
    EXPECT_EQ(avisos_de_registros(e.consola->lineas(), "el archivo es demasiado grande"), 2);
    EXPECT_EQ(leer_archivo(ruta), antes);
}

// Past a file-size limit (ulimit -f) the program lives because of its own start-up: a
// process prepared as the program prepares itself, and nothing else keeping SIGXFSZ
// from ending it, plays a batch whose records do not fit, ends normally, says that the
// records were not written, and leaves the database's bytes as they were.
TEST(PartidasLote, PastTheFileSizeLimitTheProgramLivesAndSaysSo) {
    Entorno e;
    const std::string ruta = e.carpeta.archivo("aprendizaje.txt");
    const std::string antes = tras_una_partida(e);
    ASSERT_FALSE(antes.empty());
    // The child's exit status: 0 when the batch failed and said so once, 1 when not, 2
    // when the limit could not be set.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Whatever started the tests may ignore the signal already, and a child inherits
        // that: the set-up under test starts from the default, as a program started from
        // a shell does.
        std::signal(SIGXFSZ, SIG_DFL);
        preparar_proceso();
        rlimit limite{};
        if (::getrlimit(RLIMIT_FSIZE, &limite) != 0) ::_exit(2);
        // Room for about half a record more; the game log stays far below it.
        limite.rlim_cur = antes.size() + 2000;
        if (::setrlimit(RLIMIT_FSIZE, &limite) != 0) ::_exit(2);
        const bool hecho = generar_partidas_entrenamiento(3, 10, 1, recursos(e));
        const auto avisos = avisos_de_registros(e.consola->lineas(), "el archivo es demasiado grande");
        ::_exit(!hecho && avisos == 1 ? 0 : 1);
    }
    int estado = 0;
    ASSERT_EQ(::waitpid(pid, &estado, 0), pid);
    ASSERT_FALSE(WIFSIGNALED(estado)) << "killed by " << ::strsignal(WTERMSIG(estado));
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 0);
    EXPECT_EQ(leer_archivo(ruta), antes);
}

}  // namespace
}  // namespace torremanta::test
