#include "link/read_chat.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "core/atomic_file.h"
#include "core/packed_lines.h"
#include "core/text.h"
#include "link/link_calls.h"
#include "linkkit/code_page.h"

namespace hostlink {
namespace {

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

// The scratch file's bytes, piece by piece: the chat text in the code page, then CR LF. The
// link's own bytes go as they are. The host's text goes a long stretch of ASCII as it is (it reads
// the same in both), the rest converted a block at a time; a block ends before a byte that can
// only continue a UTF-8 sequence, so no character is cut in two.
class ScratchBytes final : public core::ByteSource {
 public:
  enum class From { CodePage, Text };
  ScratchBytes(std::string_view text, From from)
      : rest_(text), inCodePage_(from == From::CodePage) {}

  std::string_view Next() override {
    if (rest_.empty()) {
      finished_ = true;
      return std::exchange(lineBreak_, {});
    }
    const std::size_t ascii = inCodePage_ ? rest_.size() : linkkit::AsciiRun(rest_);
    if (ascii >= kBlock || ascii == rest_.size()) return Take(ascii);
    std::size_t end = std::min(kBlock, rest_.size());
    while (end < rest_.size() && (static_cast<unsigned char>(rest_[end]) & 0xC0) == 0x80) ++end;
    block_.clear();
    block_.reserve(end);  // no character takes more bytes in the code page
    exact_ = linkkit::AppendCodePage(block_, Take(end)) && exact_;
    return block_;
  }

  // Whether all of the host's text went out, each character as a byte of its own.
  [[nodiscard]] bool Exact() const { return finished_ && exact_; }

 private:
  static constexpr std::size_t kBlock = 1 << 20;

  std::string_view Take(std::size_t count) {
    const std::string_view taken = rest_.substr(0, count);
    rest_.remove_prefix(count);
    return taken;
  }

  std::string_view rest_;
  bool inCodePage_;
  std::string_view lineBreak_ = "\r\n";
  std::string block_;
  bool exact_ = true;
  bool finished_ = false;
};

// Returns why the file could not be written, or an empty text.
std::string WriteScratchFile(const core::HostConsole& host, ScratchBytes& bytes) {
  return core::RewriteScratchFile(host.ports.folders.scratch.File(kScratchFileName), bytes);
}

// A line as the scratch file gives it back: through the code page and widened again.
std::string_view Widened(std::string_view line, std::string& coded, std::string& widened) {
  coded.clear();
  linkkit::AppendCodePage(coded, line);
  widened.clear();
  linkkit::AppendFromCodePage(widened, coded);
  return widened;
}

// The last line of the text that holds the transcript key and a colon.
std::optional<std::string_view> LastHostLine(std::string_view text) {
  for (std::size_t key = text.rfind(kTranscriptKey); key != std::string_view::npos;) {
    const std::size_t breakBefore = text.rfind('\r', key);
    std::size_t start = breakBefore == std::string_view::npos ? 0 : breakBefore + 1;
    if (start > 0 && text[start] == '\n') ++start;
    const std::string_view line =
        text.substr(start, std::min(text.find('\r', key), text.size()) - start);
    if (line.find(':') != std::string_view::npos) return line;
    if (start == 0) break;
    key = text.rfind(kTranscriptKey, start - 1);
  }
  return std::nullopt;
}

}  // namespace

// The scratch file holds the chat text converted to the code page, which is the link's own bytes:
// it is written from them while they last, and the host's text is converted only when the link
// handed none over. The lines are those of the file read back: they end at CR LF or a lone CR,
// the file ending in CR LF after the text, and each is widened from the code page. A CR or LF
// stands for itself in both encodings and never inside a character, and ASCII keeps every byte,
// so the lines are cut from the text itself; only when the code page lacks one of its characters
// is each line with other than ASCII sent through the code page and back. The transcript key and
// the colon are ASCII too, so the host's line is found in the text as it is.
void ReadChat(core::HostConsole& host) {
  // The transcript lets go of the last chat text first, so the new one can take its room.
  core::PackedLines lines = host.WAList.TakeLines();
  lines.Clear();
  std::optional<std::string> linkBytesWritten;  // why they could not be, or empty
  CallDapiGetAllText(host, [&](std::string_view bytes) {
    ScratchBytes coded(bytes, ScratchBytes::From::CodePage);
    linkBytesWritten = WriteScratchFile(host, coded);
  });
  const std::string_view text = host.worldsawaytext;
  bool exact = true;  // the link's bytes widen to the text exactly
  std::string error;
  if (linkBytesWritten) {
    error = std::move(*linkBytesWritten);
  } else {
    ScratchBytes coded(text, ScratchBytes::From::Text);
    error = WriteScratchFile(host, coded);
    exact = coded.Exact();
  }
  // Without the file the read goes on in memory, and the operator hears of it once.
  if (!error.empty() && !host.scratchFileWarned) {
    host.scratchFileWarned = true;
    host.ports.messages.ShowMessage("The chat text could not be kept in the scratch file (" +
                                    error + "). The chat is still read; this is said only once.");
  }

  // Lines that read back as they are stay parts of the chat text; only when some do not are the
  // lines copies of their own.
  if (exact) {
    lines.Share(host.worldsawaytext.Share());
  } else {
    lines.Reserve(text.size(), 0);
  }
  std::string coded;
  std::string widened;
  for (std::size_t start = 0;;) {
    const std::size_t end = std::min(text.find('\r', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    if (!IsBlank(line) && exact) {
      lines.AddPart(start, end);
    } else if (!IsBlank(line)) {
      lines.Add(linkkit::AsciiRun(line) == line.size() ? line : Widened(line, coded, widened));
    }
    if (end == text.size()) break;
    start = end + 1;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  if (const auto line = LastHostLine(text)) {
    const std::string_view name = line->substr(0, line->find(':'));
    host.hostieName = core::TrimSpaces(exact ? name : Widened(name, coded, widened));
  }
  host.WAList.AssignLines(std::move(lines));
}

}  // namespace hostlink
