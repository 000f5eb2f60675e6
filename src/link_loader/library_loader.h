// Opens a chat link library from a shared object that exports the six C functions.
#pragma once

#include <memory>
#include <string>

#include "wadapi/wadapi.h"

namespace linkloader {

struct LoadResult {
  std::unique_ptr<wadapi::Library> library;  // null when loading failed
  std::string error;  // why it failed, naming the path or the missing function
};

// path is made absolute before opening, since a bare name is never looked up beside the program.
LoadResult LoadLibrary(const std::string& path);

}  // namespace linkloader
