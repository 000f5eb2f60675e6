#include "store/ini_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>

#include "core/atomic_file.h"
#include "link/code_page.h"
#include "store/ini_document.h"
#include "store/ini_read_index.h"
#include "store/ini_text.h"

namespace store {
namespace {

namespace fs = std::filesystem;

struct FileBytes {
  IniReader::Outcome outcome = IniReader::Outcome::Missing;  // Read when the bytes are there
  std::string bytes;
  std::string error;
};

FileBytes Failed(const fs::path& file, const std::string& why) {
  return {IniReader::Outcome::Failed, {}, "cannot read " + file.string() + ": " + why};
}

// Reads a whole file as it is. Only a regular file is read, and opening never blocks, so a named
// pipe or a device at the name is refused rather than waited on or read without end.
FileBytes ReadFile(const fs::path& file) {
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (errno == ENOENT) return {};
    return Failed(file, std::strerror(errno));
  }
  FileBytes read{IniReader::Outcome::Read, {}, {}};
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    read = Failed(file, std::strerror(errno));
  } else if (!S_ISREG(status.st_mode)) {
    read = Failed(file, "it is not a regular file");
  } else if (static_cast<std::uintmax_t>(status.st_size) > kLargestIniFile) {
    read = Failed(file, "it is larger than 64 MiB");
  } else {
    read.bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t got = 0;
    while (got < read.bytes.size()) {
      const ssize_t now = ::read(fd, read.bytes.data() + got, read.bytes.size() - got);
      if (now < 0 && errno == EINTR) continue;
      if (now < 0) {
        read = Failed(file, std::strerror(errno));
        break;
      }
      if (now == 0) break;  // the file shrank meanwhile: what is there is read
      got += static_cast<std::size_t>(now);
    }
    read.bytes.resize(got);
  }
  ::close(fd);
  if (read.outcome == IniReader::Outcome::Read) IniMakeTextOfFile(read.bytes);
  return read;
}

// Puts the entries into the files' code page, each value on one line. ASCII without line breaks
// is the same in both and stays a view of the host's text; the rest is converted into converted.
void Code(std::vector<IniEntry>& entries, std::deque<std::string>& converted) {
  const auto code = [&converted](std::string_view text, bool oneLine) -> std::string_view {
    // One pass over the mostly short texts, for both questions.
    unsigned high = 0;
    unsigned breaks = 0;
    for (const char c : text) {
      high |= static_cast<unsigned char>(c) & 0x80U;
      breaks |= static_cast<unsigned>(c == '\r') | static_cast<unsigned>(c == '\n');
    }
    const bool plain = high == 0;
    if (plain && (!oneLine || breaks == 0)) return text;
    std::string& bytes =
        converted.emplace_back(plain ? std::string(text) : hostlink::ToCodePage(text));
    // A value is one line: a break inside it would start a line of its own in the file.
    if (oneLine) {
      std::replace_if(
          bytes.begin(), bytes.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    }
    return bytes;
  };
  // Entries come a section at a time, each naming the same text: it is converted once.
  std::string_view section;
  std::string_view codedSection;
  for (IniEntry& entry : entries) {
    if (entry.section.data() != section.data() || entry.section.size() != section.size()) {
      section = entry.section;
      codedSection = code(section, false);
    }
    entry = {codedSection, code(entry.key, false), code(entry.value, true)};
  }
}

}  // namespace

std::string INIread(const std::filesystem::path& file, std::string_view section,
                    std::string_view key) {
  const FileBytes read = ReadFile(file);
  return hostlink::FromCodePage(
      IniTextRead(read.bytes, hostlink::ToCodePage(section), hostlink::ToCodePage(key)));
}

std::string INIwrite(const std::filesystem::path& file, std::string_view section,
                     std::string_view key, std::string_view value) {
  return INIwriteAll(file, {IniEntry{section, key, value}});
}

std::string INIwriteAll(const std::filesystem::path& file, std::vector<IniEntry> entries) {
  if (entries.empty()) return {};  // no write: a missing file stays missing
  const FileBytes read = ReadFile(file);
  if (read.outcome == IniReader::Outcome::Failed) return read.error;
  std::deque<std::string> converted;
  Code(entries, converted);
  return core::ReplaceFile(file, IniTextWriteAll(read.bytes, entries), core::Durability::Synced);
}

std::string INIwriteFresh(const std::filesystem::path& file, std::vector<IniEntry> entries) {
  std::deque<std::string> converted;
  Code(entries, converted);
  return core::ReplaceFile(file, IniTextWriteAll({}, entries), core::Durability::Synced);
}

struct IniReader::Index {
  IniReadIndex values;
  std::size_t lines;
};

IniReader::IniReader(const std::filesystem::path& file) : file_(file) {
  FileBytes read = ReadFile(file);
  outcome_ = read.outcome;
  error_ = std::move(read.error);
  // Every line of the text ends in CR LF, its only line break, but for a last one without a break.
  auto lines = static_cast<std::size_t>(std::count(read.bytes.begin(), read.bytes.end(), '\n'));
  if (!read.bytes.empty() && !read.bytes.ends_with("\r\n")) ++lines;
  index_ = std::make_unique<Index>(Index{IniReadIndex(std::move(read.bytes)), lines});
  if (outcome_ == Outcome::Read && index_->values.Empty()) outcome_ = Outcome::Missing;
}

std::size_t IniReader::LineCount() const { return index_->lines; }

std::string IniReader::Unusable(std::string_view kind) const {
  switch (outcome_) {
    case Outcome::Read:
      return {};
    case Outcome::Failed:
      return error_;
    case Outcome::Missing:
      break;
  }
  return "there is no " + std::string(kind) + " " + std::filesystem::absolute(file_).string() +
         ", or it holds nothing";
}

IniReader::~IniReader() = default;

namespace {

// ASCII reads the same in the code page: most names and every number need no conversion.
std::string_view Coded(std::string_view text, std::string& storage) {
  if (hostlink::AsciiRun(text) == text.size()) return text;
  storage = hostlink::ToCodePage(text);
  return storage;
}

std::string Decoded(std::string_view value) {
  return hostlink::AsciiRun(value) == value.size() ? std::string(value)
                                                   : hostlink::FromCodePage(value);
}

}  // namespace

std::string IniReader::Read(std::string_view section, std::string_view key) const {
  std::string codedSection;
  std::string codedKey;
  return Decoded(index_->values.Read(Coded(section, codedSection), Coded(key, codedKey)));
}

std::vector<std::string> IniReader::ReadNumbered(std::string_view section,
                                                 std::size_t count) const {
  std::string codedSection;
  std::vector<std::string> values;
  values.reserve(count);
  index_->values.ReadNumbered(
      Coded(section, codedSection), count,
      [&values](std::string_view value) { values.push_back(Decoded(value)); });
  return values;
}

}  // namespace store
