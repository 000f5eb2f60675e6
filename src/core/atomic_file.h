// Replaces a file as a whole: written beside its target, then renamed over it, so that a crash
// leaves the old file or the new one, never a mix, and a link planted at the name is replaced
// rather than followed.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace core {

enum class Durability {
  Flushed,  // handed to the system before the rename: enough for a scratch copy
  Synced,   // on the disk before the rename: for files that must survive a power cut
};

// Returns an empty text on success, else why the file could not be written.
std::string ReplaceFile(const std::filesystem::path& target, std::string_view bytes,
                        Durability durability);

}  // namespace core
