// Replaces a file as a whole: written beside its target, then renamed over it, so that a crash
// leaves the old file or the new one, never a mix, and a link planted at the name is replaced
// rather than followed.
#pragma once

#include <sys/types.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "core/held_folder.h"

namespace core {

enum class Durability {
  Flushed,  // handed to the system before the rename: enough for a scratch copy
  Synced,   // the file on the disk before the rename and the rename after it: survives a power cut
};

// The system calls of a replacement, as a seam: a test records their order or makes one fail.
// Each returns what the system call returns and leaves errno set on failure.
class FileCalls {
 public:
  virtual ~FileCalls() = default;
  // A new file of its own at name within folder, the last six characters of the name replaced,
  // as mkstemp does. It is locked (flock) for as long as it stays open, which tells a clean-up
  // that a live writer owns it.
  virtual int CreateUnique(int folder, std::string& name);
  virtual ssize_t Write(int fd, const void* bytes, std::size_t size);
  virtual int Sync(int fd);                                          // fsync
  virtual int Rename(int folder, const char* from, const char* to);  // renameat within folder
  virtual int SyncFolder(int folder);                                // fsync of an opened folder
};

// The bytes of a replacement, handed over block by block, so that a large file need not be held
// whole in memory first.
class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // The next block, valid until the next call; empty at the end.
  virtual std::string_view Next() = 0;
};

// Returns an empty text on success, else why the file could not be written; the old file is
// then untouched. A new file gets the mode the umask gives; a replaced one keeps its mode. The
// temporary file beside the target is named "." NAME TEMPORARY-MARK and six letters or digits.
std::string ReplaceFile(const FileAt& target, std::string_view bytes, Durability durability);
std::string ReplaceFile(const FileAt& target, std::string_view bytes, Durability durability,
                        FileCalls& calls);
std::string ReplaceFile(const FileAt& target, ByteSource& bytes, Durability durability,
                        FileCalls& calls);
std::string ReplaceFile(const FileAt& target, ByteSource& bytes, Durability durability);

inline constexpr std::string_view kTemporaryMark = "~spinvane-temporary-";

// For a scratch file, which nobody reads back and a crash may leave cut short: a regular file of
// ours with no other name is rewritten in place, saving a new file and a rename on every write;
// anything else at the name (nothing, a link, a file with a second name or another owner, a pipe)
// is replaced as by ReplaceFile, flushed. Returns why it could not be written, or an empty text.
std::string RewriteScratchFile(const FileAt& target, ByteSource& bytes);

// Removes what a replacement of one of these files left in the folder when its process was
// killed: regular files of ours with a temporary file's name that no live writer holds locked.
// Nothing else is touched, however its name looks.
void RemoveLeftoverTemporaries(const HeldFolder& folder,
                               std::initializer_list<std::string_view> fileNames);

}  // namespace core
