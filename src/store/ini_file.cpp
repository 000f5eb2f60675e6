#include "store/ini_file.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "core/atomic_file.h"
#include "core/read_file.h"
#include "linkkit/code_page.h"
#include "store/ini_document.h"
#include "store/ini_list_layout.h"
#include "store/ini_lists.h"
#include "store/ini_read_index.h"
#include "store/ini_text.h"

namespace store {
namespace {

struct FileBytes {
  IniReader::Outcome outcome = IniReader::Outcome::Missing;  // Read when the bytes are there
  std::string bytes;
  std::string why;  // when Failed
};

// Reads a whole file as it is, its bytes not yet made its text (IniMakeTextOfFile), which a file in
// the lists' layout already is. A link at the name is read through.
FileBytes ReadFile(const core::FileAt& file) {
  core::WholeFile read = core::ReadWholeFile(file, kLargestIniFile, core::LinkAtName::Followed);
  switch (read.outcome) {
    case core::WholeFile::Outcome::Read:
      return {IniReader::Outcome::Read, std::move(read.bytes), {}};
    case core::WholeFile::Outcome::Missing:
      break;
    case core::WholeFile::Outcome::Failed:
      return {IniReader::Outcome::Failed, {}, std::move(read.why)};
  }
  return {};
}

std::string ReadError(const std::filesystem::path& file, const std::string& why) {
  return "cannot read " + file.string() + ": " + why;
}

// Why a text of this size is not written: no read would take the file back.
std::string TooLarge(const std::filesystem::path& file) {
  return "cannot write " + file.string() +
         ": it would be larger than 64 MiB, which the host could not read back; the file stays as "
         "it was";
}

// The writes of a replacement, failed before the rename once the file would be larger than a
// read takes: the text of lists is made a block at a time, so its size is known as it is written.
class BoundedWrites final : public core::FileCalls {
 public:
  ssize_t Write(int fd, const void* bytes, std::size_t size) override {
    if (written_ + size > kLargestIniFile) {
      tooLarge_ = true;
      errno = EFBIG;
      return -1;
    }
    const ssize_t done = core::FileCalls::Write(fd, bytes, size);
    if (done > 0) written_ += static_cast<std::size_t>(done);
    return done;
  }
  [[nodiscard]] bool TooLarge() const { return tooLarge_; }

