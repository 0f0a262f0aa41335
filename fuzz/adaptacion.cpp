// The opponent-style database: any bytes give the rows of the tokenizer's rules, the
// classifier built from them equals, bit for bit, the row-by-row count over the same
// rows, and every combination of the four features is classified as one of the styles.

#include <algorithm>
#include <stdexcept>

#include "apoyo.h"
#include "learning/archivo_adaptacion.h"
#include "learning/clasificador.h"
#include "learning/tokenizador.h"
#include "support/clasificador_directo.h"

using namespace torremanta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
    const std::string_view bytes = fuzz::texto(datos, n);
    const std::string& ruta = fuzz::escribir_entrada(bytes);

    fuzz::exigir(ArchivoAdaptacion().leer_fichero(ruta) == fuzz::filas_de_texto(bytes, MAX_LINEA_ADAPTACION),
                 "las filas leidas no siguen las reglas del separador");

    Clasificador c(4);
    fuzz::exigir(c.actualizar_clasificador_situacion_oponente(ruta), "el archivo no se pudo leer");
    const std::string diferencia = test::diferencia_tablas(c.variables, test::tablas_oponente_directas(ruta));
    fuzz::exigir(diferencia.empty(), [&] { return "el clasificador difiere del conteo fila a fila: " + diferencia; });

    const auto& estados = Clasificador::estados_oponente();
    for (std::size_t p = 0; p < estados[0].size(); ++p)
        for (std::size_t r = 0; r < estados[1].size(); ++r)
            for (std::size_t a = 0; a < estados[2].size(); ++a)
                for (std::size_t q = 0; q < estados[3].size(); ++q) {
                    const std::string estilo = c.clasificar(static_cast<int>(p), static_cast<int>(r),
                                                            static_cast<int>(a), static_cast<int>(q));
                    fuzz::exigir(std::find(ESTILOS.begin(), ESTILOS.end(), estilo) != ESTILOS.end(),
                                 [&] { return "estilo desconocido: " + estilo; });
                }
    return 0;
}
