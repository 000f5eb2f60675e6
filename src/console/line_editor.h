// The operator's line on a terminal, edited with libedit's callback interface: history kept in a
// file across runs, Tab completion, and the typed line kept whole below output that arrives while
// one types, also while a command runs.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/held_folder.h"

namespace console {

class LineEditor {
 public:
  // Everything that completes the line typed so far (the whole line, not one word).
  using Completer = std::function<std::vector<std::string>(const std::string& line)>;

  // One editor at a time: libedit keeps its state in globals. The history is read from the data
  // folder and replaced there after each line.
  LineEditor(core::HeldFolder dataFolder, Completer completer);
  ~LineEditor();
  LineEditor(const LineEditor&) = delete;
  LineEditor& operator=(const LineEditor&) = delete;

  // Shows this prompt before the typed line from now on.
  void SetPrompt(const std::string& prompt);
  // Takes in what the terminal has ready; call when standard input is readable.
  void ReadAvailable();
  // The next line the operator finished, in the order typed.
  std::optional<std::string> TakeLine();
  // Whether the operator ended the input (Ctrl-D on an empty line) and no line is left.
  [[nodiscard]] bool Ended() const { return ended_ && lines_.empty(); }
  // Prints whole lines above the input line, which is then drawn again as it was.
  void PrintAbove(const std::string& text);
  // Drops the line being typed, as Ctrl-C at the input does.
  void DropLine();
  // What the operator is told when the history file that is there cannot be read; else empty.
  [[nodiscard]] const std::string& HistoryNote() const { return historyNote_; }

 private:
  static void OnLine(char* line);
  void Remember(const char* line);
  core::HeldFolder dataFolder_;
  std::deque<std::string> history_;
  std::string historyNote_;
  std::deque<std::string> lines_;
  bool ended_ = false;
};

}  // namespace console
