#include "base/reemplazo.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/error_es.h"
#include "nombre_maximo.h"
#include "simulaciones.h"
#include "sincronizacion.h"
#include "support/carpeta_temporal.h"
#include "support/limite_tamano.h"
#include "support/sin_privilegios.h"

namespace torremanta {
namespace {

namespace fs = std::filesystem;

// The text reaches the disk before the rename, and the rename before the call returns:
// the temporary beside the target is synced while the target still holds its old bytes,
// then the folder, once the target holds the new ones. Nothing else is synced.
TEST(Reemplazar, SyncsTheTextBeforeTheRenameAndTheFolderAfterIt) {
    test::CarpetaTemporal dir;
    const std::string ruta = dir.archivo("pos.txt");
    dir.escribir("pos.txt", "viejo");
    test::RegistroSincronizaciones registro(ruta);
    reemplazar_archivo(ruta, "nuevo");
    const auto& llamadas = registro.llamadas();
    ASSERT_EQ(llamadas.size(), 2u);
    const fs::path temporal(llamadas[0].ruta);
    EXPECT_EQ(temporal.parent_path(), fs::canonical(dir.ruta()));
    EXPECT_TRUE(temporal.filename().string().starts_with(".pos.txt.")) << temporal;
    EXPECT_EQ(llamadas[0].contenido, "viejo");
    EXPECT_EQ(fs::path(llamadas[1].ruta), fs::canonical(dir.ruta()));
    EXPECT_EQ(llamadas[1].contenido, "nuevo");
    EXPECT_EQ(dir.contenido(), std::vector<std::string>{"pos.txt"});
}

// Every way a replacement fails is said as a failure naming the user's file (never the
// temporary, which is gone) and its cause. Until the new text is in place the old bytes
// stay, under every name, and the failure says so: a write in place that fails part-way
// puts them back, and gives back the space reserved for the new text. Only when that
// fails too may the file be torn; once the new text is in place, the failure says that.
TEST(Reemplazar, FailuresNameTheUsersFile) {
    struct Caso {
        const char* que;
        const char* objetivo;          // the path saved, within the folder
        bool enlace;                   // a second name, so that the file is written in place
        int sincronizacion_que_falla;  // 0: none
        std::optional<rlim_t> limite;  // a file-size limit, as a full disk
        std::size_t escritura_falla;   // bytes written before a write fails with EIO
        bool siempre;                  // and every write after it, putting back the old text too
        const char* antes;             // the text before the path
        const char* despues;           // and after it
        std::string queda;
    };
    // Longer than the old text by many blocks: a reservation left behind would show.
    const std::string NUEVO = "nuevo texto" + std::string(1 << 16, '.');
    constexpr std::size_t NUNCA = test::RegistroEscrituras::NUNCA;
    const Caso casos[] = {
        {"the disk fills", "pos.txt", false, 0, 8, NUNCA, false, "Error al escribir en el archivo ",
         ": el archivo es demasiado grande; el archivo sigue como estaba", "viejo"},
        {"the text cannot be synced", "pos.txt", false, 1, std::nullopt, NUNCA, false,
         "Error al escribir en el archivo ", ": error de entrada/salida del disco; el archivo sigue como estaba",
         "viejo"},
        {"the folder cannot be synced", "pos.txt", false, 2, std::nullopt, NUNCA, false, "El archivo ",
         ": ya tiene el contenido nuevo, pero no se pudo asegurar en el disco (error de entrada/salida del disco)",
         NUEVO},
        {"a write fails part-way", "pos.txt", false, 0, std::nullopt, 3, false, "Error al escribir en el archivo ",
         ": error de entrada/salida del disco; el archivo sigue como estaba", "viejo"},
        {"the folder is missing", "falta/pos.txt", false, 0, std::nullopt, NUNCA, false,
         "No se pudo crear el archivo ", ": la carpeta no existe", "viejo"},
        {"the disk fills, in place", "pos.txt", true, 0, 8, NUNCA, false, "Error al escribir en el archivo ",
         ": el archivo es demasiado grande; el archivo sigue como estaba", "viejo"},
        {"the text cannot be synced, in place", "pos.txt", true, 1, std::nullopt, NUNCA, false, "El archivo ",
         ": ya tiene el contenido nuevo, pero no se pudo asegurar en el disco (error de entrada/salida del disco)",
         NUEVO},
        {"a write fails part-way, in place", "pos.txt", true, 0, std::nullopt, 3, false,
         "Error al escribir en el archivo ", ": error de entrada/salida del disco; el archivo sigue como estaba",
         "viejo"},
        {"a write fails part-way in place, and so does putting the old text back", "pos.txt", true, 0, std::nullopt,
         3, true, "Error al escribir en el archivo ",
         ": error de entrada/salida del disco; el archivo pudo quedar a medio escribir", "nuejo"},
    };
        for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        test::CarpetaTemporal dir;
        const std::string ruta = dir.archivo(c.objetivo);
        dir.escribir("pos.txt", "viejo");
        std::vector<std::string> nombres{"pos.txt"};
        if (c.enlace) {
            fs::create_hard_link(dir.archivo("pos.txt"), dir.archivo("otro.txt"));
            nombres.insert(nombres.begin(), "otro.txt");
        }
        const auto bloques = [&] {
            struct stat st {};
            EXPECT_EQ(::stat(dir.archivo("pos.txt").c_str(), &st), 0);
            return st.st_blocks;
        };
        const auto bloques_antes = bloques();
        test::RegistroSincronizaciones registro(ruta, c.sincronizacion_que_falla);
        test::RegistroEscrituras escrituras(dir.ruta(), c.escritura_falla, !c.siempre);
        std::optional<test::LimiteDeTamano> limite;
        if (c.limite) {
            ASSERT_TRUE(limite.emplace(*c.limite).puesto());
        }
        try {
            reemplazar_archivo(ruta, NUEVO);
            ADD_FAILURE() << "no failure";
        } catch (const ErrorES& e) {
            EXPECT_EQ(e.what(), c.antes + ruta + c.despues);
        }
        limite.reset();
        for (const std::string& nombre : nombres) EXPECT_EQ(dir.leer(nombre), c.queda) << nombre;
        // The space reserved for the new text is given back with it.
        if (c.queda == "viejo") {
            EXPECT_EQ(bloques(), bloques_antes);
        }
        EXPECT_EQ(dir.contenido(), nombres);
    }
}

// A name as long as the file system takes (255 bytes) is replaced all the same: the
// temporary's name is cut to fit, never inside a character, also where the folder
// reports a limit in bytes of six per character (1530, as FAT volumes do).
TEST(Reemplazar, LongNamesKeepTheTemporaryWithinTheLimit) {
    std::string enes;
    for (int i = 0; i < 125; ++i) enes += "ñ";
    const std::string nombres[] = {std::string(237, 'p') + ".txt", std::string(246, 'p') + ".txt",
                                   std::string(251, 'p') + ".txt", enes + ".txt"};
    struct Caso {
        std::string nombre;
        long limite;  // the folder's reported limit; 0: the file system's own
    };
    std::vector<Caso> casos;
    for (const long limite : {0L, 1530L})
        for (const std::string& nombre : nombres) casos.push_back({nombre, limite});
    for (const auto& [nombre, limite] : casos) {
        SCOPED_TRACE(::testing::Message() << nombre.size() << " bytes, reported limit " << limite);
        std::optional<test::NombreMaximo> simulado;
        if (limite > 0) simulado.emplace(limite);
        test::CarpetaTemporal dir;
        const std::string ruta = dir.archivo(nombre);
        test::RegistroSincronizaciones registro(ruta);
        ASSERT_NO_THROW(reemplazar_archivo(ruta, "nuevo"));
        EXPECT_EQ(dir.leer(nombre), "nuevo");
        EXPECT_EQ(dir.contenido(), std::vector<std::string>{nombre});
        ASSERT_FALSE(registro.llamadas().empty());
        const std::string temporal = fs::path(registro.llamadas()[0].ruta).filename().string();
        EXPECT_LE(temporal.size(), 255u);
        // "." and as much of the name as fits, then ".<number>.tmp".
        const std::string parte = temporal.substr(0, temporal.rfind('.', temporal.size() - 5));
        EXPECT_EQ(("." + nombre).substr(0, parte.size()), parte);
        if (nombre == enes + ".txt") {
            EXPECT_EQ((parte.size() - 1) % 2, 0u) << "a character cut in two";
        }
    }
}

// What makes a file what it is, beyond its bytes.
struct Identidad {
    uid_t dueno;
    gid_t grupo;
    mode_t bits;
    std::string lista;  // its access list, as stored; empty: none
    ino_t inodo;
};

Identidad identidad_de(const fs::path& ruta) {
    struct stat st {};
    EXPECT_EQ(::stat(ruta.c_str(), &st), 0) << ruta;
    std::string lista(256, '\0');
    const ssize_t n = ::getxattr(ruta.c_str(), "system.posix_acl_access", lista.data(), lista.size());
    lista.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return {st.st_uid, st.st_gid, st.st_mode & 07777, lista, st.st_ino};
}

// An access list granting the user `usuario` reading and writing: owner rw, that user
// rw, group r, mask rw, others nothing, in the kernel's stored form (little-endian).
std::string lista_con_usuario(std::uint32_t usuario) {
    std::string bytes;
    const auto poner = [&](std::uint32_t valor, int largo) {
        for (int i = 0; i < largo; ++i) bytes += static_cast<char>((valor >> (8 * i)) & 0xFF);
    };
    constexpr std::uint32_t NINGUNO = 0xFFFFFFFF;
    poner(2, 4);  // version
    const std::uint32_t entradas[][3] = {
        {0x01, 6, NINGUNO}, {0x02, 6, usuario}, {0x04, 4, NINGUNO}, {0x10, 6, NINGUNO}, {0x20, 0, NINGUNO}};
    for (const auto& [etiqueta, permiso, id] : entradas) {
        poner(etiqueta, 2);
        poner(permiso, 2);
        poner(id, 4);
    }
    return bytes;
}

// A save keeps the file what it was: its owner, group, bits (set-ID bits included),
// access list and every name. A file that a fresh one in its folder can stand in for is
// replaced through a temporary (a new inode), which nobody but its owner can open while
// the text is written unless the file's own access list lets them; any other file is
// written in place, so that it stays the same file: one with a second name, one of a
// group the saver belongs to but does not own, one of a group the saver is not in, one in
// a folder the saver may not write, one that cannot be renamed over. Past a size limit
// the in-place write leaves the old text. A file system that refuses every call on access
// lists still takes the temporary.
TEST(Reemplazar, KeepsTheFileWhatItWas) {
    const bool soy_root = ::geteuid() == 0;
    constexpr uid_t NADIE = 65534;
    constexpr uid_t OTRO = 4242;
    constexpr gid_t GRUPO = 4243;
    // Who saves. `usuario` is the test's own user, or nobody when the tests run as root,
    // who may write any file and keeps the set-ID bits that a write by others clears.
    enum class Guarda { usuario, root, miembro, ajeno };
    // Who owns the file: the saver, or root's choice (needs root).
    enum class Dueno { guarda, nadie, otro, nadie_grupo_otro };
    struct Caso {
        const char* que;
        Guarda guarda;
        Dueno dueno;
        mode_t bits;
        const char* viejo;
        bool lista;          // an access list granting OTRO rw
        bool lista_carpeta;  // a default access list on the folder granting OTRO rw
        bool enlace;         // a second name, otro.txt, beside it
        bool carpeta_ajena;  // the file stands in a folder that the saver may not write
        std::optional<rlim_t> limite;
        int atributos;       // the access-list calls fail with this (0: they work)
        int renombrar;       // rename fails with this (0: it works)
        bool en_su_sitio;    // the same inode afterwards
        const char* queda;
    };
    const Caso casos[] = {
        {"a plain file", Guarda::usuario, Dueno::guarda, 0644, "viejo", false, false, false, false, std::nullopt, 0,
         0, false, "nuevo texto"},
        {"a file with a second name", Guarda::usuario, Dueno::guarda, 0644, "viejo", false, false, true, false,
         std::nullopt, 0, 0, true, "nuevo texto"},
        {"a shorter text in place", Guarda::usuario, Dueno::guarda, 0644, "un texto viejo y largo", false, false,
         true, false, std::nullopt, 0, 0, true, "nuevo texto"},
        {"a size limit in place", Guarda::usuario, Dueno::guarda, 0644, "viejo", false, false, true, false, 8, 0, 0,
         true, "viejo"},
        {"set-user-ID through a temporary", Guarda::usuario, Dueno::guarda, 04755, "viejo", false, false, false,
         false, std::nullopt, 0, 0, false, "nuevo texto"},
        {"set-group-ID through a temporary", Guarda::usuario, Dueno::guarda, 02775, "viejo", false, false, false,
         false, std::nullopt, 0, 0, false, "nuevo texto"},
        {"both set-ID bits in place", Guarda::usuario, Dueno::guarda, 06755, "viejo", false, false, true, false,
         std::nullopt, 0, 0, true, "nuevo texto"},
        {"a folder with a default access list", Guarda::usuario, Dueno::guarda, 0644, "viejo", false, true, false,
         false, std::nullopt, 0, 0, false, "nuevo texto"},
        {"access-list calls not permitted", Guarda::usuario, Dueno::guarda, 0644, "viejo", false, false, false, false,
         std::nullopt, EPERM, 0, false, "nuevo texto"},
        {"access-list calls not supported", Guarda::usuario, Dueno::guarda, 0644, "viejo", false, false, false, false,
         std::nullopt, ENOTSUP, 0, false, "nuevo texto"},
        {"a rename refused: something is mounted on the name", Guarda::usuario, Dueno::guarda, 0644, "viejo", false,
         false, false, false, std::nullopt, 0, EBUSY, true, "nuevo texto"},
        {"a writable file in a read-only folder", Guarda::usuario, Dueno::guarda, 0644, "viejo", false, false, false,
         true, std::nullopt, 0, 0, true, "nuevo texto"},
        {"root's save of nobody's file with an access list", Guarda::root, Dueno::nadie, 0640, "viejo", true, false,
         false, false, std::nullopt, 0, 0, false, "nuevo texto"},
        {"a group member's save", Guarda::miembro, Dueno::otro, 0664, "viejo", false, false, false, false,
         std::nullopt, 0, 0, true, "nuevo texto"},
        {"a file whose group the saver is not in", Guarda::ajeno, Dueno::nadie_grupo_otro, 0664, "viejo", false,
         false, false, false, std::nullopt, 0, 0, true, "nuevo texto"},
    };
    const std::string lista = lista_con_usuario(OTRO);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        if (!soy_root && (c.guarda != Guarda::usuario || c.dueno != Dueno::guarda)) {
            ::testing::Test::RecordProperty("skipped", c.que);
            continue;  // needs root, to give files to other users
        }
        const bool como_nadie = soy_root && c.guarda != Guarda::root;
        test::CarpetaTemporal dir;
        if (como_nadie) {
            fs::permissions(dir.ruta(), fs::perms::all);
            SALTAR_SI_NADIE_ALCANZA(dir.ruta());
        }
        const uid_t yo = como_nadie ? NADIE : ::geteuid();
        const gid_t mi_grupo = como_nadie ? NADIE : ::getegid();
        fs::path carpeta = dir.ruta();
        if (c.carpeta_ajena) carpeta /= "ajena";
        if (c.carpeta_ajena) fs::create_directory(carpeta);
        const fs::path ruta = carpeta / "pos.txt";
        const fs::path otro = carpeta / "otro.txt";
        test::escribir_archivo(ruta, c.viejo);
        const std::pair<uid_t, gid_t> duenos[] = {{yo, mi_grupo}, {NADIE, NADIE}, {OTRO, GRUPO}, {NADIE, GRUPO}};
        const auto [uid, gid] = duenos[static_cast<int>(c.dueno)];
        if (soy_root) {
            ASSERT_EQ(::chown(ruta.c_str(), uid, gid), 0);
        }
        ASSERT_EQ(::chmod(ruta.c_str(), c.bits), 0);
        if (c.lista) {
            ASSERT_EQ(::setxattr(ruta.c_str(), "system.posix_acl_access", lista.data(), lista.size(), 0), 0)
                << "no access lists here: " << std::strerror(errno);
        }
        if (c.lista_carpeta && ::setxattr(carpeta.c_str(), "system.posix_acl_default", lista.data(), lista.size(), 0) != 0)
            GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
        if (c.carpeta_ajena) {
            // The folder stays the test's (root's when it runs as root): the saver, nobody
            // or the test's own user, may read and search it but not write it.
            fs::permissions(carpeta, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                         fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        }
        if (c.enlace) fs::create_hard_link(ruta, otro);
        const Identidad antes = identidad_de(ruta);

        // Runs in the saver's process: 0 saved, 1 failed, 2 the temporary was open to more
        // users than the file while its text was written.
        const auto guardar = [&] {
            test::RegistroEscrituras escrituras(carpeta);
            std::optional<test::AtributosRechazados> atributos;
            if (c.atributos != 0) atributos.emplace(c.atributos);
            std::optional<test::RenombrarFalla> renombrar;
            if (c.renombrar != 0) renombrar.emplace(c.renombrar);
            try {
                reemplazar_archivo(ruta.string(), "nuevo texto");
            } catch (const ErrorES&) {
                return 1;
            }
            for (const test::Escritura& e : escrituras.escrituras()) {
                if (e.nombre == "pos.txt") continue;
                // Its owner only, or those the file's own list names.
                if (e.lista.empty() ? (e.bits & 077) != 0 : e.lista != antes.lista) return 2;
            }
            return 0;
        };
        std::optional<test::LimiteDeTamano> limite;
        if (c.limite) {
            ASSERT_TRUE(limite.emplace(*c.limite).puesto());
        }
        const std::vector<gid_t> grupos = c.guarda == Guarda::miembro ? std::vector<gid_t>{GRUPO} : std::vector<gid_t>{};
        const int estado = como_nadie ? test::como_usuario_sin_privilegios(guardar, grupos) : guardar();
        limite.reset();
        EXPECT_EQ(estado, c.limite ? 1 : 0);

        EXPECT_EQ(test::leer_archivo(ruta), c.queda);
        const Identidad despues = identidad_de(ruta);
        EXPECT_EQ(despues.dueno, antes.dueno);
        EXPECT_EQ(despues.grupo, antes.grupo);
        EXPECT_EQ(despues.bits, antes.bits) << std::oct << despues.bits << " for " << antes.bits;
        EXPECT_EQ(despues.lista, antes.lista);
        EXPECT_EQ(despues.inodo == antes.inodo, c.en_su_sitio);
        std::vector<std::string> nombres{"pos.txt"};
        if (c.enlace) {
            EXPECT_EQ(test::leer_archivo(otro), c.queda);
            EXPECT_EQ(identidad_de(otro).inodo, despues.inodo);
            nombres.insert(nombres.begin(), "otro.txt");
        }
        std::vector<std::string> hay;
        for (const auto& e : fs::directory_iterator(carpeta)) hay.push_back(e.path().filename().string());
        std::sort(hay.begin(), hay.end());
        if (c.carpeta_ajena) {
            EXPECT_EQ(dir.contenido(), std::vector<std::string>{"ajena"});
        }
        EXPECT_EQ(hay, nombres) << "a temporary left behind";
    }
}

}  // namespace
}  // namespace torremanta
