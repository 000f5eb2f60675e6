// Feeds arbitrary bytes as an INI text and a batch of entries: the batch writer must give the
// bytes of writing the entries one by one, and the read index the values of the one-key read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/ini_document.h"
#include "store/ini_read_index.h"
#include "store/ini_text.h"

namespace {

// The input is fields separated by NUL: the text, then section, key and value of each entry.
std::vector<std::string_view> Fields(std::string_view input) {
  std::vector<std::string_view> fields;
  for (std::size_t start = 0;;) {
    const std::size_t end = input.find('\0', start);
    fields.push_back(input.substr(start, end - start));
    if (end == std::string_view::npos) return fields;
    start = end + 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> fields =
      Fields(std::string_view(reinterpret_cast<const char*>(data), size));
  const std::string_view text = fields.front();
  std::vector<store::IniEntry> entries;
  for (std::size_t i = 1; i + 2 < fields.size(); i += 3) {
    entries.push_back(
        {std::string(fields[i]), std::string(fields[i + 1]), std::string(fields[i + 2])});
  }
  std::string oneByOne(text);
  for (const store::IniEntry& entry : entries) {
    oneByOne = store::IniTextWrite(oneByOne, entry.section, entry.key, entry.value);
  }
  if (store::IniTextWriteAll(text, entries) != oneByOne) __builtin_trap();

  const store::IniReadIndex index{std::string(text)};
  for (const store::IniEntry& entry : entries) {
    const std::string expected = store::IniTextRead(text, entry.section, entry.key);
    if (index.Read(entry.section, entry.key) != expected) __builtin_trap();
  }
  return 0;
}
