/*
 * Writes new content to a locked temporary file beside the target and renames it over the target;
 * the ReplaceFile overloads all end in the one that takes a ByteSource and a FileCalls. The file
 * lock links writers and clean-up: a writer holds it from creation until after the rename, and
 * RemoveLeftoverTemporaries deletes only files whose lock it can get. RewriteScratchFile takes a
 * shorter way, in place, and falls back to ReplaceFile when the file at the name does not qualify.
 * Errors travel as text built from errno, so the order of calls around a failure matters.
 */
#include "core/atomic_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>
#include <utility>

namespace core {
namespace {

// Used both to make the unique endings and to recognise them, so that clean-up accepts what
// CreateUnique can produce.
constexpr std::string_view kLetters =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kUniqueLetters = 6;

// Reads errno, so it has to run before a close or an unlink can overwrite the cause.
std::string Failure(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// The folder part of a file's name, with its separator, and the file's own name.
std::pair<std::string_view, std::string_view> SplitName(std::string_view name) {
  // "a/b.txt" gives "a/" and "b.txt"; a name without a slash gives an empty folder. Both views
  // point into the argument.
  const std::size_t slash = name.rfind('/');
  if (slash == std::string_view::npos) return {{}, name};
  return {name.substr(0, slash + 1), name.substr(slash + 1)};
}

// The temporary file's name beside the target: hidden, and marked as the host's own.
std::string TemporaryName(std::string_view target) {
  // Staying in the target's folder keeps the later rename within one file system. The six X are
  // placeholders that CreateUnique overwrites.
  const auto [folder, file] = SplitName(target);
  return std::string(folder) + "." + std::string(file) + std::string(kTemporaryMark) +
         std::string(kUniqueLetters, 'X');
}

// The folder that holds the file, opened for syncing it.
int OpenFolderOf(const FileAt& file) {
  // Copied into a string because openat needs a terminating null, which a view into the middle of
  // a name lacks. The caller closes the descriptor.
  const std::string folder(SplitName(file.name).first);
  return ::openat(file.folder, folder.empty() ? "." : folder.c_str(),
                  O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// A write may take only part of the bytes: if 4 of 10 are written, the loop goes on with the other
// 6. An interrupted write is simply tried again.
bool WriteAll(FileCalls& calls, int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = calls.Write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

// A replaced file keeps its mode; a new one keeps what its creation with 0666 and the umask gave.
bool KeepModeOf(const FileAt& target, int fd) {
  struct stat existing {};
  // Flag 0 follows a link, so a link to a regular file passes on the mode of the file it points
  // to.
  if (::fstatat(target.folder, target.name.c_str(), &existing, 0) != 0 ||
      !S_ISREG(existing.st_mode)) {
    return true;
  }
  // The mask drops the file type and keeps the permission and special bits: 0100640 becomes 0640.
  return ::fchmod(fd, static_cast<mode_t>(existing.st_mode & 07777)) == 0;
}

FileCalls& RealCalls() {
  static FileCalls calls;
  return calls;
}

// Gives all its bytes in the first block and an empty one after that. It only views the bytes, so
// they must outlive it.
class WholeBytes final : public ByteSource {
 public:
  explicit WholeBytes(std::string_view bytes) : bytes_(bytes) {}
  std::string_view Next() override { return std::exchange(bytes_, {}); }

 private:
  std::string_view bytes_;
};

bool WriteEvery(FileCalls& calls, int fd, ByteSource& bytes) {
  // An empty block means the end, so a source must not return one midway. Each block is written
  // out before the next is asked for, which may invalidate it.
  for (std::string_view block = bytes.Next(); !block.empty(); block = bytes.Next()) {
    if (!WriteAll(calls, fd, block)) return false;
  }
  return true;
}

bool IsTemporaryOf(std::string_view name, std::initializer_list<std::string_view> fileNames) {
  if (!name.starts_with('.')) return false;
  name.remove_prefix(1);
  // The min keeps the subtraction from wrapping on names shorter than six, which would make substr
  // throw; such names then fail the size check.
  const std::string_view unique = name.substr(name.size() - std::min(name.size(), kUniqueLetters));
  return unique.size() == kUniqueLetters &&
         unique.find_first_not_of(kLetters) == std::string_view::npos &&
         std::any_of(fileNames.begin(), fileNames.end(), [&](std::string_view file) {
           // The exact length leaves no room for extra characters between the parts: for "b.txt"
           // it is 5 + 20 + 6 = 31 after the leading dot.
           return name.size() == file.size() + kTemporaryMark.size() + kUniqueLetters &&
                  name.starts_with(file) && name.substr(file.size()).starts_with(kTemporaryMark);
         });
}

}  // namespace

// The name must hold at least six characters; on success it is left as the name actually created.
int FileCalls::CreateUnique(int folder, std::string& name) {
  // As mkstemp, but created with 0666 so that the umask, not a fixed 0600, decides the mode.
  static std::mt19937_64 engine{std::random_device{}()};
  const std::size_t stem = name.size() - kUniqueLetters;
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t i = stem; i < name.size(); ++i) {
      name[i] = kLetters[engine() % kLetters.size()];
    }
    const int fd =
        ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0 && errno == EEXIST) continue;
    // Only a name already in use is worth another try; any other error goes to the caller through
    // errno.
    if (fd < 0) return -1;
    // A clean-up that locked the new file before this writer did removes it: take another.
    struct stat status {};
    // Only a lock held by someone else counts as taken; if locking fails for another reason, the
    // file is used without a lock.
    const bool taken = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    // A link count of 0 means that a clean-up had already removed the file and let go of its lock
    // before this writer got it.
    if (taken || (::fstat(fd, &status) == 0 && status.st_nlink == 0)) {
      ::close(fd);
      continue;
    }
    return fd;
  }
  // Set by hand, since the last attempt may have ended in the close above and not in EEXIST.
  errno = EEXIST;
  return -1;
}

ssize_t FileCalls::Write(int fd, const void* bytes, std::size_t size) {
  return ::write(fd, bytes, size);
}

int FileCalls::Sync(int fd) { return ::fsync(fd); }

int FileCalls::Rename(int folder, const char* from, const char* to) {
  return ::renameat(folder, from, folder, to);
}

int FileCalls::SyncFolder(int folder) { return ::fsync(folder); }

std::string ReplaceFile(const FileAt& target, std::string_view bytes, Durability durability) {
  return ReplaceFile(target, bytes, durability, RealCalls());
}

std::string ReplaceFile(const FileAt& target, std::string_view bytes, Durability durability,
                        FileCalls& calls) {
  WholeBytes whole(bytes);
  return ReplaceFile(target, whole, durability, calls);
}

std::string ReplaceFile(const FileAt& target, ByteSource& bytes, Durability durability) {
  return ReplaceFile(target, bytes, durability, RealCalls());
}

std::string ReplaceFile(const FileAt& target, ByteSource& bytes, Durability durability,
                        FileCalls& calls) {
  std::string temporary = TemporaryName(target.name);
  const int fd = calls.CreateUnique(target.folder, temporary);  // a new file of our own
  if (fd < 0) return Failure("cannot create a file beside", target.shown);
  const std::filesystem::path shownTemporary =
      target.shown.parent_path() / SplitName(temporary).second;
  const bool flushOnly = durability == Durability::Flushed;
  // The chain stops at the first failing step, so errno still tells of that step when the message
  // is built.
  bool ok =
      KeepModeOf(target, fd) && WriteEvery(calls, fd, bytes) && (flushOnly || calls.Sync(fd) == 0);
  std::string error = ok ? std::string() : Failure("cannot write", shownTemporary);
  if (ok && calls.Rename(target.folder, temporary.c_str(), target.name.c_str()) != 0) {
    ok = false;
    error = Failure("cannot replace", target.shown);
  }
  if (!ok) {
    ::unlinkat(target.folder, temporary.c_str(), 0);
    ::close(fd);
    return error;
  }
  // Closed only once renamed, so that its lock keeps a clean-up away until then; a synced file's
  // errors were all told by its fsync.
  if (::close(fd) != 0) return Failure("cannot write", target.shown);
  if (flushOnly) return {};
  // The rename lives in the folder: without syncing it a power cut can bring the old file back.
  const int folder = OpenFolderOf(target);
  const bool synced = folder >= 0 && calls.SyncFolder(folder) == 0;
  // Kept across the close, which may change errno before Failure reads it.
  const int syncError = errno;
  if (folder >= 0) ::close(folder);
  errno = syncError;
  return synced ? std::string() : Failure("cannot sync the folder of", target.shown);
}

std::string RewriteScratchFile(const FileAt& target, ByteSource& bytes) {
  // Opened without O_TRUNC, so that nothing is emptied before the checks below have passed.
  // O_NONBLOCK keeps a pipe without a reader from blocking the open.
  const int fd =
      ::openat(target.folder, target.name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1 ||
      status.st_uid != ::geteuid()) {
    if (fd >= 0) ::close(fd);
    return ReplaceFile(target, bytes, Durability::Flushed);
  }
  // Emptied first, or a shorter text would leave the tail of the old one behind it.
  bool ok = ::ftruncate(fd, 0) == 0 && WriteEvery(RealCalls(), fd, bytes);
  std::string error = ok ? std::string() : Failure("cannot write", target.shown);
  // A close error is told only if the writing went well, so that the first cause is kept.
  if (::close(fd) != 0 && ok) error = Failure("cannot write", target.shown);
  return error;
}

void RemoveLeftoverTemporaries(const HeldFolder& folder,
                               std::initializer_list<std::string_view> fileNames) {
  // A second descriptor, because closedir closes the one it was given and the held folder must
  // stay open.
  const int listed = ::openat(folder.Handle(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listed < 0) return;
  DIR* entries = ::fdopendir(listed);
  if (entries == nullptr) {
    ::close(listed);
    return;
  }
  while (const dirent* entry = ::readdir(entries)) {
    if (!IsTemporaryOf(entry->d_name, fileNames)) continue;
    // Opened to lock and inspect the file itself; a link fails to open and is skipped, and a pipe
    // does not block.
    const int fd =
        ::openat(folder.Handle(), entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat status {};
    // A live writer holds its temporary file locked until it has renamed it.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlinkat(folder.Handle(), entry->d_name, 0);
    }
    ::close(fd);
  }
  ::closedir(entries);
}

}  // namespace core
