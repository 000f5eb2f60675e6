#include "core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace core {
namespace {

std::string Failure(std::string_view what, const std::filesystem::path& path) {
  return std::string(what) + " " + path.string() + ": " + std::strerror(errno);
}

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

// The mode of a new file: what the umask leaves of read and write for all. Read once, at the
// first replacement, since reading the umask means setting it.
mode_t NewFileMode() {
  static const mode_t mode = [] {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
  }();
  return mode;
}

// The mode the new file takes: the replaced file's own, or the umask's for a new name.
mode_t ModeFor(const std::filesystem::path& target) {
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
    return static_cast<mode_t>(old.st_mode & 07777);
  }
  return NewFileMode();
}

FileCalls& RealCalls() {
  static FileCalls calls;
  return calls;
}

}  // namespace

int FileCalls::CreateUnique(std::string& pattern) { return ::mkstemp(pattern.data()); }

ssize_t FileCalls::Write(int fd, const void* bytes, std::size_t size) {
  return ::write(fd, bytes, size);
}

int FileCalls::Sync(int fd) { return ::fsync(fd); }

int FileCalls::Rename(const char* from, const char* to) { return ::rename(from, to); }

int FileCalls::SyncFolder(const char* folder) {
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int synced = ::fsync(fd);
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
  std::string pattern = target.string() + ".XXXXXX";
  const int fd = calls.CreateUnique(pattern);  // a new file of our own, never an existing one
  if (fd < 0) return Failure("cannot create a file beside", target);
  const std::filesystem::path temporary = pattern;
  const bool flushOnly = durability == Durability::Flushed;
  bool ok = ::fchmod(fd, ModeFor(target)) == 0 && WriteAll(calls, fd, bytes) &&
            (flushOnly || calls.Sync(fd) == 0);
  std::string error = ok ? std::string() : Failure("cannot write", temporary);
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

}  // namespace core
