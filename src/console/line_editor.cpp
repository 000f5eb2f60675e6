#include "console/line_editor.h"

#include <editline/readline.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "console/console_history.h"

namespace console {
namespace {

LineEditor* editor = nullptr;
LineEditor::Completer completer;
std::string prompt;

char* Copied(const std::string& text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));  // libedit frees it
  if (copy != nullptr) std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

// libedit asks with the word at the cursor; with no word breaks that is the whole line typed so
// far. The first entry of the answer is what every match shares.
char** Complete(const char* text, int /*start*/, int /*end*/) {
  rl_attempted_completion_over = 1;
  const std::vector<std::string> matches = completer ? completer(text) : std::vector<std::string>{};
  if (matches.empty()) return nullptr;
  std::string shared = matches.front();
  for (const std::string& match : matches) {
    std::size_t length = 0;
    while (length < shared.size() && length < match.size() && shared[length] == match[length]) {
      ++length;
    }
    shared.resize(length);
  }
  auto** answer = static_cast<char**>(std::calloc(matches.size() + 2, sizeof(char*)));
  if (answer == nullptr) return nullptr;
  answer[0] = Copied(shared);
  for (std::size_t i = 0; i < matches.size(); ++i) answer[i + 1] = Copied(matches[i]);
  return answer;
}

}  // namespace

LineEditor::LineEditor(core::HeldFolder dataFolder, Completer complete)
    : dataFolder_(std::move(dataFolder)) {
  editor = this;
  completer = std::move(complete);
  rl_readline_name = "spinvane";
  rl_catch_signals = 0;  // the host's own handlers stop commands and drop lines
  // The whole line is one word, so that captions with blanks complete as one.
  rl_basic_word_break_characters = "\n";
  rl_completion_append_character = '\0';
  rl_attempted_completion_function = Complete;
  stifle_history(static_cast<int>(kHistoryEntries));
  const core::FileAt file = dataFolder_.File(kHistoryFileName);
  History read = ReadHistory(file);
  history_ = std::move(read.lines);
  for (const std::string& line : history_) add_history(line.c_str());
  if (!read.unreadable.empty()) {
    historyNote_ = "The console history " + file.shown.string() +
                   " cannot be read: " + read.unreadable +
                   ". The lines typed from now on replace it.";
  }
  rl_callback_handler_install(prompt.c_str(), OnLine);
}

LineEditor::~LineEditor() {
  rl_callback_handler_remove();
  completer = nullptr;
  editor = nullptr;
}

void LineEditor::OnLine(char* line) {
  if (line == nullptr) {
    editor->ended_ = true;
    rl_callback_handler_remove();
    return;
  }
  if (*line != '\0') editor->Remember(line);
  editor->lines_.emplace_back(line);
  std::free(line);
  // A fresh handler starts the next line empty; libedit would otherwise redraw the accepted one.
  rl_callback_handler_remove();
  rl_callback_handler_install(prompt.c_str(), OnLine);
}

void LineEditor::Remember(const char* line) {
  add_history(line);
  history_.emplace_back(line);
  if (history_.size() > kHistoryEntries) history_.pop_front();
  // Kept as the operator types: a host that is killed keeps its history too. A history that
  // cannot be written is not worth a word in the middle of the input line.
  static_cast<void>(WriteHistory(dataFolder_.File(kHistoryFileName), history_));
}

void LineEditor::SetPrompt(const std::string& text) {
  if (prompt == text) return;
  prompt = text;
  rl_set_prompt(prompt.c_str());
  if (ended_) return;
  // The input line is drawn anew in place: back to its start, cleared.
  std::fputs("\r\x1b[K", stdout);
  std::fflush(stdout);
  rl_forced_update_display();
}

void LineEditor::ReadAvailable() {
  if (!ended_) rl_callback_read_char();
}

std::optional<std::string> LineEditor::TakeLine() {
  if (lines_.empty()) return std::nullopt;
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

void LineEditor::PrintAbove(const std::string& text) {
  // Back to the start of the input line, cleared; the text; the input line again.
  std::fputs("\r\x1b[K", stdout);
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  if (!ended_) rl_forced_update_display();
}

void LineEditor::DropLine() {
  if (ended_) return;
  std::fputs("^C\n", stdout);
  std::fflush(stdout);
  rl_callback_handler_remove();
  rl_callback_handler_install(prompt.c_str(), OnLine);
}

}  // namespace console
