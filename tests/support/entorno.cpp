/*
 * Sets up the surroundings of the game tests. CarpetaJuego copies the program's images into its
 * temporary folder and makes that folder the working folder, then restores the previous one when
 * destroyed. Entorno, whose folder member is built first, then places the small opponent database
 * and builds the classifiers and learning files there under relative names. The helpers give a
 * clock that ends every search after one iteration, a classifier with a fixed style, and seeds
 * chosen by their first draw.
 */
#include "support/entorno.h"

#include "support/fen.h"

namespace torremanta::test {

namespace {
const std::filesystem::path DATOS = TORREMANTA_TEST_DATA;
}

void copiar_imagenes(const std::filesystem::path& destino) {
    std::filesystem::create_directories(destino / "src");
    std::filesystem::copy(std::filesystem::path(TORREMANTA_FUENTES) / "src" / "images", destino / "src" / "images",
                          std::filesystem::copy_options::recursive);
}

// The previous working folder is recorded in the initializer, before the change below, so the
// destructor can go back to it.
CarpetaJuego::CarpetaJuego() : anterior_(std::filesystem::current_path()) {
    copiar_imagenes(ruta());
    std::filesystem::current_path(ruta());
}

CarpetaJuego::~CarpetaJuego() { std::filesystem::current_path(anterior_); }

Busqueda::Reloj reloj_de_una_iteracion() {
    auto ahora = std::make_shared<long>(0);
    // The counter is shared by every copy of the clock, so successive readings give 10000, 20000,
    // 30000 and so on.
    return [ahora] { return *ahora += 10000; };
}

Entorno::Entorno() {
    // The relative names used below resolve inside the game folder only because `carpeta`,
    // declared first, has already switched to it.
    std::filesystem::copy_file(DATOS / "adaptacion_pequena.txt", carpeta.ruta() / "adaptacion.txt");
    // The missing learning database is reported while the classifier is built.
    consola = std::make_unique<CapturaConsola>();
    auto par = std::make_shared<Clasificador>(Heuristica::NUM_PARAMETROS);
    par->actualizar_clasificador_aprendizaje("aprendizaje.txt");
    aprendizaje = par;
    auto opo = std::make_shared<Clasificador>(4);
    opo->actualizar_clasificador_situacion_oponente("adaptacion.txt");
    adaptacion = opo;
    log_parametros = std::make_shared<ArchivoAprendizaje>("aprendizaje.txt");
    log_oponente = std::make_shared<ArchivoAdaptacion>("adaptacion.txt");
    azar = std::make_shared<Aleatorio>(20261217);
    // Drops what was printed while the classifiers were built, so tests see only what the game
    // prints.
    limpiar_consola();
}

Entorno::~Entorno() { consola.reset(); }

std::shared_ptr<const Clasificador> estilo_fijo(float atacante, float defensivo, float mixto) {
    auto c = std::make_shared<Clasificador>(4);
    const std::size_t estados[] = {12, 2, 5, 4};
    // Feature k gets estados[k] rows, each holding the same triple, so every lookup gives the same
    // answer.
    for (std::size_t k = 0; k < 4; ++k) c->variables[k].tabla.assign(estados[k], {atacante, defensivo, mixto});
    return c;
}

std::uint64_t semilla_con_sorteo(bool bajo) {
    // Tries seeds 1, 2, 3 and so on, and returns the first whose first uniform draw falls on the
    // requested side of 0.5.
    for (std::uint64_t s = 1;; ++s)
        if ((Aleatorio(s).uniforme() < 0.5) == bajo) return s;
}

std::vector<std::vector<std::string>> Entorno::registros() const {
    // Checked first, so an absent database gives no rows.
    if (!existe("aprendizaje.txt")) return {};
    return ArchivoAprendizaje("aprendizaje.txt").leer_fichero();
}

}  // namespace torremanta::test
