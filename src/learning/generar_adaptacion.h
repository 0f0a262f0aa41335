#pragma once
// Writing the per-master opponent-style files from the three master collections.

#include <filesystem>

namespace torremanta::generacion {

// Replays the three master collections of `carpeta` and writes
// "adaptaciondravenkmoltrevo.txt" (ATACANTE), "adaptacionsulvet.txt" (DEFENSIVO) and
// "adaptacionobrantel.txt" (MIXTO): one record per position after a master's own move in
// the opening and middle game. Progress goes to the console.
// Each output is replaced whole (base/archivo.h, reemplazar_archivo) by its collection's
// records, or not at all. A collection that yields no game, whose files could not be read
// to their end, or whose number of master-colour tag lines differs from its number of
// games (colours pair with games by place, so no game's colour can be trusted) writes no
// record: its file keeps what an earlier run wrote, and is created empty when missing.
// When an output name is no regular file (nor a link to one), or a file the user may
// not write, nothing is written at all.
// False in all these cases, and when an output could not be written. A failure while
// replacing one output leaves the outputs after it as they were, and that output too
// unless the failure came once its new text was in place (it could not be put on disk)
// or in the middle of writing it in place (reemplazar_archivo tells when it writes in
// place), which can leave it torn.
bool generar_BD_entrenamento_clasificador_oponente(const std::filesystem::path& carpeta);

}  // namespace torremanta::generacion
