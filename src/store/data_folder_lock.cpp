/*
 * Keeps two hosts from using one data folder and tells the operator when that folder has moved,
 * vanished or returned. Take puts an exclusive flock on a file inside the folder, and the
 * DataFolderLock it returns owns the descriptor, whose closing gives the lock up. The messages
 * come separately, from what the held folder reports about its place.
 */
#include "store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace store {

std::variant<DataFolderLock, std::string> DataFolderLock::Take(const core::HeldFolder& folder) {
  const std::string named = folder.Named().string();
  // Opening relative to the folder's handle reaches the held folder even after its path changes.
  // O_NOFOLLOW refuses a symbolic link in the lock file's place, and O_CLOEXEC keeps a program
  // started by exec from inheriting the descriptor and the lock with it.
  const int fd = ::openat(folder.Handle(), std::string(kLockFileName).c_str(),
                          O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
  if (fd < 0) return "cannot lock the data folder " + named + ": " + std::strerror(errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, because close may overwrite errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      return "another host is using the data folder " + named +
             "; give this one a folder of its own with --data-dir";
    }
    return "cannot lock the data folder " + named + ": " + std::strerror(error);
  }
  return DataFolderLock(fd);
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  // The descriptor held before passes to other, whose destructor closes it.
  std::swap(fd_, other.fd_);
  return *this;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

void TellWhereTheDataFolderIs(core::HostConsole& host) {
  core::HeldFolder& folder = host.ports.folders.data;
  const auto place = folder.NewPlace();
  if (!place) return;
  const std::string named = folder.Named().string();
  using Kind = core::HeldFolder::Place::Kind;
  switch (place->kind) {
    case Kind::Named:
      host.ports.messages.ShowMessage("The data folder is at " + named +
                                      " again: this host's files are saved there.");
      return;
    case Kind::MovedTo:
      host.ports.messages.ShowMessage(
          "The data folder " + named + " was moved to " + place->path.string() +
          ": this host's settings, crash-protection file and lock stay with it there, and " +
          named + " is not this host's folder.");
      return;
    case Kind::Moved:
      host.ports.messages.ShowMessage(
          "The data folder " + named +
          " was moved, and the system does not say where: this host's settings, crash-protection "
          "file and lock stay with it, and " +
          named + " is not this host's folder.");
      return;
    case Kind::Removed:
      host.ports.messages.ShowMessage(
          "The data folder " + named +
          " was removed: this host cannot save its settings or crash-protection file any more.");
      return;
  }
}

}  // namespace store
