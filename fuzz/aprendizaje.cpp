// The parameter-learning database: any bytes give the rows of the tokenizer's rules, and
// the classifier built from them equals, bit for bit, the row-by-row count over the same
// rows, and its most and least probable configurations hold candidates of each
// parameter. The first byte chooses how many parameters (1 to 16) the classifier has, so
// the oracle stays quick (its low four bits), and the phase and result labels asked
// (the high four); the rest is the file.

#include <algorithm>

#include "apoyo.h"
#include "engine/heuristica.h"
#include "learning/archivo_aprendizaje.h"
#include "learning/clasificador.h"
#include "learning/tokenizador.h"
#include "learning/conteo_aprendizaje.h"
#include "support/clasificador_directo.h"

using namespace torremanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    if (n == 0) return 0;
    const int parametros = 1 + datos[0] % 16;
    const std::string_view bytes = fuzz::texto(datos + 1, n - 1);
    const std::string& ruta = fuzz::escribir_entrada(bytes);

    fuzz::exigir(ArchivoAprendizaje(ruta).leer_fichero() == fuzz::filas_de_texto(bytes, MAX_LINEA_APRENDIZAJE),
                 "las filas leidas no siguen las reglas del separador");

    static const std::vector<std::vector<int>> todos = Heuristica::generar_vector_valores_parametros();
    const std::vector<std::vector<int>> dominios(todos.begin(), todos.begin() + parametros);
    Clasificador c(parametros);
    fuzz::exigir(c.actualizar_clasificador_aprendizaje(ruta), "el archivo no se pudo leer");
    const std::string diferencia = test::diferencia_tablas(c.variables, test::tablas_aprendizaje_directas(ruta, dominios));
    fuzz::exigir(diferencia.empty(), [&] { return "el clasificador difiere del conteo fila a fila: " + diferencia; });

    const std::size_t par = static_cast<std::size_t>(datos[0] >> 4) % 9;
    const std::string etapa(ETIQUETAS_ETAPA[par / 3]);
    const std::string resultado(ETIQUETAS_RESULTADO[par % 3]);
    const std::vector<int> mas = c.configuracion_mas_probable(etapa, resultado);
    const std::vector<int> menos = c.configuracion_menos_probable(etapa, resultado);
    fuzz::exigir(mas.size() == dominios.size() && menos.size() == dominios.size(),
                 "una configuracion sin todos sus parametros");
    for (std::size_t i = 0; i < dominios.size(); ++i) {
        const auto& d = dominios[i];
        fuzz::exigir(std::find(d.begin(), d.end(), mas[i]) != d.end() && std::find(d.begin(), d.end(), menos[i]) != d.end(),
                     [&] { return "una configuracion fuera del dominio del parametro " + std::to_string(i); });
    }
    return 0;
}
