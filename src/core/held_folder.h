// A folder held by its handle. The host reads and replaces its files relative to the open folder,
// so that a folder moved while the host runs takes the host's files with it, and a new folder at
// the old path is never written by this host.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace core {

// Where a file is: its name within a folder held open, or a path that a tool or a test names,
// taken from the current folder. Shown is the path the operator is told.
struct FileAt {
  FileAt(int folderHandle, std::string fileName, std::filesystem::path shownPath)
      : folder(folderHandle), name(std::move(fileName)), shown(std::move(shownPath)) {}
  // A file named by its path; implicit, so that a path serves wherever a file is asked for.
  FileAt(const std::filesystem::path& path);

  int folder;  // a folder's handle, or AT_FDCWD for a path
  std::string name;
  std::filesystem::path shown;
};

class HeldFolder {
 public:
  // No folder: no file of it can be opened. For a host that keeps no files.
  HeldFolder() : state_(std::make_shared<State>(-1, std::filesystem::path())) {}
  // The folder at path, held from now on, or the system's words for why it cannot be opened.
  static std::variant<HeldFolder, std::string> Open(const std::filesystem::path& path);

  // The folder's handle (opened O_PATH): for the *at system calls, and for a library that takes
  // only paths, through /proc/self/fd.
  [[nodiscard]] int Handle() const { return state_->handle; }
  // The path the folder was opened by.
  [[nodiscard]] const std::filesystem::path& Named() const { return state_->named; }

  // Where the folder is now.
  struct Place {
    enum class Kind {
      Named,    // its path still names it
      MovedTo,  // moved to path
      Moved,    // moved, and the system does not say where
      Removed,
    };
    Kind kind = Kind::Named;
    std::filesystem::path path;
    bool operator==(const Place&) const = default;
  };
  [[nodiscard]] Place Where() const;
  // Where the folder is when that differs from what the last call gave (the first call compares
  // with its path): each change once, for telling the operator. Copies share what was given.
  std::optional<Place> NewPlace();

  // A file of the folder, shown under the folder's path, or where the folder is now.
  [[nodiscard]] FileAt File(std::string_view name) const;

 private:
  struct State {
    State(int folderHandle, std::filesystem::path path)
        : handle(folderHandle), named(std::move(path)) {}
    State(const State&) = delete;
    State& operator=(const State&) = delete;
    ~State();
    int handle;
    std::filesystem::path named;
    Place given;
  };
  explicit HeldFolder(std::shared_ptr<State> state) : state_(std::move(state)) {}
  std::shared_ptr<State> state_;
};

}  // namespace core
