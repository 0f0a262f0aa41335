#include "base/reemplazo.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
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

// Users and groups that files are given to: nobody, and two that no account has.
constexpr uid_t NADIE = 65534;
constexpr uid_t OTRO = 4242;
constexpr gid_t GRUPO = 4243;

// The address space this process holds now, in bytes (VmSize); 0 when unknown.
[[maybe_unused]] rlim_t espacio_de_direcciones() {
    std::ifstream estado("/proc/self/status");
    for (std::string linea; std::getline(estado, linea);) {
        if (linea.starts_with("VmSize:")) return rlim_t{std::stoull(linea.substr(7))} << 10;  // in kB
    }
    return 0;
}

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
// temporary, which is gone) and its true cause. Until the new text is in place the old
// bytes stay, under every name, and the failure says so: a write in place that fails
// part-way puts them back, and gives back the space reserved for the new text. Only when
// that fails too may the file be torn; once the new text is in place, the failure says
// that. A save that is refused writes nothing; a failed save of a new file leaves none.
TEST(Reemplazar, FailuresNameTheUsersFile) {
    constexpr std::size_t NUNCA = test::RegistroEscrituras::NUNCA;
    struct Caso {
        const char* que;
        std::string objetivo = "pos.txt";   // the path saved, within the folder
        bool enlace = false;                // a second name, so that the file is written in place
        int sincronizacion_que_falla = 0;   // 0: none
        std::optional<rlim_t> limite{};     // a file-size limit, as a full disk
        std::size_t escritura_falla = NUNCA;  // bytes written before a write fails
        int error_escritura = EIO;          // how it fails; 0: it writes nothing and returns 0
        bool siempre = false;               // and every write after it, putting back the old text too
        bool reserva_parcial = false;       // the reservation takes part of the space, then the disk is full
        int estado_falla = 0;               // the status check of the path fails with this
        bool del_abierto = false;           // that of the file opened instead
        bool lectura_falla = false;         // reading the old bytes fails with EIO
        const char* antes = "Error al escribir en el archivo ";  // the text before the path
        const char* despues = "";           // and after it
        std::string queda = "viejo";        // what every name holds afterwards
    };
    // Longer than the old text by many blocks: a reservation left behind would show.
    const std::string NUEVO = "nuevo texto" + std::string(1 << 16, '.');
    const std::string NOMBRE_LARGO(256, 'n');
    const Caso casos[] = {
        {.que = "the disk fills",
         .limite = 8,
         .despues = ": el archivo es demasiado grande; el archivo sigue como estaba"},
        {.que = "the text cannot be synced",
         .sincronizacion_que_falla = 1,
         .despues = ": error de entrada/salida del disco; el archivo sigue como estaba"},
        {.que = "the folder cannot be synced",
         .sincronizacion_que_falla = 2,
         .antes = "El archivo ",
         .despues = ": ya tiene el contenido nuevo, pero no se pudo asegurar en el disco (error de entrada/salida "
                    "del disco)",
         .queda = NUEVO},
        {.que = "a write fails part-way",
         .escritura_falla = 3,
         .despues = ": error de entrada/salida del disco; el archivo sigue como estaba"},
        {.que = "a write writes nothing and names no error",
         .escritura_falla = 3,
         .error_escritura = 0,
         .despues = ": error de entrada/salida del disco; el archivo sigue como estaba"},
        {.que = "the folder is missing",
         .objetivo = "falta/pos.txt",
         .antes = "No se pudo crear el archivo ",
         .despues = ": la carpeta no existe"},
        {.que = "a new file, and the disk fills",
         .objetivo = "nuevo.txt",
         .limite = 8,
         .despues = ": el archivo es demasiado grande"},
        {.que = "a name longer than the file system takes",
         .objetivo = NOMBRE_LARGO,
         .antes = "No se puede escribir en el archivo ",
         .despues = ": el nombre es demasiado largo"},
        {.que = "the status check fails",
         .enlace = true,
         .estado_falla = EIO,
         .antes = "No se puede escribir en el archivo ",
         .despues = ": error de entrada/salida del disco"},
        {.que = "the status check of the file opened fails, in place",
         .enlace = true,
         .estado_falla = EIO,
         .del_abierto = true,
         .antes = "No se pudo abrir el archivo ",
         .despues = ": error de entrada/salida del disco"},
        {.que = "the disk fills, in place",
         .enlace = true,
         .limite = 8,
         .despues = ": el archivo es demasiado grande; el archivo sigue como estaba"},
        {.que = "the reservation fills the disk part-way, in place",
         .enlace = true,
         .reserva_parcial = true,
         .despues = ": no queda espacio en el disco; el archivo sigue como estaba"},
        {.que = "the old bytes cannot be read, in place",
         .enlace = true,
         .lectura_falla = true,
         .antes = "Error al leer el archivo ",
         .despues = ": error de entrada/salida del disco; el archivo sigue como estaba"},
        {.que = "the text cannot be synced, in place",
         .enlace = true,
         .sincronizacion_que_falla = 1,
         .antes = "El archivo ",
         .despues = ": ya tiene el contenido nuevo, pero no se pudo asegurar en el disco (error de entrada/salida "
                    "del disco)",
         .queda = NUEVO},
        {.que = "a write fails part-way, in place",
         .enlace = true,
         .escritura_falla = 3,
         .despues = ": error de entrada/salida del disco; el archivo sigue como estaba"},
        {.que = "a write writes nothing and names no error, in place",
         .enlace = true,
         .escritura_falla = 3,
         .error_escritura = 0,
         .despues = ": error de entrada/salida del disco; el archivo sigue como estaba"},
        {.que = "a write fails part-way in place, and the old text put back cannot be synced",
         .enlace = true,
         .sincronizacion_que_falla = 1,
         .escritura_falla = 3,
         .despues = ": error de entrada/salida del disco; el archivo vuelve a tener su texto anterior, pero pudo no "
                    "quedar en el disco"},
        {.que = "a write fails part-way in place, and so does putting the old text back",
         .enlace = true,
         .escritura_falla = 3,
         .siempre = true,
         .despues = ": error de entrada/salida del disco; el archivo pudo quedar a medio escribir",
         .queda = "nuejo"},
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
        {
            test::RegistroSincronizaciones registro(ruta, c.sincronizacion_que_falla);
            test::RegistroEscrituras escrituras(dir.ruta(), c.escritura_falla, !c.siempre, c.error_escritura);
            std::optional<test::ReservaParcial> reserva;
            if (c.reserva_parcial) reserva.emplace();
            std::optional<test::EstadoFalla> estado;
            if (c.estado_falla != 0) estado.emplace(ruta, c.estado_falla, c.del_abierto);
            std::optional<test::LecturaFalla> lectura;
            if (c.lectura_falla) lectura.emplace(dir.archivo("pos.txt"), 0, EIO);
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
            // A refused save writes nothing at all.
            if (c.estado_falla != 0 || c.objetivo == NOMBRE_LARGO) {
                EXPECT_TRUE(escrituras.escrituras().empty());
            }
        }
        for (const std::string& nombre : nombres) EXPECT_EQ(dir.leer(nombre), c.queda) << nombre;
        // The old length, and the space reserved for the new text given back with it.
        if (c.queda == "viejo") {
            EXPECT_EQ(bloques(), bloques_antes);
        }
        EXPECT_EQ(dir.contenido(), nombres);
    }
}

