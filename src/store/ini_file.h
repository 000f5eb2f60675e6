// The only access to the two INI files: single keys read and written by the INI text rules,
// and batches that apply many entries to the text in memory and replace the file once.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace store {

struct IniEntry {
  std::string section;
  std::string key;
  std::string value;
};

// Texts are the host's UTF-8; the files hold Windows-1252.
// Returns the value of the first matching entry, or the empty text; creates a missing file.
std::string INIread(const std::filesystem::path& file, std::string_view section,
                    std::string_view key);
// Sets one key. Returns an empty text on success, else why the file could not be written.
std::string INIwrite(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, std::string_view value);
// Applies the entries in order, with exactly the bytes that writing them one by one would give,
// and replaces the file once. Returns an empty text on success, else why it failed.
std::string INIwriteAll(const std::filesystem::path& file, const std::vector<IniEntry>& entries);

// Many reads of one file that does not change meanwhile: the file is read once.
class IniReader {
 public:
  explicit IniReader(const std::filesystem::path& file);  // creates a missing file
  ~IniReader();
  IniReader(const IniReader&) = delete;
  IniReader& operator=(const IniReader&) = delete;
  // The same value as INIread of the file as it was when the reader was made.
  [[nodiscard]] std::string Read(std::string_view section, std::string_view key) const;
  // How many lines the file had: an upper bound for any count it can hold.
  [[nodiscard]] std::size_t LineCount() const;

 private:
  struct Index;
  std::unique_ptr<Index> index_;
};

}  // namespace store