 private:
  std::uintmax_t written_ = 0;
  bool tooLarge_ = false;
};

// Replaces the file with the text, unless the text is larger than a read takes: then nothing is
// replaced.
std::string Replace(const core::FileAt& file, std::string_view text) {
  if (text.size() > kLargestIniFile) return TooLarge(file.shown);
  return core::ReplaceFile(file, text, core::Durability::Synced);
}
std::string Replace(const core::FileAt& file, core::ByteSource& text) {
  BoundedWrites calls;
  const std::string error = core::ReplaceFile(file, text, core::Durability::Synced, calls);
  return calls.TooLarge() ? TooLarge(file.shown) : error;
}

// Makes the entries' host texts file text: in the files' code page, each value on one line. Texts
// that need no change stay views of the host's text; the rest is converted into converted.
void ToFileText(std::vector<IniEntry>& entries, std::deque<std::string>& converted) {
  const auto fileText = [&converted](std::string_view text, bool oneLine) -> std::string_view {
    if (IniIsFileText(text, oneLine)) return text;
    return converted.emplace_back(IniFileText(text, oneLine));
  };
  // Entries come a section at a time, each naming the same text: it is converted once.
  std::string_view section;
  std::string_view fileSection;
  for (IniEntry& entry : entries) {
    if (entry.section.data() != section.data() || entry.section.size() != section.size()) {
      section = entry.section;
      fileSection = fileText(section, false);
    }
    entry = {fileSection, fileText(entry.key, false), fileText(entry.value, true)};
  }
}

// The lists written into a file of these bytes: straight from the lists when the bytes are in
// their layout, else entry by entry into the bytes made text.
std::string WriteLists(const core::FileAt& file, std::string& bytes, std::span<const IniList> lists,
                       const IniEntry& trailing) {
  bytes.erase(0, IniLeadingSkip(bytes));  // as the text of the file leaves it out
  if (const auto source = IniListsText(bytes, lists, trailing)) return Replace(file, *source);
  IniMakeTextOfFile(bytes);
  IniListEntries entries(lists, trailing);
  std::deque<std::string> converted;
  ToFileText(entries.Entries(), converted);
  // Each item of the lists is a line of its own in the new text: lists whose items alone are too
  // large are refused before the text is made. (The trailing entry is left out: the tidy-up may
  // trim its line.)
  std::size_t items = 0;
  for (const IniEntry& entry : std::span(entries.Entries()).first(entries.Entries().size() - 1)) {
    items += entry.value.size();
  }
  if (items > kLargestIniFile) return TooLarge(file.shown);
  return Replace(file, IniTextWriteAll(bytes, entries.Entries()));
}

}  // namespace

std::string INIread(const core::FileAt& file, std::string_view section, std::string_view key) {
  FileBytes read = ReadFile(file);
  IniMakeTextOfFile(read.bytes);
  return linkkit::FromCodePage(
      IniTextRead(read.bytes, linkkit::ToCodePage(section), linkkit::ToCodePage(key)));
}

std::string INIwrite(const core::FileAt& file, std::string_view section, std::string_view key,
                     std::string_view value) {
  return INIwriteAll(file, {IniEntry{section, key, value}});
}

std::string INIwriteAll(const core::FileAt& file, std::vector<IniEntry> entries) {
  if (entries.empty()) return {};  // no write: a missing file stays missing
  FileBytes read = ReadFile(file);
  if (read.outcome == IniReader::Outcome::Failed) return ReadError(file.shown, read.why);
  IniMakeTextOfFile(read.bytes);
  std::deque<std::string> converted;
  ToFileText(entries, converted);
  return Replace(file, IniTextWriteAll(read.bytes, entries));
}

std::string INIwriteLists(const core::FileAt& file, std::span<const IniList> lists,
                          const IniEntry& trailing) {
  FileBytes read = ReadFile(file);
  if (read.outcome == IniReader::Outcome::Failed) return ReadError(file.shown, read.why);
  return WriteLists(file, read.bytes, lists, trailing);
}

std::string INIwriteListsFresh(const core::FileAt& file, std::span<const IniList> lists,
                               const IniEntry& trailing) {
  std::string nothing;
  return WriteLists(file, nothing, lists, trailing);
}

// A text in the layout of lists is read by the places of its lines; any other by the general
// index.
struct IniReader::Index {
  std::string text;
  std::optional<IniListLayout> lists;
  std::optional<IniReadIndex> values;
  std::size_t lines;
};

IniReader::IniReader(const core::FileAt& file) : file_(file.shown) {
  FileBytes read = ReadFile(file);
  outcome_ = read.outcome;
  why_ = std::move(read.why);
  index_ = std::make_unique<Index>(Index{std::move(read.bytes), std::nullopt, std::nullopt, 0});
  std::string& text = index_->text;
  text.erase(0, IniLeadingSkip(text));  // as the text of the file leaves it out
  index_->lists = IniListLayout::Of(text);
  if (index_->lists) {
    index_->lines = index_->lists->LineCount();
  } else {
    IniMakeTextOfFile(text);
    // Every line of the text ends in CR LF, its only line break, but for a last one without one.
    index_->lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    if (!text.empty() && !text.ends_with("\r\n")) ++index_->lines;
    index_->values.emplace(std::move(index_->text));
  }
  const bool empty = index_->lists ? index_->lists->Sections().empty() : index_->values->Empty();
  if (outcome_ == Outcome::Read && empty) outcome_ = Outcome::Missing;
}

std::size_t IniReader::LineCount() const { return index_->lines; }

std::string IniReader::Error() const {
  return outcome_ == Outcome::Failed ? ReadError(file_, why_) : std::string();
}

std::string IniReader::Unusable(std::string_view kind, std::string_view section) const {
  switch (outcome_) {
    case Outcome::Read:
      if (section.empty() || Holds(section)) return {};
      break;
    case Outcome::Failed:
      return Error();
    case Outcome::Missing:
      break;
  }
  return "there is no " + std::string(kind) + " " + std::filesystem::absolute(file_).string() +
         ", or it holds nothing";
}

IniReader::~IniReader() = default;

namespace {

// A name of the host's text in the files' code page: the text itself when it is ASCII, which
// reads the same there, as most names and every number are; else its conversion in storage.
std::string_view InCodePage(std::string_view text, std::string& storage) {
  if (linkkit::AsciiRun(text) == text.size()) return text;
  storage = linkkit::ToCodePage(text);
  return storage;
}

// A value of the file as the host's text.
std::string InHostText(std::string_view value) {
  return linkkit::AsciiRun(value) == value.size() ? std::string(value)
                                                  : linkkit::FromCodePage(value);
}

}  // namespace

std::string IniReader::Read(std::string_view section, std::string_view key) const {
  std::string sectionInFile;
  std::string keyInFile;
  section = InCodePage(section, sectionInFile);
  key = InCodePage(key, keyInFile);
  if (index_->values) return InHostText(index_->values->Read(section, key));
  // A key holding "=" may match the start of a value: the rules' own read finds it.
  if (key.find('=') != std::string_view::npos) {
    return InHostText(IniTextRead(index_->text, section, key));
  }
  return InHostText(index_->lists->Read(section, key));
}

std::vector<std::string> IniReader::ReadNumbered(std::string_view section,
                                                 std::size_t count) const {
  std::string sectionInFile;
  std::vector<std::string> values;
  values.reserve(count);
  section = InCodePage(section, sectionInFile);
  if (index_->values) {
    index_->values->ReadNumbered(
        section, count, [&values](std::string_view value) { values.push_back(InHostText(value)); });
    return values;
  }
  values.resize(count);
  index_->lists->ForNumbered(section, count,
                             [&values](std::size_t number, std::string_view value, bool ascii) {
                               if (ascii) {
                                 values[number].assign(value);
                               } else {
                                 values[number] = linkkit::FromCodePage(value);
                               }
                             });
  return values;
}

bool IniReader::Holds(std::string_view section) const {
  std::string sectionInFile;
  section = InCodePage(section, sectionInFile);
  return index_->values ? index_->values->Holds(section) : index_->lists->Find(section) != nullptr;
}

std::size_t IniReader::NumberedEntries(std::string_view section) const {
  std::string sectionInFile;
  section = InCodePage(section, sectionInFile);
  if (index_->values) return index_->values->NumberedEntries(section);
  const IniListLayout::Section* found = index_->lists->Find(section);
  return found == nullptr ? 0 : found->count;
}

}  // namespace store
