/*
 * Turns the steps of a run into JSON events, one to a line. The event methods hand Write a small
 * builder, which runs at once and only while the sink is on; WriteLine then serialises the result
 * into the sink. As no builder outlives its call, it may capture arguments by reference.
 */
#include "console/trace.h"

#include <string>
#include <variant>

namespace console {

void Trace::Call(std::string_view call, const std::vector<core::LinkArg>& args) {
  Write([&] {
    Json list = Json::array();
    for (const core::LinkArg& arg : args) {
      std::visit([&list](const auto& value) { list.push_back(value); }, arg);
    }
    return Json{{"call", call}, {"args", std::move(list)}};
  });
}

void Trace::SetWindowPos(bool topMost) {
  Write([topMost] {
    // The window handle is left out; the zeros for position and size have no effect under these
    // two flags.
    return Json{{"call", "SetWindowPos"},
                {"args", Json::array({topMost ? "HWND_TOPMOST" : "HWND_NOTOPMOST", 0, 0, 0, 0,
                                      "SWP_NOMOVE|SWP_NOSIZE"})}};
  });
}

void Trace::Wait(int milliseconds) {
  Write([milliseconds] { return Json{{"wait", milliseconds}}; });
}

void Trace::Box(std::string_view text) {
  Write([text] { return Json{{"box", text}}; });
}

void Trace::LinkNotice(std::string_view text) {
  Write([text] { return Json{{"link", text}}; });
}

void Trace::Ok(std::string_view action) {
  Write([action] { return Json{{"ok", action}}; });
}

void Trace::Error(std::string_view message, std::string_view action) {
  Write([message, action] { return Json{{"error", message}, {"action", action}}; });
}

void Trace::State(Json state) {
  // The builder runs at most once, so it may move the state away.
  Write([&state] { return Json{{"state", std::move(state)}}; });
}

void Trace::Odds(Json odds) {
  Write([&odds] { return Json{{"odds", std::move(odds)}}; });
}

void Trace::WriteLine(const Json& event) {
  // Text that is not valid UTF-8 is written with replacement characters rather than lost.
  sink_.Line(event.dump(-1, ' ', false, Json::error_handler_t::replace));
}

}  // namespace console
