/*
 * Terminal bytes become keys, keys edit one line, and each accepted line joins a queue that
 * TakeLine empties from the front. ReadAvailable applies the keys of one read in order and then
 * draws the row; text printed above first erases the row and then draws it again. Pasted lines
 * after the first wait in pasted_, and each Accept moves the next into the row, where it needs an
 * Enter of its own. Once ended_ is set, reading and drawing stop until Reopen, while queued lines
 * can still be taken.
 */
#include "console/line_editor.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "console/console_history.h"
#include "console/edit_row.h"

namespace console {
namespace {

constexpr std::size_t kReadSize = std::size_t{64} * 1024;

void Put(std::string_view bytes) {
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  // A drawn row ends without a line feed, so buffered output could stay unseen without the flush.
  std::fflush(stdout);
}

// The start that every match shares.
std::string SharedStart(const std::vector<std::string>& matches) {
  std::string shared = matches.front();
  for (const std::string& match : matches) {
    // Cuts at the first byte that differs or at the shorter end: "send" and "set" leave "se". The
    // list must not be empty, as front() needs a match; Complete returns before that.
    const auto differ = std::mismatch(shared.begin(), shared.end(), match.begin(), match.end());
    shared.erase(differ.first, shared.end());
  }
  return shared;
}

}  // namespace

LineEditor::LineEditor(core::HeldFolder dataFolder, Completer completer)
    : terminal_(STDIN_FILENO, STDOUT_FILENO),
      dataFolder_(std::move(dataFolder)),
      completer_(std::move(completer)),
      read_(kReadSize, '\0') {
  const core::FileAt file = dataFolder_.File(kHistoryFileName);
  History read = ReadHistory(file);
  history_ = std::move(read.lines);
  recalled_ = history_.size();
  if (!read.unreadable.empty()) {
    historyNote_ = "The console history " + file.shown.string() +
                   " cannot be read: " + read.unreadable +
                   ". The lines typed from now on replace it.";
  }
}

void LineEditor::SetPrompt(std::vector<std::string> prompts) {
  if (prompts_ == prompts) return;
  prompts_ = std::move(prompts);
  Draw();
}

void LineEditor::ReadAvailable() {
  if (ended_) return;
  const ssize_t got = ::read(STDIN_FILENO, read_.data(), read_.size());
  // An interrupted read, or one with nothing ready, leaves the input open; zero bytes or another
  // error ends it.
  if (got < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (got <= 0) {  // the terminal is gone
    ended_ = true;
    return;
  }
  for (const Key& key :
       keys_.Feed(std::string_view(read_).substr(0, static_cast<std::size_t>(got)))) {
    Apply(key);
    if (ended_) return;
  }
  Draw();
}

void LineEditor::Redraw() {
  terminal_.Woken();
  Draw();
}

std::optional<std::string> LineEditor::TakeLine() {
  if (lines_.empty()) return std::nullopt;
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

void LineEditor::Reopen() {
  ended_ = false;
  Draw();
}

void LineEditor::PrintAbove(const std::string& text) {
  Put("\r\x1b[K" + text + "\n");
  Draw();
}

void LineEditor::DropLine() {
  if (ended_) return;
  Finish(line_.Take(), "^C");
  keys_.Reset();
  pasted_.clear();
  pastingLines_ = false;
  refusing_ = false;
  recalled_ = history_.size();
  Draw();
}

void LineEditor::Apply(const Key& key) {
  using Kind = Key::Kind;
  if (refusing_) {
    // What follows a line too long to take is dropped up to the end of that line or its paste.
    if (key.kind != Kind::Enter && key.kind != Kind::PastedBreak && key.kind != Kind::PasteEnd) {
      return;
    }
    refusing_ = false;
    // This Enter belongs to the dropped line, so it must not queue an empty one. A pasted break or
    // paste end goes on to the switch, which still has to start the next pasted line or close the
    // paste.
    if (key.kind == Kind::Enter) return;
  }
  switch (key.kind) {
    case Kind::Text:
      return Insert(key.text);
    case Kind::Enter:
      return Accept();
    case Kind::PastedBreak:
      pastingLines_ = true;
      pasted_.emplace_back();
      return;
    case Kind::PasteEnd:
      pastingLines_ = false;
      // Blank lines of a paste, a line break at its end among them, would run nothing.
      std::erase_if(pasted_, [](const std::string& line) { return line.empty(); });
      // The row can be empty here when the paste began with a line break; its first line with text
      // then moves up.
      if (line_.Empty() && !pasted_.empty()) {
        line_.Replace(std::move(pasted_.front()));
        pasted_.pop_front();
      }
      return;
    case Kind::Up:
      return Recall(-1);
    case Kind::Down:
      return Recall(1);
    case Kind::Tab:
      return Complete();
    case Kind::EndOfInput:
      if (!line_.Empty()) {
        line_.Edit(Kind::Delete);
        return;
      }
      Put("\r\x1b[K");
      ended_ = true;
      return;
    default:
      line_.Edit(key.kind);
      return;
  }
}

void LineEditor::Insert(std::string_view text) {
  if (pastingLines_) {
    std::string& held = pasted_.back();
    if (held.size() + text.size() > kLongestLine) {
      pasted_.pop_back();
      pasted_.emplace_back();  // the next line of the paste starts after the line break
      return Refuse();
    }
    held += text;
    return;
  }
  if (line_.Text().size() + text.size() > kLongestLine) {
    line_.Take();
    return Refuse();
  }
  line_.Insert(text);
}

void LineEditor::Refuse() {
  refusing_ = true;
  PrintAbove("That line is longer than " + std::to_string(kLongestLine / 1024) +
             " KiB: it was dropped, and nothing of it runs.");
}

void LineEditor::Accept() {
  std::string line = line_.Take();
  Finish(line, "");
  if (!line.empty()) Remember(line);
  // Set after Remember, which can change the size of the history: the index just past the last
  // entry stands for the new line.
  recalled_ = history_.size();
  lines_.push_back(std::move(line));
  if (!pasted_.empty()) {
    line_.Replace(std::move(pasted_.front()));
    pasted_.pop_front();
  }
}

void LineEditor::Complete() {
  const std::string typed = line_.Text().substr(0, line_.Cursor());
  const std::vector<std::string> matches =
      completer_ ? completer_(typed) : std::vector<std::string>{};
  if (matches.empty()) {
    Put("\a");  // nothing to complete
    return;
  }
  const std::string shared = SharedStart(matches);
  // A sole match may replace text of equal length, such as "SET" by "set"; several matches replace
  // it only when their shared start is longer. For "se" with "send" and "set" nothing is gained,
  // so they are listed.
  if (shared.size() > typed.size() || (matches.size() == 1 && shared != typed)) {
    line_.ReplaceBeforeCursor(shared);
    return;
  }
  if (matches.size() == 1) return;
  std::string listed;
  for (const std::string& match : matches) listed += (listed.empty() ? "" : "   ") + match;
  PrintAbove(listed);
}

void LineEditor::Recall(int step) {
  if (step < 0 ? recalled_ == 0 : recalled_ >= history_.size()) return;
  // With three entries, Up from 3 saves the draft and shows entry 2; Down then returns to 3 and
  // puts the draft back.
  if (recalled_ == history_.size()) draft_ = line_.Text();
  recalled_ = step < 0 ? recalled_ - 1 : recalled_ + 1;
  line_.Replace(recalled_ == history_.size() ? std::exchange(draft_, {}) : history_[recalled_]);
}

void LineEditor::Remember(const std::string& line) {
  history_.push_back(line);
  if (history_.size() > kHistoryEntries) history_.pop_front();
  // Kept as the operator types: a host that is killed keeps its history too. A history that
  // cannot be written is not worth a word in the middle of the input line.
  static_cast<void>(WriteHistory(dataFolder_.File(kHistoryFileName), history_));
}

void LineEditor::Draw() {
  if (ended_) return;
  const Row row = EditRow(prompts_, line_.Text(), line_.Cursor(), terminal_.Columns(), scroll_);
  std::string bytes = "\r" + row.text + "\x1b[K\r";
  // Terminals take a count of 0 as 1, so for column 0 the carriage return alone places the cursor.
  if (row.cursorColumn > 0) bytes += "\x1b[" + std::to_string(row.cursorColumn) + "C";
  Put(bytes);
}

void LineEditor::Finish(std::string_view line, std::string_view mark) {
  Put("\r" + FinishedRow(prompts_, line, mark, terminal_.Columns()) + "\x1b[K\n");
}

}  // namespace console
