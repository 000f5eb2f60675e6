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

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace

std::string ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                        Durability durability) {
  std::string pattern = target.string() + ".XXXXXX";
  const int fd = ::mkstemp(pattern.data());  // a new file of our own, never an existing one
  if (fd < 0) return Failure("cannot create a file beside", target);
  const std::filesystem::path temporary = pattern;
  bool ok = ::fchmod(fd, S_IRUSR | S_IWUSR | S_IRGRP | S_IROTH) == 0 && WriteAll(fd, bytes) &&
            (durability == Durability::Flushed || ::fsync(fd) == 0);
  std::string error = ok ? std::string() : Failure("cannot write", temporary);
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = Failure("cannot write", temporary);
  }
  if (ok && ::rename(temporary.c_str(), target.c_str()) != 0) {
    ok = false;
    error = Failure("cannot replace", target);
  }
  if (!ok) ::unlink(temporary.c_str());
  return error;
}

}  // namespace core
