#pragma once
// Running a step of a test as a user without privileges: a file's permission bits mean
// nothing to root, who may write any file, so a test of what a user may not write runs
// that part as somebody else.

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <vector>

namespace torremanta::test {

// Runs `paso` in a child process, as the user "nobody" (65534) with the supplementary
// groups `grupos` when the tests run as root, and as the same user otherwise, and gives
// the child's exit status, which is what `paso` returned (254 when it threw); -1 when
// the child could not drop its privileges or did not end normally. The child shares
// nothing with the test but the files: what `paso` must tell, it tells through its
// result. Everything `paso` touches must be open to that user (a temporary folder made
// with permission bits 0777, say).
int como_usuario_sin_privilegios(const std::function<int()>& paso, const std::vector<gid_t>& grupos = {});

// Runs `paso` in a child process as the same user, with the same result: what `paso`
// returned, 254 when it threw, -1 when the child did not end normally. For a step that
// must not touch the test's own process (a memory limit, say).
int en_proceso_aparte(const std::function<int()>& paso);

// Whether that user may search and write the folder `carpeta`: a private temporary folder
// (TMPDIR of mode 0700, say) keeps it out of every folder made there.
bool alcanzable_sin_privilegios(const std::filesystem::path& carpeta);

}  // namespace torremanta::test

// Skips the test, with the reason, when the user without privileges cannot work in
// `carpeta`.
#define SALTAR_SI_NADIE_ALCANZA(carpeta)                                                        \
    if (!::torremanta::test::alcanzable_sin_privilegios(carpeta))                                \
    GTEST_SKIP() << "the user without privileges cannot reach " << (carpeta).string()          \
                 << ": its step would fail for that reason alone"
