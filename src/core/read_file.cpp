/*
 * Opens the name first and then asks the open descriptor for type and size, so the checks and the
 * bytes concern one file even if the name is replaced meanwhile. ReadWholeFile owns the descriptor
 * and sorts the errors of opening; ReadOpened checks and reads but leaves closing to it. A failure
 * part way drops the bytes already read.
 */
#include "core/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace core {
namespace {

// What stands at a name that is not a regular file, in the operator's words.
std::string NotRegular(mode_t mode) {
  const char* what = "something else";
  if (S_ISDIR(mode)) {
    what = "a folder";
  } else if (S_ISFIFO(mode)) {
    what = "a named pipe";
  } else if (S_ISCHR(mode) || S_ISBLK(mode)) {
    what = "a device";
  } else if (S_ISSOCK(mode)) {
    what = "a socket";
  } else if (S_ISLNK(mode)) {
    what = "a symbolic link";
  }
  return std::string("it is ") + what + ", not a regular file";
}

std::string SizeText(std::uintmax_t bytes) {
  // With a bound of 2097152 the text is "2 MiB"; 1500000, no whole multiple, stays "1500000
  // bytes".
  constexpr std::uintmax_t kMiB = 1 << 20;
  return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB"
                           : std::to_string(bytes) + " bytes";
}

WholeFile Failed(std::string why) { return {WholeFile::Outcome::Failed, {}, std::move(why)}; }

WholeFile ReadOpened(int fd, std::uintmax_t largest) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) return Failed(std::strerror(errno));
  if (!S_ISREG(status.st_mode)) return Failed(NotRegular(status.st_mode));
  if (static_cast<std::uintmax_t>(status.st_size) > largest) {
    return Failed("it is larger than " + SizeText(largest));
  }
  WholeFile read{WholeFile::Outcome::Read, {}, {}};
  // The size is fixed here, so bytes appended during the read are left out and the bound holds.
  read.bytes.resize(static_cast<std::size_t>(status.st_size));
  std::size_t got = 0;
  while (got < read.bytes.size()) {
    const ssize_t now = ::read(fd, read.bytes.data() + got, read.bytes.size() - got);
    if (now < 0 && errno == EINTR) continue;
    if (now < 0) return Failed(std::strerror(errno));
    if (now == 0) break;  // the file shrank meanwhile: what is there is read
    got += static_cast<std::size_t>(now);
  }
  read.bytes.resize(got);
  return read;
}

}  // namespace

WholeFile ReadWholeFile(const FileAt& file, std::uintmax_t largest, LinkAtName link) {
  // Without O_NONBLOCK, opening a named pipe that has no writer would wait here, before fstat
  // could refuse it.
  const int flags =
      O_RDONLY | O_NONBLOCK | O_CLOEXEC | (link == LinkAtName::Refused ? O_NOFOLLOW : 0);
  const int fd = ::openat(file.folder, file.name.c_str(), flags);
  if (fd < 0) {
    // The default outcome is Missing; a followed link whose target is gone ends here too.
    if (errno == ENOENT) return {};
    if (errno == ELOOP && link == LinkAtName::Refused) return Failed(NotRegular(S_IFLNK));
    return Failed(std::strerror(errno));
  }
  WholeFile read = ReadOpened(fd, largest);
  ::close(fd);
  return read;
}

}  // namespace core
