/*
 * Keeps a second host out of a data folder through flock on an open file, and clears leftover
 * temporary files. The lock lives as long as the descriptor in DataFolderLock; the file itself
 * stays on disk, so its presence alone does not mean that a host is running.
 */
#include "store/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <system_error>

#include "store/payout_settings.h"
#include "store/recovery.h"

namespace store {

std::variant<DataFolderLock, std::string> DataFolderLock::Take(
    const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kLockFileName;
  // A symbolic link at this name is refused. Close-on-exec matters because a started program that
  // inherited the descriptor would keep the lock after the host ended.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0) {
    return "cannot lock the data folder " + folder.string() + ": " + std::strerror(errno);
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved first, since close may change errno.
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
      return "another host is using the data folder " + folder.string() +
             "; give this one a folder of its own with --data-dir";
    }
    return "cannot lock the data folder " + folder.string() + ": " + std::strerror(error);
  }
  return DataFolderLock(fd);
}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
  // After the swap, other holds the lock this object had and releases it when destroyed.
  std::swap(fd_, other.fd_);
  return *this;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

void RemoveLeftoverTemporaries(const std::filesystem::path& folder) {
  const auto isTemporary = [](std::string_view name) {
    for (const std::string_view file : {kSettingsFileName, kRecoveryFileName}) {
      // Seven is the dot plus six characters: for "a.ini", "a.ini.x7Kq2Z" has 5 + 7 = 12 and
      // matches.
      if (name.size() != file.size() + 7 || !name.starts_with(file) || name[file.size()] != '.') {
        continue;
      }
      const std::string_view suffix = name.substr(file.size() + 1);
      if (std::all_of(suffix.begin(), suffix.end(),
                      [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; })) {
        return true;
      }
    }
    return false;
  };
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    if (entry.is_regular_file(error) && isTemporary(entry.path().filename().string())) {
      std::filesystem::remove(entry.path(), error);
    }
  }
}

}  // namespace store
