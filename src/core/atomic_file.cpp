/*
 * Writes new content to a uniquely named file beside the target and renames it over the target
 * once everything has succeeded. The overloads all end in the one taking a ByteSource and
 * FileCalls; the others wrap a single text as a source or fill in the real system calls. Beside
 * the target means in the same folder, and so normally on the same file system, which rename
 * needs. Errors travel as text, with empty meaning success. Scratch files take a shorter path that
 * writes in place where the existing file qualifies, and otherwise falls back to a flushed
 * replacement.
 */
#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <random>
#include <string_view>
#include <utility>

namespace core {
namespace {

// Reads errno, so it has to be called right after the failing call, before another one can
// overwrite it.
std::string Failure(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

// A write may take only part of the bytes, so the loop drops what was accepted and goes on with
// the rest. A call interrupted by a signal is simply repeated.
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
bool KeepModeOf(const std::filesystem::path& target, int fd) {
  // A missing target, or one that is not a regular file, has no mode to keep and counts as
  // success. The mask drops the file type: 0100644 becomes 0644.
  struct stat old {};
  if (::stat(target.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return true;
  return ::fchmod(fd, static_cast<mode_t>(old.st_mode & 07777)) == 0;
}

FileCalls& RealCalls() {
  static FileCalls calls;
  return calls;
}

// Gives its text once and is empty from then on, which is how a source marks its end. It holds
// only a view, so the bytes must outlive it.
class OnePiece final : public ByteSource {
 public:
  explicit OnePiece(std::string_view bytes) : bytes_(bytes) {}
  std::string_view Next() override { return std::exchange(bytes_, {}); }

 private:
  std::string_view bytes_;
};

// An empty piece ends the loop, so a source must not return one in the middle.
bool WriteEvery(FileCalls& calls, int fd, ByteSource& bytes) {
  for (std::string_view piece = bytes.Next(); !piece.empty(); piece = bytes.Next()) {
    if (!WriteAll(calls, fd, piece)) return false;
  }
  return true;
}

}  // namespace

int FileCalls::CreateUnique(std::string& pattern) {
  // As mkstemp, but created with 0666 so that the umask, not a fixed 0600, decides the mode.
  constexpr std::string_view kLetters =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::mt19937_64 engine{std::random_device{}()};
  // The pattern must have at least six characters, or this subtraction would wrap.
  const std::size_t stem = pattern.size() - 6;  // the pattern ends in "XXXXXX"
  for (int attempt = 0; attempt < 100; ++attempt) {
    for (std::size_t i = stem; i < pattern.size(); ++i) {
      pattern[i] = kLetters[engine() % kLetters.size()];
    }
    const int fd = ::open(pattern.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // Only a name already taken is worth another try; other errors, such as a missing folder,
    // would come back each time. After 100 taken names errno is still EEXIST for the caller.
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

ssize_t FileCalls::Write(int fd, const void* bytes, std::size_t size) {
  return ::write(fd, bytes, size);
}

int FileCalls::Sync(int fd) { return ::fsync(fd); }

int FileCalls::Rename(const char* from, const char* to) { return ::rename(from, to); }

int FileCalls::SyncFolder(const char* folder) {
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int synced = ::fsync(fd);
  // Saved because close may change errno, and the caller reports the error of the fsync.
  const int error = errno;
  ::close(fd);
  errno = error;
  return synced;
}

std::string ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                        Durability durability) {
  return ReplaceFile(target, bytes, durability, RealCalls());
}

std::string ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                        Durability durability, FileCalls& calls) {
  OnePiece piece(bytes);
  return ReplaceFile(target, piece, durability, calls);
}

std::string ReplaceFile(const std::filesystem::path& target, ByteSource& bytes,
                        Durability durability) {
  return ReplaceFile(target, bytes, durability, RealCalls());
}

std::string ReplaceFile(const std::filesystem::path& target, ByteSource& bytes,
                        Durability durability, FileCalls& calls) {
  std::string pattern = target.string() + ".XXXXXX";
  const int fd = calls.CreateUnique(pattern);  // a new file of our own, never an existing one
  if (fd < 0) return Failure("cannot create a file beside", target);
  const std::filesystem::path temporary = pattern;
  const bool flushOnly = durability == Durability::Flushed;
  // The steps stop at the first failure, so errno still belongs to that step when the message is
  // built on the next line. Sync comes after the last byte and before the rename, so that the new
  // name cannot reach the disk ahead of its content.
  bool ok =
      KeepModeOf(target, fd) && WriteEvery(calls, fd, bytes) && (flushOnly || calls.Sync(fd) == 0);
  std::string error = ok ? std::string() : Failure("cannot write", temporary);
  // The descriptor is closed on failure too, but its error counts only if all went well before, so
  // the first cause is the one reported.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = Failure("cannot write", temporary);
  }
  if (ok && calls.Rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = Failure("cannot replace", target);
  }
  if (!ok) {
    ::unlink(temporary.c_str());
    return error;
  }
  // The rename lives in the folder: without syncing it a power cut can bring the old file back.
  const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
  if (!flushOnly && calls.SyncFolder(folder.c_str()) != 0) {
    return Failure("cannot sync the folder of", target);
  }
  return {};
}

std::string RewriteScratchFile(const std::filesystem::path& target, ByteSource& bytes) {
  // O_NOFOLLOW makes a link fail to open, and O_NONBLOCK keeps a pipe without a reader from
  // blocking. There is no O_TRUNC, because nothing may be cut before the checks below have passed;
  // they query the open descriptor, so they describe the very file that is written.
  const int fd = ::open(target.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  struct stat status {};
  if (fd < 0 || ::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink != 1 ||
      status.st_uid != ::geteuid()) {
    if (fd >= 0) ::close(fd);
    return ReplaceFile(target, bytes, Durability::Flushed);
  }
  // From here a failure leaves the file empty or cut short, which a scratch file allows.
  bool ok = ::ftruncate(fd, 0) == 0 && WriteEvery(RealCalls(), fd, bytes);
  std::string error = ok ? std::string() : Failure("cannot write", target);
  if (::close(fd) != 0 && ok) error = Failure("cannot write", target);
  return error;
}

}  // namespace core
