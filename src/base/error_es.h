#pragma once
// The one failure type for input and output: a file that cannot be opened, read,
// written or closed. Callers catch it where a file is used, print their own Spanish
// console line and go on. Its text names the file and says why, in Spanish whatever the
// process's locale: the causes users meet come from one table (causa), anything else
// shows the system's own error number.

#include <stdexcept>
#include <string>
#include <string_view>

namespace torremanta {

// Not a system error number: the path names something other than a regular file (a
// folder, a pipe, a device, a link to one or to nothing).
inline constexpr int NO_ES_REGULAR = -1;
// Not a system error number either: what the checks found at a path was replaced by
// something else before it was used (another program's doing).
inline constexpr int SUSTITUIDO = -2;

// Why a call failed, for the system error number `error` (or NO_ES_REGULAR, SUSTITUIDO): "no queda
// espacio en el disco", "sin permiso", ...; "error del sistema número N" for a number
// the table does not know.
std::string causa(int error);

class ErrorES : public std::runtime_error {
public:
    // A failure whose whole text is `que`.
    explicit ErrorES(const std::string& que) : std::runtime_error(que) {}
    // A failure on the file `ruta`, whose text is "<que> <ruta>: <cause>", the cause being
    // `motivo`.
    ErrorES(std::string_view que, const std::string& ruta, std::string_view motivo);
    // The same with the cause of the system error number `error` (or NO_ES_REGULAR,
    // SUSTITUIDO). A missing path (ENOENT) says whether its folder exists.
    ErrorES(std::string_view que, const std::string& ruta, int error);

    // The words before the file, the file the failure names, and the cause; all empty for
    // a failure built from a whole text.
    const std::string& que() const { return que_; }
    const std::string& ruta() const { return ruta_; }
    const std::string& motivo() const { return motivo_; }
    // "<ruta>: <cause>", what a caller that prints words of its own adds after them; the
    // whole text for a failure built from one.
    std::string archivo_y_causa() const;

private:
    std::string que_;
    std::string ruta_;
    std::string motivo_;
};

}  // namespace torremanta
