#pragma once
// Writing the per-master opponent-style files from the three master collections.

#include <filesystem>

namespace torremanta::generacion {

// Replays the three master collections of `carpeta` and writes, created or truncated
// every run, "adaptaciondravenkmoltrevo.txt" (ATACANTE), "adaptacionsulvet.txt"
// (DEFENSIVO) and "adaptacionobrantel.txt" (MIXTO): one record per position after a
// master's own move in the opening and middle game. Progress goes to the console.
// A collection whose number of master-colour tag lines differs from its number of games
// writes no record (its file stays empty): colours pair with games by place, so no game's
// colour can be trusted. False when an input could not be read, an output could not be
// written, a collection yields no game, or its colours and games do not pair.
bool generar_BD_entrenamento_clasificador_oponente(const std::filesystem::path& carpeta);

}  // namespace torremanta::generacion
