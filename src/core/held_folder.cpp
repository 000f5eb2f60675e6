/*
 * Opens a folder once and works from its handle afterwards. Where finds out whether the opening
 * path still leads to that folder and, if not, asks the system where it went. NewPlace passes on
 * only changes in that answer, and File uses it just for the path shown.
 */
#include "core/held_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>

namespace core {

FileAt::FileAt(const std::filesystem::path& path) : folder(AT_FDCWD), name(path), shown(path) {}

std::variant<HeldFolder, std::string> HeldFolder::Open(const std::filesystem::path& path) {
  // O_PATH holds the folder without needing to read it; files are opened relative to it.
  const int handle = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (handle < 0) return std::string(std::strerror(errno));
  return HeldFolder(std::make_shared<State>(handle, path));
}

HeldFolder::State::~State() {
  if (handle >= 0) ::close(handle);
}

HeldFolder::Place HeldFolder::Where() const {
  struct stat held {};
  struct stat named {};
  if (::fstat(state_->handle, &held) != 0) return {};
  // An inode number is unique only within its device, so both must match; a new folder at the old
  // path fails this.
  if (::stat(state_->named.c_str(), &named) == 0 && named.st_dev == held.st_dev &&
      named.st_ino == held.st_ino) {
    return {};
  }
  const std::string self = "/proc/self/fd/" + std::to_string(state_->handle);
  std::array<char, 4096> now{};
  const ssize_t length = ::readlink(self.c_str(), now.data(), now.size());
  const std::string_view where(now.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
  if (held.st_nlink == 0 || where.ends_with(" (deleted)")) return {Place::Kind::Removed, {}};
  // readlink cuts a long path short without an error, so a full buffer counts as an unknown place.
  if (where.empty() || static_cast<std::size_t>(length) == now.size()) {
    return {Place::Kind::Moved, {}};
  }
  return {Place::Kind::MovedTo, std::filesystem::path(where)};
}

std::optional<HeldFolder::Place> HeldFolder::NewPlace() {
  Place now = Where();
  // State starts with a default Place, Named, so an unmoved folder reports nothing at first.
  if (now == state_->given) return std::nullopt;
  state_->given = now;
  return now;
}

FileAt HeldFolder::File(std::string_view name) const {
  const Place place = Where();
  const std::filesystem::path& folder =
      place.kind == Place::Kind::MovedTo ? place.path : state_->named;
  return {state_->handle, std::string(name), folder / name};
}

}  // namespace core
