#pragma once
// The file-name limit that this test program's folders report, set by the test: it
// links its own pathconf (nombre_maximo.cpp) in place of the C library's, which answers
// as the file system does unless a NombreMaximo is in force.

namespace torremanta::test {

// While it lives, pathconf(carpeta, _PC_NAME_MAX) answers `bytes` for every folder, as a
// FAT volume answers 1530 (six bytes for each of its 255 characters).
class NombreMaximo {
public:
    explicit NombreMaximo(long bytes);
    ~NombreMaximo();
    NombreMaximo(const NombreMaximo&) = delete;
    NombreMaximo& operator=(const NombreMaximo&) = delete;
};

}  // namespace torremanta::test
