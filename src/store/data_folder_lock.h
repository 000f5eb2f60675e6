// One host per data folder: an advisory lock on "spinvane.lock" in the folder, held for the whole
// run. The kernel drops it when the process ends, however it ends, so a killed host never blocks
// the next one.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace store {

inline constexpr std::string_view kLockFileName = "spinvane.lock";

class DataFolderLock {
 public:
  // The lock on folder, or the one line that says why it cannot be had.
  static std::variant<DataFolderLock, std::string> Take(const std::filesystem::path& folder);

  DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

// Removes the temporary files that a host killed while it wrote left beside the settings and
// recovery files (their name, "." and six letters or digits). Call it with the lock held: another
// host's write in progress would otherwise lose its file.
void RemoveLeftoverTemporaries(const std::filesystem::path& folder);

}  // namespace store
