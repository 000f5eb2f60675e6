// Feeds arbitrary bytes as an INI text and a batch of entries. On any text, the batch writer must
// give the bytes of writing the entries one by one, and the read index the values of the one-key
// read. On the text as a file gives it, every key written must read back the value last written
// to it, whenever no text of the entries holds a character of code 13 or less (a line break
// would start a line of its own) and no key holds "=" or starts with "[" (no caller writes such
// keys; they reach other keys' lines), and every other key must keep its value. Lists made of
// the entries, written straight into a text in their layout, give the batch writer's bytes, and
// such a text reads by its layout as through the index.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/state_list.h"
#include "fuzz_host.h"
#include "store/ini_document.h"
#include "store/ini_list_layout.h"
#include "store/ini_lists.h"
#include "store/ini_read_index.h"
#include "store/ini_text.h"
#include "store/snapshot_layout.h"

namespace {

using fuzzing::Require;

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

bool HoldsControl(std::string_view text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) <= 13) return true;
  }
  return false;
}

bool ReadsBackWhenWritten(const store::IniEntry& entry) {
  return !HoldsControl(entry.section) && !HoldsControl(entry.key) && !HoldsControl(entry.value) &&
         entry.key.find('=') == std::string::npos && !entry.key.starts_with('[');
}

void CheckBatchAndIndex(std::string_view text, const std::vector<store::IniEntry>& entries) {
  std::string oneByOne(text);
  for (const store::IniEntry& entry : entries) {
    oneByOne = store::IniTextWrite(oneByOne, entry.section, entry.key, entry.value);
  }
  Require(store::IniTextWriteAll(text, entries) == oneByOne,
          "the batch writes the bytes of one by one");

  const store::IniReadIndex index{std::string(text)};
  for (const store::IniEntry& entry : entries) {
    Require(
        index.Read(entry.section, entry.key) == store::IniTextRead(text, entry.section, entry.key),
        "the read index reads as the one-key read");
  }
}

void CheckReadBack(std::string_view fileBytes, const std::vector<store::IniEntry>& entries) {
  for (const store::IniEntry& entry : entries) {
    if (!ReadsBackWhenWritten(entry)) return;
  }
  const std::string text = store::IniTextOfFile(fileBytes);
  const std::string written = store::IniTextWriteAll(text, entries);
  Require(store::IniTextOfFile(written) == written, "a written text is read as it is written");
  // The last value written to each section and key, both matched without regard to case.
  std::map<std::pair<std::string, std::string>, const store::IniEntry*> last;
  for (const store::IniEntry& entry : entries) {
    last[{store::IniLower(entry.section), store::IniLower(entry.key)}] = &entry;
  }
  const store::IniReadIndex index{written};
  for (const auto& [name, entry] : last) {
    Require(store::IniTextRead(written, entry->section, entry->key) == entry->value,
            "a written key reads back its value");
    Require(index.Read(entry->section, entry->key) == entry->value,
            "a written key reads back its value through the index");
  }
  // Every other entry of the text, its key without "=", keeps its value; the tidy-up may only
  // strip characters of code 13 or less from the end of the last line.
  const store::IniReadIndex original{text};
  std::string_view section;
  bool inSection = false;
  for (std::size_t start = 0; start < text.size();) {
    const std::string_view line = store::IniNextLine(text, start);
    if (line.starts_with('[')) {
      inSection = line.size() >= 2 && line.back() == ']';
      section = inSection ? line.substr(1, line.size() - 2) : std::string_view();
      continue;
    }
    const std::size_t equals = line.find('=');
    if (!inSection || equals == std::string_view::npos) continue;
    const std::string key(line.substr(0, equals));
    if (last.contains({store::IniLower(section), store::IniLower(key)})) continue;
    const std::string before = original.Read(section, key);
    if (HoldsControl(before)) continue;
    Require(index.Read(section, key) == before, "a key that is not written keeps its value");
  }
}

// A list of the values of each run of entries of one section; the last entry's key is the value
// of the one that ends the batch.
void CheckLists(std::string_view fileBytes, const std::vector<store::IniEntry>& entries) {
  const std::string text = store::IniTextOfFile(fileBytes);
  std::deque<core::StateList> items;
  std::vector<store::IniList> lists;
  for (const store::IniEntry& entry : entries) {
    if (lists.empty() || lists.back().section != entry.section) {
      lists.push_back({entry.section, &items.emplace_back()});
    }
    items.back().Append(std::string(entry.value));
  }
  const store::IniEntry last{store::kRoundSection, store::kRoundKey,
                             entries.empty() ? "" : entries.back().key};
  if (const auto source = store::IniListsText(text, lists, last)) {
    std::string straight;
    for (std::string_view block = source->Next(); !block.empty(); block = source->Next()) {
      straight.append(block);
    }
    // The same entries, in file bytes as a batch of the file codes them.
    store::IniListEntries batch(lists, last);
    std::deque<std::string> coded;
    for (store::IniEntry& entry : batch.Entries()) {
      if (!store::IniIsFileText(entry.value, true)) {
        entry.value = coded.emplace_back(store::IniFileText(entry.value, true));
      }
    }
    Require(straight == store::IniTextWriteAll(text, batch.Entries()),
            "lists written straight give the batch writer's bytes");
  }
  if (const auto layout = store::IniListLayout::Of(text)) {
    const store::IniReadIndex index{text};
    for (const store::IniEntry& entry : entries) {
      if (entry.key.find('=') != std::string_view::npos) continue;
      Require(std::string(layout->Read(entry.section, entry.key)) ==
                  index.Read(entry.section, entry.key),
              "a text in the layout of lists reads as through the index");
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string_view> fields = Fields(fuzzing::AsText(data, size));
  std::vector<store::IniEntry> entries;
  for (std::size_t i = 1; i + 2 < fields.size(); i += 3) {
    entries.push_back({fields[i], fields[i + 1], fields[i + 2]});
  }
  CheckBatchAndIndex(fields.front(), entries);
  CheckReadBack(fields.front(), entries);
  CheckLists(fields.front(), entries);
  return 0;
}
