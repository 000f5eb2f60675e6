// Reads a whole file that the host keeps, under the rules every such file shares: only a regular
// file is read, up to a bound, and opening it never blocks, so that a named pipe or a device at
// its name is refused rather than waited on or read without end.
#pragma once

#include <cstdint>
#include <string>

#include "core/held_folder.h"

namespace core {

struct WholeFile {
  enum class Outcome { Read, Missing, Failed };
  Outcome outcome = Outcome::Missing;
  std::string bytes;
  std::string why;  // when Failed, for the operator: "it is a named pipe, not a regular file"
};

// Whether a symbolic link at the name is read through or refused.
enum class LinkAtName { Followed, Refused };

// A file that shrinks while it is read gives what is there.
WholeFile ReadWholeFile(const FileAt& file, std::uintmax_t largest, LinkAtName link);

}  // namespace core
