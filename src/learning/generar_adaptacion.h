#pragma once
// Writing the per-master opponent-style files from the three master collections.

#include <filesystem>
#include <string>

namespace torremanta::generacion {

// Replays the three master collections of `carpeta` and writes
// "adaptaciondravenkmoltrevo.txt" (ATACANTE), "adaptacionsulvet.txt" (DEFENSIVO) and
// "adaptacionobrantel.txt" (MIXTO), in this order: one record per position after a
// master's own move in the opening and middle game. Progress goes to the console; files
// of the working folder (".") are named bare, those of another folder by their path.
// Each output is replaced whole by its collection's records, through reemplazar_archivo
// (base/reemplazo.h). A collection that yields no game, whose files could not be read to
// their end, or whose number of master-colour tag lines differs from its number of games
// (colours pair with games by place, so no game's colour can be trusted) writes no
// record: its file keeps what an earlier run wrote, and is created empty when missing.
// False in all these cases, and when an output could not be written.
// What a failure leaves:
// - An output name that is no regular file (nor a link to one), or a file the user may
//   not write, is found before anything is written: every output is left as it was.
// - An output that cannot be written stops the run there: the outputs before it are
//   written (replaced, or created empty), those after it are as they were, and that one
//   is left as reemplazar_archivo leaves a file it fails to replace (base/reemplazo.h: its
//   old text or the new one, torn only in the cases named there), or, when it was to be
//   created empty, is not there.
// Every failure prints a console line naming its file and cause: "No se pudo abrir el
// archivo <ruta>: <cause>" for a collection that could not be read or an output refused
// before anything is written; "Partidas y colores no coinciden: ..." or "El archivo
// <name> no tiene ninguna partida" for a collection read that gives no record; the
// failure's own text (base/reemplazo.h) for an output that could not be written. An
// output's failure is followed by "Ya se habían escrito: <names>" (comma-separated) or
// "No se había escrito ningún archivo". A failed run ends with "No se pudo generar la base
// de datos del clasificador de estrategia de oponente". Paths show through texto_visible
// (base/consola.h).
// `motivo`, when given, gets the run's failure lines but the last, each ended by a line
// feed, paths as given; it is empty after a run that succeeded.
bool generar_BD_entrenamento_clasificador_oponente(const std::filesystem::path& carpeta,
                                                  std::string* motivo = nullptr);

}  // namespace torremanta::generacion
