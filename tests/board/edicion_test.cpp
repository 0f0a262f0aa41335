#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board/edicion.h"
#include "base/error_es.h"
#include "support/arriendo.h"
#include "support/carpeta_temporal.h"
#include "support/fen.h"
#include "support/limite_tamano.h"
#include "support/sin_privilegios.h"

namespace torremanta {
namespace {

const std::vector<std::string> LINEAS_INICIALES = {
    "BR  BN  BB  BQ  BK  BB  BN  BR  ",
    "BP  BP  BP  BP  BP  BP  BP  BP  ",
    "--  --  --  --  --  --  --  --  ",
    "--  --  --  --  --  --  --  --  ",
    "--  --  --  --  --  --  --  --  ",
    "--  --  --  --  --  --  --  --  ",
    "WP  WP  WP  WP  WP  WP  WP  WP  ",
    "WR  WN  WB  WQ  WK  WB  WN  WR  ",
};

// The start position's lines joined by `fin`, each cut to `largo` characters.
std::string inicial(const std::string& fin, std::size_t largo = 32, const std::string& cola = "") {
    std::string t;
    for (std::size_t i = 0; i < LINEAS_INICIALES.size(); ++i) {
        if (i > 0) t += fin;
        t += LINEAS_INICIALES[i].substr(0, largo);
    }
    return t + cola;
}

TEST(Edicion, SavesTheStartPositionAs263Bytes) {
    test::CarpetaTemporal dir;
    const std::string ruta = dir.archivo("inicial.txt");
    test::escribir_archivo(ruta, std::string(1000, 'x'));  // a longer old file is replaced whole
    Edicion(ruta).salvar_posicion(Position().tab);
    const std::string texto = test::leer_archivo(ruta);
    EXPECT_EQ(texto.size(), 263u);
    EXPECT_EQ(texto, inicial("\n"));
    EXPECT_EQ(Edicion(ruta).cargar_posicion(), Position::INICIAL);
    EXPECT_EQ(dir.contenido(), std::vector<std::string>{"inicial.txt"});
}

TEST(Edicion, RoundTripKeepsEveryCodeAndOddBoards) {
    const char* fens[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR",
        "PPPPPPPP/pppppppp/KKkkQQqq/RRrrBBbb/NNnnPPpp/8/8/pppppppp",  // end-rank pawns, four kings
        "8/8/8/8/8/8/8/8",
    };
    for (const char* fen : fens) {
        SCOPED_TRACE(fen);
        test::CarpetaTemporal dir;
        const Edicion e(dir.archivo("p.txt"));
        const Position p = test::posicion_fen(fen);
        e.salvar_posicion(p.tab);
        EXPECT_EQ(e.cargar_posicion(), p.tab);
    }
}

struct Lectura {
    const char* nombre;
    std::string texto;
    std::optional<Position::Cells> esperado;  // none: a load failure
};

Position::Cells con(Position::Cells c, int celda, int codigo) {
    c[celda] = codigo;
    return c;
}

// Every line of `texto` followed by 100,000 more characters before its line end.
std::string larga(const std::string& texto) {
    std::string t;
    for (const char c : texto) {
        if (c == '\n') t += std::string(100000, 'z');
        t += c;
    }
    return t;
}

TEST(Edicion, ReadsEveryLineEndAndOnlyTheCellPairs) {
    const auto I = Position::INICIAL;
    const std::vector<Lectura> casos = {
        {"LF", inicial("\n"), I},
        {"CRLF", inicial("\r\n"), I},
        {"CR", inicial("\r"), I},
        {"byte-order mark", "\xEF\xBB\xBF" + inicial("\r\n"), I},
        {"CRLF with a final CRLF", inicial("\r\n", 32, "\r\n"), I},
        {"lines of exactly 30 characters", inicial("\n", 30), I},
        {"further lines ignored", inicial("\n", 32, "\nanything\n\nmore"), I},
        {"long lines", inicial("\n", 32, std::string(5000, 'z')), I},
        {"lines longer than a read", larga(inicial("\n")), I},
        {"lower case is empty", "bR  " + inicial("\n").substr(4), con(I, 0, VACIO)},
        {"unknown pair is empty", "XK  " + inicial("\n").substr(4), con(I, 0, VACIO)},
        {"only the first two characters count", "WKxy" + inicial("\n").substr(4), con(I, 0, 13)},
        {"seven lines", inicial("\n").substr(0, 7 * 33), std::nullopt},
        {"empty file", "", std::nullopt},
        {"a line of 29 characters", inicial("\n").substr(0, 33 * 3 + 29) + "\n" + inicial("\n").substr(33 * 4),
         std::nullopt},
        {"last line 29 characters", inicial("\n").substr(0, 263 - 3), std::nullopt},
        {"a blank line inside", inicial("\n").substr(0, 33) + "\n" + inicial("\n").substr(33), std::nullopt},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        test::CarpetaTemporal dir;
        const std::string ruta = dir.archivo("p.txt");
        test::escribir_archivo(ruta, c.texto);
        if (c.esperado) {
            EXPECT_EQ(Edicion(ruta).cargar_posicion(), *c.esperado);
        } else {
            EXPECT_THROW(Edicion(ruta).cargar_posicion(), ErrorES);
        }
    }
}

TEST(Edicion, TextReadsLikeTheFile) {
    EXPECT_EQ(Edicion::leer_texto("\xEF\xBB\xBF" + inicial("\r")), Position::INICIAL);
    EXPECT_EQ(Edicion::leer_texto(Edicion::texto_posicion(Position::INICIAL)), Position::INICIAL);
    EXPECT_THROW(Edicion::leer_texto(inicial("\n").substr(0, 7 * 33)), ErrorES);
    EXPECT_THROW(Edicion::leer_texto(""), ErrorES);
}

// Each failure says why, after the file's name. A pipe without a writer among them is
// refused at once, never waited on.
TEST(Edicion, LoadFailsOnPathsThatAreNoFile) {
    test::CarpetaTemporal dir;
    ASSERT_EQ(::mkfifo(dir.archivo("pipe.txt").c_str(), 0600), 0);
    std::filesystem::create_symlink("/dev/zero", dir.archivo("zero.txt"));
    const std::pair<std::string, const char*> casos[] = {
        {dir.ruta().string(), "no es un archivo regular"},
        {dir.archivo("missing.txt"), "el archivo no existe"},
        {dir.archivo("no_folder/missing.txt"), "la carpeta no existe"},
        {dir.archivo("pipe.txt"), "no es un archivo regular"},
        {dir.archivo("zero.txt"), "no es un archivo regular"},
    };
    for (const auto& [ruta, causa] : casos) {
        SCOPED_TRACE(ruta);
        try {
            Edicion(ruta).cargar_posicion();
            ADD_FAILURE() << "loaded";
        } catch (const ErrorES& e) {
            EXPECT_EQ(e.what(), "No se pudo abrir el archivo " + ruta + ": " + causa);
        }
    }
}

// Another program's lease on the file (a file server, a sync tool) is waited for until
// that program gives it up; then the board loads.
TEST(Edicion, LoadWaitsForAnotherProgramsLease) {
    test::CarpetaTemporal dir;
    const std::string ruta = dir.archivo("p.txt");
    test::escribir_archivo(ruta, inicial("\n"));
    test::ArriendoAjeno arriendo(ruta, F_WRLCK);
    if (!arriendo.fallo().empty()) GTEST_SKIP() << arriendo.fallo();
    EXPECT_EQ(Edicion(ruta).cargar_posicion(), Position::INICIAL);
    EXPECT_TRUE(arriendo.terminar()) << "the lease was given up on the load's break";
}

TEST(Edicion, FailedSaveKeepsTheOldFile) {
    test::CarpetaTemporal dir;
    const std::string ruta = dir.archivo("viejo.txt");
    test::escribir_archivo(ruta, "old content");
    const Edicion e(ruta);
    for (int malo : {6, 7, 14, 15, -2, 100}) {
        SCOPED_TRACE(malo);
        Position::Cells cells = Position::INICIAL;
        cells[63] = malo;
        EXPECT_THROW(e.salvar_posicion(cells), ErrorES);
    }
    EXPECT_EQ(test::leer_archivo(ruta), "old content");

    // A target that is a folder: the finished text cannot replace it.
    std::filesystem::create_directory(dir.archivo("carpeta"));
    EXPECT_THROW(Edicion(dir.archivo("carpeta")).salvar_posicion(Position::INICIAL), ErrorES);
    EXPECT_TRUE(std::filesystem::is_directory(dir.archivo("carpeta")));
    EXPECT_THROW(Edicion(dir.archivo("no-such-folder/p.txt")).salvar_posicion(Position::INICIAL), ErrorES);

    // A write that fails halfway, as on a full disk.
    {
        test::LimiteDeTamano limite(100);
        ASSERT_TRUE(limite.puesto());
        EXPECT_THROW(e.salvar_posicion(Position::INICIAL), ErrorES);
    }
    EXPECT_EQ(test::leer_archivo(ruta), "old content");

    // No temporary file is left behind.
    EXPECT_EQ(dir.contenido(), (std::vector<std::string>{"carpeta", "viejo.txt"}));
}

// A name that is no regular file is refused before anything is written, and a pipe is
// never opened (the save would wait for a reader). A link to a regular file stays a link
// and the file it names is saved, keeping its permission bits.
TEST(Edicion, SaveRefusesNamesThatAreNoFileAndFollowsLinks) {
    namespace fs = std::filesystem;
    test::CarpetaTemporal dir;
    ASSERT_EQ(::mkfifo(dir.archivo("tuberia").c_str(), 0600), 0);
    fs::create_symlink("/dev/null", dir.ruta() / "dispositivo");
    fs::create_symlink(dir.ruta() / "tuberia", dir.ruta() / "a_tuberia");
    fs::create_symlink("no_existe.txt", dir.ruta() / "rota");
    const auto antes = dir.contenido();
    for (const char* nombre : {"tuberia", "dispositivo", "a_tuberia", "rota"}) {
        SCOPED_TRACE(nombre);
        EXPECT_THROW(Edicion(dir.archivo(nombre)).salvar_posicion(Position::INICIAL), ErrorES);
    }
    EXPECT_EQ(dir.contenido(), antes);
    EXPECT_TRUE(fs::is_fifo(dir.ruta() / "tuberia"));
    EXPECT_EQ(fs::read_symlink(dir.ruta() / "rota"), "no_existe.txt");

    fs::create_directory(dir.ruta() / "sub");
    dir.escribir("sub/real.txt", "old content");
    fs::permissions(dir.ruta() / "sub/real.txt", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink("sub/real.txt", dir.ruta() / "enlace.txt");
    Edicion(dir.archivo("enlace.txt")).salvar_posicion(Position::INICIAL);
    EXPECT_TRUE(fs::is_symlink(dir.ruta() / "enlace.txt"));
    EXPECT_EQ(dir.leer("sub/real.txt"), inicial("\n"));
    EXPECT_EQ(fs::status(dir.ruta() / "sub/real.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    // The temporary stood beside the file named, and is gone.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.ruta() / "sub"), fs::directory_iterator()), 1);
}

// A file that its owner keeps from being written is not replaced, though its folder
// would take the rename, nor the file behind a link, nor a file in a folder the user may
// not search: the save fails before anything is written, and says why; nor is a file
// loaded that the user may not read. A folder that may be written but not read still
// takes a save.
TEST(Edicion, SaveRefusesAFileTheUserMayNotWrite) {
    namespace fs = std::filesystem;
    test::CarpetaTemporal dir;
    fs::permissions(dir.ruta(), fs::perms::all);
    SALTAR_SI_NADIE_ALCANZA(dir.ruta());
    dir.escribir("solo_lectura.txt", "old content");
    fs::permissions(dir.ruta() / "solo_lectura.txt", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_symlink("solo_lectura.txt", dir.ruta() / "enlace.txt");
    fs::create_directory(dir.ruta() / "cerrada");
    dir.escribir("cerrada/pos.txt", "old content");
    fs::permissions(dir.ruta() / "cerrada", fs::perms::owner_read | fs::perms::owner_write);  // no search
    dir.escribir("ilegible.txt", Edicion::texto_posicion(Position::INICIAL));
    fs::permissions(dir.ruta() / "ilegible.txt", fs::perms::owner_write);
    const auto antes = dir.contenido();
    const std::string ciega = dir.archivo("ciega/pos.txt");
    const int estado = test::como_usuario_sin_privilegios([&] {
        for (const char* nombre : {"solo_lectura.txt", "enlace.txt", "cerrada/pos.txt"}) {
            try {
                Edicion(dir.archivo(nombre)).salvar_posicion(Position::INICIAL);
                return 1;
            } catch (const ErrorES& e) {
                if (e.what() != "No se puede escribir en el archivo " + dir.archivo(nombre) + ": sin permiso") return 2;
            }
        }
        // Nor is a file loaded that the user may not read.
        try {
            Edicion(dir.archivo("ilegible.txt")).cargar_posicion();
            return 4;
        } catch (const ErrorES& e) {
            if (e.what() != "No se pudo abrir el archivo " + dir.archivo("ilegible.txt") + ": sin permiso") return 5;
        }
        // Write and search permission only: the folder cannot be opened to be synced.
        fs::create_directory(dir.ruta() / "ciega");
        fs::permissions(dir.ruta() / "ciega", fs::perms::owner_write | fs::perms::owner_exec);
        try {
            Edicion(ciega).salvar_posicion(Position::INICIAL);
        } catch (const ErrorES&) {
            return 3;
        }
        return 0;
    });
    EXPECT_EQ(estado, 0);
    EXPECT_EQ(dir.leer("solo_lectura.txt"), "old content");
    fs::permissions(dir.ruta() / "cerrada", fs::perms::owner_all);
    EXPECT_EQ(dir.leer("cerrada/pos.txt"), "old content");
    EXPECT_EQ(test::leer_archivo(ciega), inicial("\n"));
    fs::permissions(dir.ruta() / "ciega", fs::perms::owner_all);  // listed, as the user, to be removed
    fs::remove_all(dir.ruta() / "ciega");
    EXPECT_EQ(dir.contenido(), antes);
}

}  // namespace
}  // namespace torremanta