// The file written in place is the very file the checks saw: a name swapped meanwhile
// (another user's doing, in a folder that others may write) for a link or for another
// file is refused with nothing written, whatever the link names.
TEST(Reemplazar, WritesInPlaceOnlyTheFileItChecked) {
    const struct {
        const char* que;
        bool enlace;  // the name becomes a link to victima.txt; else another file
    } casos[] = {{"a link", true}, {"another file", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.que);
        test::CarpetaTemporal dir;
        dir.escribir("pos.txt", "viejo");
        fs::create_hard_link(dir.archivo("pos.txt"), dir.archivo("otro.txt"));  // so it is written in place
        dir.escribir("victima.txt", "intocable");
        const std::string ruta = dir.archivo("pos.txt");
        test::AlAbrir cambio(ruta, [&] {
            fs::remove(ruta);
            if (c.enlace) {
                fs::create_symlink("victima.txt", ruta);
            } else {
                dir.escribir("pos.txt", "de otro");
            }
        });
        try {
            reemplazar_archivo(ruta, "nuevo texto");
            ADD_FAILURE() << "saved";
        } catch (const ErrorES& e) {
            EXPECT_EQ(e.what(), "No se puede escribir en el archivo " + ruta +
                                    ": otro programa lo ha sustituido mientras se guardaba; no se ha escrito nada");
        }
        EXPECT_EQ(dir.leer("victima.txt"), "intocable");
        EXPECT_EQ(dir.leer("otro.txt"), "viejo");
        EXPECT_EQ(fs::is_symlink(ruta), c.enlace);
        if (!c.enlace) {
            EXPECT_EQ(dir.leer("pos.txt"), "de otro");
        }
    }
}

