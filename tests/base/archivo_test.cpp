#include "base/archivo.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/error_es.h"
#include "sincronizacion.h"
#include "support/carpeta_temporal.h"
#include "support/limite_tamano.h"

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
// temporary, which is gone); before the rename the old bytes stay.
TEST(Reemplazar, FailuresNameTheUsersFile) {
    struct Caso {
        const char* que;
        int sincronizacion_que_falla;  // 0: none
        std::optional<rlim_t> limite;  // a file-size limit, as a full disk
        const char* texto;
        const char* queda;
    };
    const Caso casos[] = {
        {"the disk fills", 0, 3, "Error al escribir en el archivo ", "viejo"},
        {"the text cannot be synced", 1, std::nullopt, "Error al escribir en el archivo ", "viejo"},
        {"the folder cannot be synced", 2, std::nullopt, "No se pudo asegurar en el disco el archivo ", "nuevo"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        test::CarpetaTemporal dir;
        const std::string ruta = dir.archivo("pos.txt");
        dir.escribir("pos.txt", "viejo");
        test::RegistroSincronizaciones registro(ruta, c.sincronizacion_que_falla);
        std::optional<test::LimiteDeTamano> limite;
        if (c.limite) {
            ASSERT_TRUE(limite.emplace(*c.limite).puesto());
        }
        try {
            reemplazar_archivo(ruta, "nuevo");
            ADD_FAILURE() << "no failure";
        } catch (const ErrorES& e) {
            EXPECT_EQ(e.what(), c.texto + ruta);
        }
        limite.reset();
        EXPECT_EQ(dir.leer("pos.txt"), c.queda);
        EXPECT_EQ(dir.contenido(), std::vector<std::string>{"pos.txt"});
    }
}

// A name as long as the file system takes (255 bytes) is replaced all the same: the
// temporary's name is cut to fit, never inside a character.
TEST(Reemplazar, LongNamesKeepTheTemporaryWithinTheLimit) {
    std::string enes;
    for (int i = 0; i < 125; ++i) enes += "ñ";
    const std::string nombres[] = {std::string(237, 'p') + ".txt", std::string(246, 'p') + ".txt",
                                   std::string(251, 'p') + ".txt", enes + ".txt"};
    for (const std::string& nombre : nombres) {
        SCOPED_TRACE(nombre.size());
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

}  // namespace
}  // namespace torremanta
