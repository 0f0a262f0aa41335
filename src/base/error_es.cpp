#include "base/error_es.h"

#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

namespace torremanta {

namespace {

struct Causa {
    int error;
    const char* texto;
};

// The causes a user can act on. The system's own texts (strerror) follow the locale and
// are English in most installations, so they are not used.
constexpr Causa CAUSAS[] = {
    {ENOSPC, "no queda espacio en el disco"},
    {EDQUOT, "se ha superado la cuota de disco"},
    {ENOENT, "la carpeta no existe"},
    {ENOTDIR, "la carpeta no existe"},
    {EACCES, "sin permiso"},
    {EPERM, "sin permiso"},
    {EROFS, "el disco es de solo lectura"},
    {EFBIG, "el archivo es demasiado grande"},
    {ENAMETOOLONG, "el nombre es demasiado largo"},
    {EIO, "error de entrada/salida del disco"},
    {ENOMEM, "no queda memoria"},
    {NO_ES_REGULAR, "no es un archivo regular"},
    {SUSTITUIDO, "otro programa lo ha sustituido mientras se guardaba"},
    {EISDIR, "no es un archivo regular"},
    {ENXIO, "no es un archivo regular"},
};

// ENOENT on a path whose folder is there: the file itself is missing.
std::string causa_en(const std::string& ruta, int error) {
    if (error == ENOENT) {
        const std::filesystem::path carpeta = std::filesystem::path(ruta).parent_path();
        struct stat st {};
        if (::stat(carpeta.empty() ? "." : carpeta.c_str(), &st) == 0 && S_ISDIR(st.st_mode))
            return "el archivo no existe";
    }
    return causa(error);
}

}  // namespace

std::string causa(int error) {
    for (const Causa& c : CAUSAS)
        if (c.error == error) return c.texto;
    return "error del sistema número " + std::to_string(error);
}

ErrorES::ErrorES(std::string_view que, const std::string& ruta, std::string_view motivo)
    : std::runtime_error(std::string(que) + " " + ruta + ": " + std::string(motivo)),
      que_(que),
      ruta_(ruta),
      motivo_(motivo) {}

ErrorES::ErrorES(std::string_view que, const std::string& ruta, int error) : ErrorES(que, ruta, causa_en(ruta, error)) {}

std::string ErrorES::archivo_y_causa() const { return ruta_.empty() ? std::string(what()) : ruta_ + ": " + motivo_; }

}  // namespace torremanta