// A link is followed as the system follows it, and the file saved is the one reached so:
// a link pointed elsewhere while it is being followed is refused, and neither file it
// named is touched.
TEST(Reemplazar, SavesTheFileTheLinkReached) {
    test::CarpetaTemporal dir;
    dir.escribir("propio.txt", "mio");
    dir.escribir("victima.txt", "intocable");
    const std::string ruta = dir.archivo("pos.txt");
    fs::create_symlink("propio.txt", ruta);
    test::AlAbrir cambio(ruta, [] {}, [&] {
        fs::remove(ruta);
        fs::create_symlink("victima.txt", ruta);
    });
    try {
        reemplazar_archivo(ruta, "nuevo texto");
        ADD_FAILURE() << "saved";
    } catch (const ErrorES& e) {
        EXPECT_EQ(e.what(), "No se puede escribir en el archivo " + ruta +
                                ": otro programa lo ha sustituido mientras se guardaba");
    }
    EXPECT_EQ(dir.leer("propio.txt"), "mio");
    EXPECT_EQ(dir.leer("victima.txt"), "intocable");
    EXPECT_TRUE(fs::is_symlink(ruta));
}

// Why a path is refused before anything is written, as the style generation asks before
// its run and a save says: "not a regular file" only for a path that is there and is no
// regular file (a folder, a link to nothing, a loop of links); any other failure of the
// checks gives its own cause, also a link that the system will not follow; a name that
// is not there is a new file.
TEST(Reemplazar, RefusalsGiveTheirTrueCause) {
    test::CarpetaTemporal dir;
    fs::create_directory(dir.ruta() / "carpeta");
    fs::create_symlink("no_existe.txt", dir.ruta() / "rota");
    fs::create_symlink("bucle", dir.ruta() / "bucle");
    fs::create_symlink("pos.txt", dir.ruta() / "enlace");
    dir.escribir("pos.txt", "viejo");
    const struct {
        std::string nombre;
        int estado_falla;    // the status check of the path fails with this
        int apertura_falla;  // and its open with this
        int rechazo;
    } casos[] = {
        {"nuevo.txt", 0, 0, 0},
        {"pos.txt", 0, 0, 0},
        {"enlace", 0, 0, 0},
        {"carpeta", 0, 0, NO_ES_REGULAR},
        {"rota", 0, 0, NO_ES_REGULAR},
        {"bucle", 0, 0, NO_ES_REGULAR},
        {std::string(256, 'n'), 0, 0, ENAMETOOLONG},
        {"pos.txt/dentro.txt", 0, 0, ENOTDIR},
        {"pos.txt", EIO, 0, EIO},
        {"nuevo.txt", EIO, 0, EIO},
        {"enlace", 0, EACCES, EACCES},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre.substr(0, 20) + " " + std::to_string(c.estado_falla) + " " +
                     std::to_string(c.apertura_falla));
        std::optional<test::EstadoFalla> estado;
        if (c.estado_falla != 0) estado.emplace(dir.archivo(c.nombre), c.estado_falla);
        std::optional<test::AperturaFalla> apertura;
        if (c.apertura_falla != 0) apertura.emplace(dir.archivo(c.nombre), c.apertura_falla);
        EXPECT_EQ(rechazo_de_reemplazo(dir.archivo(c.nombre)), c.rechazo);
    }
    EXPECT_EQ(dir.leer("pos.txt"), "viejo");
}

