// The operator's line on a terminal: a line editor of the host's own over the terminal's keys,
// with history kept in a file across runs, Tab completion, and one row at the bottom that holds
// the prompt and the line. The row never wraps, whatever the width: a line longer than the row
// moves sideways. Output that arrives while one types, also while a command runs, is printed
// above it, and the row is drawn again below.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "console/edit_line.h"
#include "console/key_decoder.h"
#include "console/terminal_mode.h"
#include "core/held_folder.h"

namespace console {

// The longest line the editor takes, in bytes; a longer one, typed or pasted, is dropped whole
// with one line that says so.
inline constexpr std::size_t kLongestLine = std::size_t{64} * 1024;

class LineEditor {
 public:
  // Everything that completes the line typed so far (the whole line, not one word).
  using Completer = std::function<std::vector<std::string>(const std::string& line)>;

  // Takes the terminal at standard input and output for its lifetime. The history is read from
  // the data folder and replaced there after each line.
  LineEditor(core::HeldFolder dataFolder, Completer completer);
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;
  ~LineEditor() = default;

  // Shows this prompt before the typed line from now on: its forms, longest first, of which the
  // row shows the first that leaves room to type.
  void SetPrompt(std::vector<std::string> prompts);
  // Takes in what the terminal has ready; call when standard input is readable.
  void ReadAvailable();
  // Draws the row again, as it must be after the terminal was resized or the host suspended;
  // call when WakeFd() is readable.
  void Redraw();
  [[nodiscard]] int WakeFd() const { return terminal_.WakeFd(); }
  // The next line the operator finished, in the order typed.
  std::optional<std::string> TakeLine();
  // Whether the operator ended the input (Ctrl-D on an empty line) and no line is left.
  [[nodiscard]] bool Ended() const { return ended_ && lines_.empty(); }
  // Takes lines again after the operator ended the input, when the host did not end.
  void Reopen();
  // Prints whole lines above the row, which is then drawn again as it was.
  void PrintAbove(const std::string& text);
  // Drops the line being typed and any pasted lines still held, as Ctrl-C at the input does; a
  // paste that the terminal never ended ends too.
  void DropLine();
  // What the operator is told when the history file that is there cannot be read; else empty.
  [[nodiscard]] const std::string& HistoryNote() const { return historyNote_; }

 private:
  void Apply(const Key& key);
  void Insert(std::string_view text);
  void Accept();
  void Complete();
  // An older entry of the history (step -1) or a newer one (+1) in the row.
  void Recall(int step);
  void Refuse();
  void Remember(const std::string& line);
  void Draw();
  void Finish(std::string_view line, std::string_view mark);

  TerminalMode terminal_;
  KeyDecoder keys_;
  core::HeldFolder dataFolder_;
  Completer completer_;
  std::vector<std::string> prompts_;
  EditLine line_;
  std::size_t scroll_ = 0;  // the first byte of the line that the row shows
  // The lines of a pasted block after its first, each put in the row after the one before ran.
  std::deque<std::string> pasted_;
  bool pastingLines_ = false;  // a paste goes on after a line break: its text goes to pasted_
  bool refusing_ = false;      // the rest of a line too long to take is dropped
  std::deque<std::string> history_;
  std::size_t recalled_ = 0;  // the history entry in the row; history_.size() for the new line
  std::string draft_;         // the new line, while an older one is recalled
  std::string historyNote_;
  std::deque<std::string> lines_;
  std::string read_;  // a buffer for the terminal's bytes
  bool ended_ = false;
};

}  // namespace console
