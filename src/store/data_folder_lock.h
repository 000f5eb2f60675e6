// One host per data folder: an advisory lock on "spinvane.lock" in the folder, held for the whole
// run. The kernel drops it when the process ends, however it ends, so a killed host never blocks
// the next one. The lock file is opened by the folder's handle, so it stays in the folder this
// host holds wherever that folder is moved.
#pragma once

#include <string>
#include <string_view>
#include <variant>

#include "core/held_folder.h"
#include "core/host_console.h"

namespace store {

inline constexpr std::string_view kLockFileName = "spinvane.lock";

class DataFolderLock {
 public:
  // The lock on folder, or the one line that says why it cannot be had.
  static std::variant<DataFolderLock, std::string> Take(const core::HeldFolder& folder);

  DataFolderLock(DataFolderLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  DataFolderLock& operator=(DataFolderLock&& other) noexcept;
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  explicit DataFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

// Tells the operator in a box, once each time it changes, that the data folder's path no longer
// names the folder this host holds, and where its files go now. Called before each use of the
// files.
void TellWhereTheDataFolderIs(core::HostConsole& host);

}  // namespace store
