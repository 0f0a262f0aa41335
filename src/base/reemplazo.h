#pragma once
// Replacing a file whole: the save of a position and of the style files.

#include <string>
#include <string_view>

namespace torremanta {

// Why reemplazar_archivo would refuse `ruta`, as a system error number, NO_ES_REGULAR or
// SUSTITUIDO (base/error_es.h: a link pointed elsewhere while it was being followed); 0
// when it takes it as its target: a regular file that the running user may write, a
// symbolic link to one that the system lets the user follow, or a name that is not there
// (ENOENT; its folder is not looked at). NO_ES_REGULAR only for a path that is there and
// is something else: a folder, a pipe, a device, a link to one, to nothing, or a loop of
// links. Any other failure of the checks is its own cause: EACCES for a folder the user
// may not search or a link the system will not follow (another user's link in a sticky
// folder, under fs.protected_symlinks), ENAMETOOLONG, EIO, ... Opens nothing but the path
// of a link, to follow it as the system would.
int rechazo_de_reemplazo(const std::string& ruta);

// Replaces the content of the file at `ruta` with `texto`, keeping the file what it was:
// its owner, group, permission bits (set-user-ID and set-group-ID included) and access
// list, and every name it has.
// - A new file, or one with a single name whose owner, group, bits and access list a
//   fresh file in its folder can take on (the user's own file; any file, for root), is
//   replaced through a temporary: the text is written whole to a hidden new file
//   ".<name>.<number>.tmp" in the same folder, which takes the file's owner and access
//   list before the text and its bits after it, and until then can be opened by nobody
//   who could not read the old file (its owner, and those the file's own access list
//   names); it is put on disk (fsync), renamed over the target, and the folder is put on
//   disk, so that the rename is there when this returns. A failure before the rename
//   removes the temporary and leaves the target as it was; after a crash or a power cut
//   the file holds either its old bytes or all of the new ones, and a save killed before
//   its rename leaves the temporary, which may be deleted. The temporary's name stays
//   within 255 bytes and the file system's limit, however long the target's is.
//   Extended attributes other than the access list (user.*, security labels) are not
//   carried over.
// - Any other existing file (one with more names than one, one whose owner, group, bits
//   or access list the user may not give a new file, one in a folder that takes no new
//   file, one that cannot be renamed over because something is mounted on its name) is
//   written in place: opened without following a link, and written only if it is the
//   very file (device and inode) the checks saw, else refused with nothing written. The
//   old bytes that the new text covers are read first where the user may read it (a
//   failed read refuses the save), so memory is bounded by the new text whatever the
//   file's size; the new length is reserved without changing the file's length, so that
//   a full disk fails before any byte changes where the file system can reserve space
//   (not on a copy-on-write one such as btrfs, where writing over a byte takes new space
//   too). A write or a cut to the new length that fails part-way writes the old bytes
//   back and cuts the file to its old length: the failure then leaves the old text whole
//   under every name, and says so, or says that it may not be on disk when syncing it
//   back fails. Only when the user may not read the file, or putting the old bytes back
//   fails too (a full copy-on-write disk), can a failure leave it torn, and its text says
//   that it may be. A crash in the middle of an in-place write can leave the file torn;
//   a crash after the reservation leaves the reserved space past the end of the file
//   until the next save. The owner (or root) writing in place keeps the set-ID bits,
//   which the write clears; another user writing in place cannot give them back (the
//   kernel allows it to the owner only), so the file loses them, and so does an owner
//   outside the file's group its set-group-ID bit.
// A target that rechazo_de_reemplazo refuses (a folder, a pipe, a device, a link to one or
// to nothing, a file the user may not write, a file on a read-only disk, a path whose
// checks fail) is refused before anything is written, and nothing waits on it. A symbolic
// link stays a link: the file it names is the one replaced. Throws ErrorES, whose text
// names `ruta` and the cause; a failed write says whether the file is as it was (a new
// file that failed is not there, and nothing is claimed of it); a failure once the file
// holds the new text (it could not be put on disk) says that it has the new content.
// Memory that runs out is a failure like any other, with its text.
void reemplazar_archivo(const std::string& ruta, std::string_view texto);

}  // namespace torremanta
