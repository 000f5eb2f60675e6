/*
 * Gives tests real folders and files on disk, and throws when one cannot be made, opened or
 * written, so that a test does not go on without it.
 */
#include "fakes/files.h"

#include <stdlib.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <system_error>

namespace testing_support {

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "spinvane-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable string, and pattern holds
  // the real name only after the call.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::system_error(errno, std::generic_category(), "cannot make a folder " + pattern);
  }
  path_ = pattern;
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports a failure instead of throwing, which in a destructor
  // would end the program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

core::HeldFolder Held(const std::filesystem::path& path) {
  auto held = core::HeldFolder::Open(path);
  if (const auto* why = std::get_if<std::string>(&held)) {
    throw std::runtime_error("cannot open " + path.string() + ": " + *why);
  }
  return std::get<core::HeldFolder>(std::move(held));
}

core::HeldFolder RemovedFolder(const TempFolder& within) {
  const std::filesystem::path path = within.Path() / "removed";
  std::filesystem::create_directory(path);
  core::HeldFolder held = Held(path);
  std::filesystem::remove(path);
  return held;
}

std::string ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteBytes(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Bytes may still sit in the stream's buffer; closing first lets the check see a failed flush.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace testing_support
