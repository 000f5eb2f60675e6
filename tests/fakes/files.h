// Files for a run on fakes: temporary folders of its own, held folders, whole files as bytes.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/held_folder.h"

namespace testing_support {

// A new folder of its own under the system's temporary folder, made by mkdtemp so that no one
// else's file or link can stand at its name; removed with the object.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  [[nodiscard]] const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The folder at path, held by its handle; throws when it cannot be opened.
core::HeldFolder Held(const std::filesystem::path& path);
// A folder held and then removed, as an operator may remove the data folder: nothing can be made
// in it.
core::HeldFolder RemovedFolder(const TempFolder& within);

// A whole file's bytes; empty when there is no file.
std::string ReadBytes(const std::filesystem::path& path);

// Replaces a whole file with these bytes; throws when they cannot all be written.
void WriteBytes(const std::filesystem::path& path, std::string_view bytes);

}  // namespace testing_support
