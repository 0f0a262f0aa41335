#pragma once
// Helpers of the learning tests: a temporary folder per test (from the shared test
// support) and a capture of the console.

#include "support/captura_consola.h"
#include "support/carpeta_temporal.h"
