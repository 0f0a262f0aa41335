#pragma once
// Writing a file byte for byte (binary mode, so a line feed stays one line feed on
// every platform), with every step checked; and the one place where files shared with
// other programs are opened: appends that reach the file whole or not at all, and
// reads of regular files only. Replacing a file whole is base/reemplazo.h.

#include <cstdio>
#include <string>
#include <string_view>

namespace torremanta {

// One open output file. Open, write and close each throw ErrorES on failure; a file
// still open when the object dies is closed without a check (the failure that got
// it there is already on its way).
class ArchivoSalida {
public:
    enum class Modo {
        anexar,     // append, creating the file when missing
        exclusivo,  // create; fails when the path already exists
    };

    ArchivoSalida(const std::string& ruta, Modo modo);
    ~ArchivoSalida();
    ArchivoSalida(const ArchivoSalida&) = delete;
    ArchivoSalida& operator=(const ArchivoSalida&) = delete;

    // Writes every byte of `texto`.
    void escribir(std::string_view texto);
    // Flushes and closes; a failure here means the text may not have reached the file.
    void cerrar();

    const std::string& ruta() const { return ruta_; }

private:
    std::string ruta_;
    std::FILE* f_ = nullptr;
};

// Appends `texto` to the file at `ruta` in one open/write/close.
void anexar_a_archivo(const std::string& ruta, std::string_view texto);

// Appends `texto` to the regular file at `ruta` (created when missing) so that any other
// program appending through here, or reading through abrir_lectura with a shared lock,
// sees all of it or none of it: the whole append runs under an exclusive advisory lock
// (flock) on a descriptor opened for appending. With `completar_linea`, a file whose last
// byte ends no line gets a line feed before the text, so the text starts a line.
// A pipe or a device is refused without waiting for its other end; a lease that another
// program holds on the file is waited for until that program gives it up, as any open
// waits. On a file system that keeps no advisory locks the text is appended without the
// lock, and a console line says so.
// On any failure (the path is not a regular file, open, lock, a short or failed write)
// the file is cut back to its length before the append, still under the lock, and
// ErrorES is thrown: the file then holds exactly the bytes it held before. Without the
// lock it is cut back only while it ends where this append's own bytes end: when
// another program has appended meanwhile, the file is left as it is, so that its bytes
// are not erased, and the failure is reported all the same.
void anexar_entero(const std::string& ruta, std::string_view texto, bool completar_linea = false);

// A descriptor on the regular file at `ruta`, opened for reading; -1 when it cannot be
// opened, `causa` (when given) then holding the system's error number, or NO_ES_REGULAR
// (base/error_es.h). The caller closes it. Anything but a regular file (a folder, a
// pipe, a device, a link to one) is refused without waiting: a pipe given a file's name
// would otherwise hold the program until something wrote to it. A lease that another
// program holds on the file is waited for until it is given up, as any open waits. With
// `compartido`, a shared advisory lock (flock) is held until the descriptor is closed,
// so that a concurrent anexar_entero is seen whole or not at all; on a file system that
// keeps no such locks the file is read without it, and a console line says so; any
// other failure to lock is a failure to open.
int abrir_lectura(const std::string& ruta, bool compartido = false, int* causa = nullptr);

// Prepares the process for the writes above; the program calls it before anything else.
// It ignores SIGXFSZ, so that a write past the file-size limit (ulimit -f) fails with
// EFBIG as one on a full disk does: anexar_entero then cuts the file back and reports the
// failure, where the signal would end the program with a record half written.
void preparar_proceso();

}  // namespace torremanta