// Root saving through another user's link in a sticky folder that everyone may write (a
// shared /tmp) is refused, as the system refuses root to follow it there when it
// protects links, and the file it names is not touched.
TEST(Reemplazar, FollowsALinkOnlyAsTheSystemWould) {
    std::ifstream proteccion("/proc/sys/fs/protected_symlinks");
    int protegidos = 0;
    if (::geteuid() != 0 || !(proteccion >> protegidos) || protegidos != 1)
        GTEST_SKIP() << "needs root, and links protected by the system (fs.protected_symlinks = 1)";
    test::CarpetaTemporal dir;
    fs::permissions(dir.ruta(), fs::perms::all | fs::perms::sticky_bit);
    dir.escribir("victima.txt", "intocable");
    const std::string enlace = dir.archivo("pos.txt");
    fs::create_symlink("victima.txt", enlace);
    ASSERT_EQ(::lchown(enlace.c_str(), NADIE, NADIE), 0) << std::strerror(errno);
    try {
        reemplazar_archivo(enlace, "nuevo texto");
        ADD_FAILURE() << "saved through the link";
    } catch (const ErrorES& e) {
        EXPECT_EQ(e.what(), "No se puede escribir en el archivo " + enlace + ": sin permiso");
    }
    EXPECT_EQ(dir.leer("victima.txt"), "intocable");
    EXPECT_TRUE(fs::is_symlink(enlace));
}

// A save written in place keeps only the old bytes its new text covers: saving a position
// over a huge file with two names costs what the position costs, within a memory limit
// far below the file's size, and leaves the position under both names.
TEST(Reemplazar, InPlaceCostsWhatItsOwnTextCosts) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than any limit this test could set";
#else
    test::CarpetaTemporal dir;
    const std::string ruta = dir.archivo("pos.txt");
    {
        test::escribir_archivo(ruta, "");
        ASSERT_EQ(::truncate(ruta.c_str(), off_t{8} << 30), 0) << std::strerror(errno);  // 8 GiB, sparse
    }
    fs::create_hard_link(ruta, dir.archivo("otro.txt"));
    // 0 saved, 1 failed with ErrorES, 254 anything else (memory ran out), in a child whose
    // address space may grow by 256 MiB only.
    const int estado = test::en_proceso_aparte([&] {
        rlimit limite{};
        if (::getrlimit(RLIMIT_AS, &limite) != 0) return 253;
        limite.rlim_cur = espacio_de_direcciones() + (rlim_t{256} << 20);
        if (::setrlimit(RLIMIT_AS, &limite) != 0) return 253;
        try {
            reemplazar_archivo(ruta, "nuevo texto");
        } catch (const ErrorES&) {
            return 1;
        }
        return 0;
    });
    // Not read back whole when it is still huge.
    ASSERT_EQ(estado, 0);
    EXPECT_EQ(dir.leer("pos.txt"), "nuevo texto");
    EXPECT_EQ(dir.leer("otro.txt"), "nuevo texto");
#endif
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

// Who saves. `usuario` is the test's own user, or nobody when the tests run as root, who
// may write any file and keeps the set-ID bits that a write by others clears.
enum class Guarda { usuario, root, miembro, ajeno };
// Who owns the file: the saver, or root's choice (needs root).
enum class Dueno { guarda, nadie, otro, nadie_grupo_otro };

struct CasoIdentidad {
    const char* nombre;  // the case's name in the test's
    Guarda guarda = Guarda::usuario;
    Dueno dueno = Dueno::guarda;
    mode_t bits = 0644;
    const char* viejo = "viejo";
    bool lista = false;          // an access list granting OTRO rw
    bool lista_carpeta = false;  // a default access list on the folder granting OTRO rw
    bool enlace = false;         // a second name, otro.txt, beside it
    bool carpeta_ajena = false;  // the file stands in a folder that the saver may not write
    std::optional<rlim_t> limite{};
    int atributos = 0;           // the access-list calls fail with this (0: they work)
    int renombrar = 0;           // rename fails with this (0: it works)
    bool en_su_sitio = false;    // the same inode afterwards
    const char* queda = "nuevo texto";
};

