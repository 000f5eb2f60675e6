#include "store/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <system_error>

#include "core/atomic_file.h"
#include "link/code_page.h"
#include "store/ini_document.h"
#include "store/ini_read_index.h"
#include "store/ini_text.h"

namespace store {
namespace {

namespace fs = std::filesystem;

// Every access first makes sure the file exists, empty if it was missing, and that its owner may
// write it. Returns why that failed, or an empty text.
std::string PrepareFile(const fs::path& file) {
  std::error_code error;
  const auto status = fs::status(file, error);
  if (status.type() == fs::file_type::not_found) {
    return core::ReplaceFile(file, {}, core::Durability::Synced);
  }
  if (error) return "cannot reach " + file.string() + ": " + error.message();
  if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) {
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, error);
    if (error) return "cannot make " + file.string() + " writable: " + error.message();
  }
  return {};
}

// Prepares the file and reads it whole. Returns why that failed, or an empty text.
std::string ReadFileBytes(const fs::path& file, std::string& bytes) {
  if (std::string prepared = PrepareFile(file); !prepared.empty()) return prepared;
  std::ifstream in(file, std::ios::binary);
  char buffer[1 << 16];
  while (in && (in.read(buffer, sizeof buffer) || in.gcount() > 0)) {
    bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
  }
  if (in.is_open() && !in.bad()) return {};
  return "cannot read " + file.string() + ": " + std::strerror(errno);
}

}  // namespace

std::string INIread(const std::filesystem::path& file, std::string_view section,
                    std::string_view key) {
  std::string bytes;
  if (!ReadFileBytes(file, bytes).empty()) return {};
  return hostlink::FromCodePage(
      IniTextRead(bytes, hostlink::ToCodePage(section), hostlink::ToCodePage(key)));
}

std::string INIwrite(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, std::string_view value) {
  return INIwriteAll(file, {IniEntry{std::string(section), std::string(key), std::string(value)}});
}

std::string INIwriteAll(const std::filesystem::path& file, const std::vector<IniEntry>& entries) {
  if (entries.empty()) return {};  // no write: a missing file stays missing
  std::string bytes;
  if (std::string error = ReadFileBytes(file, bytes); !error.empty()) return error;
  std::vector<IniEntry> coded;
  coded.reserve(entries.size());
  for (const IniEntry& entry : entries) {
    coded.push_back({hostlink::ToCodePage(entry.section), hostlink::ToCodePage(entry.key),
                     hostlink::ToCodePage(entry.value)});
  }
  return core::ReplaceFile(file, IniTextWriteAll(bytes, coded), core::Durability::Synced);
}

struct IniReader::Index {
  IniReadIndex values;
  std::size_t lines;
};

IniReader::IniReader(const std::filesystem::path& file) {
  std::string bytes;
  if (!ReadFileBytes(file, bytes).empty()) bytes.clear();
  const auto lines = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
  index_ = std::make_unique<Index>(Index{IniReadIndex(std::move(bytes)), lines});
}

std::size_t IniReader::LineCount() const { return index_->lines; }

IniReader::~IniReader() = default;

std::string IniReader::Read(std::string_view section, std::string_view key) const {
  return hostlink::FromCodePage(
      index_->values.Read(hostlink::ToCodePage(section), hostlink::ToCodePage(key)));
}

}  // namespace store
