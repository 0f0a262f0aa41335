#include "base/archivo.h"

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
// temporary, which is gone). Until the new text is in place the old bytes stay, under
// every name; once it is, the failure says so.
TEST(Reemplazar, FailuresNameTheUsersFile) {
    struct Caso {
        const char* que;
        bool enlace;                   // a second name, so that the file is written in place
        int sincronizacion_que_falla;  // 0: none
        std::optional<rlim_t> limite;  // a file-size limit, as a full disk
        const char* antes;             // the text before the path
        const char* despues;           // and after it
        const char* queda;
    };
    const char* const NUEVO_SIN_ASEGURAR = " ya tiene el contenido nuevo, pero no se pudo asegurar en el disco";
    const Caso casos[] = {
        {"the disk fills", false, 0, 8, "Error al escribir en el archivo ", "", "viejo"},
        {"the text cannot be synced", false, 1, std::nullopt, "Error al escribir en el archivo ", "", "viejo"},
        {"the folder cannot be synced", false, 2, std::nullopt, "El archivo ", NUEVO_SIN_ASEGURAR, "nuevo texto"},
        {"the disk fills, in place", true, 0, 8, "Error al escribir en el archivo ", "", "viejo"},
        {"the text cannot be synced, in place", true, 1, std::nullopt, "El archivo ", NUEVO_SIN_ASEGURAR, "nuevo texto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        test::CarpetaTemporal dir;
        const std::string ruta = dir.archivo("pos.txt");
        dir.escribir("pos.txt", "viejo");
        std::vector<std::string> nombres{"pos.txt"};
        if (c.enlace) {
            fs::create_hard_link(ruta, dir.archivo("otro.txt"));
            nombres.insert(nombres.begin(), "otro.txt");
        }
        test::RegistroSincronizaciones registro(ruta, c.sincronizacion_que_falla);
        std::optional<test::LimiteDeTamano> limite;
        if (c.limite) {
            ASSERT_TRUE(limite.emplace(*c.limite).puesto());
        }
        try {
            reemplazar_archivo(ruta, "nuevo texto");
            ADD_FAILURE() << "no failure";
        } catch (const ErrorES& e) {
            EXPECT_EQ(e.what(), c.antes + ruta + c.despues);
        }
        limite.reset();
        for (const std::string& nombre : nombres) EXPECT_EQ(dir.leer(nombre), c.queda) << nombre;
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

// A save keeps the file what it was: its owner, group, bits, access list and every name.
// A file that a fresh one in its folder can stand in for is replaced through a temporary
// (a new inode); any other is written in place, so that it stays the same file: one with
// a second name, one of a group the saver belongs to but does not own, one in a folder the
// saver may not write. Past a size limit the in-place write changes no byte.
TEST(Reemplazar, KeepsTheFileWhatItWas) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root, to give files to other users";
    constexpr uid_t NADIE = 65534;
    constexpr uid_t OTRO = 4242;
    constexpr gid_t GRUPO = 4243;
    struct Caso {
        const char* que;
        uid_t dueno;
        gid_t grupo;
        mode_t bits;
        bool lista;          // an access list granting OTRO rw
        bool enlace;         // a second name, otro.txt, beside it
        bool carpeta_ajena;  // the file stands in a folder of root's that others may not write
        bool guarda_nadie;   // saved by nobody, with GRUPO among its groups; otherwise by root
        std::optional<rlim_t> limite;
        bool en_su_sitio;  // the same inode afterwards
        const char* queda;
    };
    const Caso casos[] = {
        {"a file with a second name", 0, 0, 0644, false, true, false, false, std::nullopt, true, "nuevo texto"},
        {"a size limit in place", 0, 0, 0644, false, true, false, false, 8, true, "viejo"},
        {"root's save of nobody's file with an access list", NADIE, NADIE, 0640, true, false, false, false,
         std::nullopt, false, "nuevo texto"},
        // Last, since a folder that nobody cannot reach skips the rest.
        {"a group member's save", OTRO, GRUPO, 0664, false, false, false, true, std::nullopt, true, "nuevo texto"},
        {"a writable file in a read-only folder", NADIE, NADIE, 0644, false, false, true, true, std::nullopt, true,
         "nuevo texto"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        test::CarpetaTemporal dir;
        fs::permissions(dir.ruta(), fs::perms::all);
        if (c.guarda_nadie) {
            SALTAR_SI_NADIE_ALCANZA(dir.ruta());
        }
        fs::path carpeta = dir.ruta();
        if (c.carpeta_ajena) {
            carpeta /= "ajena";
            fs::create_directory(carpeta);
            fs::permissions(carpeta, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                         fs::perms::others_read | fs::perms::others_exec);
        }
        const fs::path ruta = carpeta / "pos.txt";
        const fs::path otro = carpeta / "otro.txt";
        test::escribir_archivo(ruta, "viejo");
        ASSERT_EQ(::chown(ruta.c_str(), c.dueno, c.grupo), 0);
        ASSERT_EQ(::chmod(ruta.c_str(), c.bits), 0);
        if (c.lista) {
            const std::string lista = lista_con_usuario(OTRO);
            ASSERT_EQ(::setxattr(ruta.c_str(), "system.posix_acl_access", lista.data(), lista.size(), 0), 0)
                << "no access lists here: " << std::strerror(errno);
        }
        if (c.enlace) fs::create_hard_link(ruta, otro);
        const Identidad antes = identidad_de(ruta);
        const auto guardar = [&] {
            try {
                reemplazar_archivo(ruta.string(), "nuevo texto");
                return 0;
            } catch (const ErrorES&) {
                return 1;
            }
        };
        std::optional<test::LimiteDeTamano> limite;
        if (c.limite) {
            ASSERT_TRUE(limite.emplace(*c.limite).puesto());
        }
        const int estado = c.guarda_nadie ? test::como_usuario_sin_privilegios(guardar, {GRUPO}) : guardar();
        limite.reset();
        EXPECT_EQ(estado, c.limite ? 1 : 0);

        EXPECT_EQ(test::leer_archivo(ruta), c.queda);
        const Identidad despues = identidad_de(ruta);
        EXPECT_EQ(despues.dueno, antes.dueno);
        EXPECT_EQ(despues.grupo, antes.grupo);
        EXPECT_EQ(despues.bits, antes.bits);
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