// A save keeps the file what it was: its owner, group, bits (set-ID bits included),
// access list and every name. A file that a fresh one in its folder can stand in for is
// replaced through a temporary (a new inode), which nobody but its owner can open while
// the text is written unless the file's own access list lets them; any other file is
// written in place, so that it stays the same file, and keeps its old length until the
// new text is written: one with a second name (also one the saver may write but not
// read), one of a group the saver belongs to but does not own, one of a group the saver
// is not in, one in a folder the saver may not write, one that cannot be renamed over.
// Past a size limit the in-place write leaves the old text. A file system that refuses
// every call on access lists still takes the temporary.
const CasoIdentidad CASOS_IDENTIDAD[] = {
    {.nombre = "ArchivoComun"},
    {.nombre = "SegundoNombre", .enlace = true, .en_su_sitio = true},
    {.nombre = "SegundoNombreSinLectura", .bits = 0200, .enlace = true, .en_su_sitio = true},
    {.nombre = "TextoMasCortoEnSuSitio", .viejo = "un texto viejo y largo", .enlace = true, .en_su_sitio = true},
    {.nombre = "LimiteDeTamanoEnSuSitio", .enlace = true, .limite = 8, .en_su_sitio = true, .queda = "viejo"},
    {.nombre = "SetUidPorTemporal", .bits = 04755},
    {.nombre = "SetGidPorTemporal", .bits = 02775},
    {.nombre = "AmbosSetIdEnSuSitio", .bits = 06755, .enlace = true, .en_su_sitio = true},
    {.nombre = "CarpetaConListaPorDefecto", .lista_carpeta = true},
    {.nombre = "ListasNoPermitidas", .atributos = EPERM},
    {.nombre = "ListasNoAdmitidas", .atributos = ENOTSUP},
    {.nombre = "RenombreRechazado", .renombrar = EBUSY, .en_su_sitio = true},
    {.nombre = "CarpetaDeSoloLectura", .carpeta_ajena = true, .en_su_sitio = true},
    {.nombre = "RootGuardaArchivoAjenoConLista",
     .guarda = Guarda::root,
     .dueno = Dueno::nadie,
     .bits = 0640,
     .lista = true},
    {.nombre = "MiembroDelGrupo", .guarda = Guarda::miembro, .dueno = Dueno::otro, .bits = 0664, .en_su_sitio = true},
    {.nombre = "GrupoAjeno",
     .guarda = Guarda::ajeno,
     .dueno = Dueno::nadie_grupo_otro,
     .bits = 0664,
     .en_su_sitio = true},
};

class ReemplazarIdentidad : public ::testing::TestWithParam<CasoIdentidad> {};

TEST_P(ReemplazarIdentidad, KeepsTheFileWhatItWas) {
    const CasoIdentidad& c = GetParam();
    const bool soy_root = ::geteuid() == 0;
    if (!soy_root && (c.guarda != Guarda::usuario || c.dueno != Dueno::guarda))
        GTEST_SKIP() << "needs root, to give the file to another user or to save as one";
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
    const std::string lista = lista_con_usuario(OTRO);
    if (c.lista && ::setxattr(ruta.c_str(), "system.posix_acl_access", lista.data(), lista.size(), 0) != 0)
        GTEST_SKIP() << "no access lists here: " << std::strerror(errno);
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
    const auto largo_viejo = static_cast<off_t>(std::strlen(c.viejo));

    // Runs in the saver's process: 0 saved, 1 failed, 2 the temporary was open to more
    // users than the file while its text was written, 3 the file written in place changed
    // its length before its text was written.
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
        bool primera_en_su_sitio = true;
        for (const test::Escritura& e : escrituras.escrituras()) {
            if (e.nombre == "pos.txt") {
                // The space is reserved without changing the length.
                if (primera_en_su_sitio && e.largo != largo_viejo) return 3;
                primera_en_su_sitio = false;
                continue;
            }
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

    const Identidad despues = identidad_de(ruta);
    EXPECT_EQ(despues.dueno, antes.dueno);
    EXPECT_EQ(despues.grupo, antes.grupo);
    EXPECT_EQ(despues.bits, antes.bits) << std::oct << despues.bits << " for " << antes.bits;
    EXPECT_EQ(despues.lista, antes.lista);
    EXPECT_EQ(despues.inodo == antes.inodo, c.en_su_sitio);
    // The test's own user may have to let itself read the file to look at it.
    if (!soy_root && (c.bits & 0400) == 0) fs::permissions(ruta, fs::perms::owner_read, fs::perm_options::add);
    EXPECT_EQ(test::leer_archivo(ruta), c.queda);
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

INSTANTIATE_TEST_SUITE_P(Casos, ReemplazarIdentidad, ::testing::ValuesIn(CASOS_IDENTIDAD),
                         [](const ::testing::TestParamInfo<CasoIdentidad>& caso) { return caso.param.nombre; });

}  // namespace
}  // namespace torremanta
