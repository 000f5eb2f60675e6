#include "console/trace.h"

#include <string>
#include <variant>

namespace console {

void Trace::Call(std::string_view call, const std::vector<core::LinkArg>& args) {
  Json list = Json::array();
  for (const core::LinkArg& arg : args) {
    std::visit([&list](const auto& value) { list.push_back(value); }, arg);
  }
  Write(Json{{"call", call}, {"args", std::move(list)}});
}

void Trace::SetWindowPos(bool topMost) {
  Write(Json{{"call", "SetWindowPos"},
             {"args", Json::array({topMost ? "HWND_TOPMOST" : "HWND_NOTOPMOST", 0, 0, 0, 0,
                                   "SWP_NOMOVE|SWP_NOSIZE"})}});
}

void Trace::Wait(int milliseconds) { Write(Json{{"wait", milliseconds}}); }

void Trace::Box(std::string_view text) { Write(Json{{"box", text}}); }

void Trace::LinkNotice(std::string_view text) { Write(Json{{"link", text}}); }

void Trace::Ok(std::string_view action) { Write(Json{{"ok", action}}); }

void Trace::Error(std::string_view message, std::string_view action) {
  Write(Json{{"error", message}, {"action", action}});
}

void Trace::State(Json state) { Write(Json{{"state", std::move(state)}}); }

void Trace::Odds(Json odds) { Write(Json{{"odds", std::move(odds)}}); }

void Trace::Write(const Json& event) {
  if (out_ == nullptr) return;
  // Text that is not valid UTF-8 is written with replacement characters rather than lost.
  *out_ << event.dump(-1, ' ', false, Json::error_handler_t::replace) << '\n' << std::flush;
  if (!*out_ && !failed_) {
    failed_ = true;
    if (onFailure_) onFailure_();
  }
}

}  // namespace console
