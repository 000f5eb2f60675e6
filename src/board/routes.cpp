/*
 * Decides what each request gets and puts it into HTTP form. Route picks a Reply by method and
 * path, taking pages from the pieces and the state's JSON from the prepared texts; RequestTooLarge
 * and Busy supply replies for requests that never reach it. ToResponse then adds the headers
 * common to all replies and settles the body and its length. Nothing is kept between calls, and an
 * event stream goes on after its first event with the texts of ChangeEvent.
 */
#include "board/routes.h"

#include "board/assets.h"
#include "board/pages.h"

namespace board {

namespace http = boost::beast::http;

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kJson = "application/json";

// Only the host's own script, style sheet and data; no frame may hold the board.
constexpr const char* kPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; "
    "connect-src 'self'; form-action 'self'; base-uri 'none'; frame-ancestors 'none'";

// Gives -1 for anything but a hex digit, which Unescaped uses to tell a real escape from a stray
// "%".
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A form value as a query carries it: "+" for a blank, "%XX" for a byte.
std::string Unescaped(std::string_view text) {
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape counts only when two hex digits follow. "%41" becomes "A", while the "%" of "100%"
    // or "%4g" stays as it is and the characters after it are read normally.
    const int high = i + 2 < text.size() && text[i] == '%' ? HexValue(text[i + 1]) : -1;
    const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
    if (low >= 0) {
      plain += static_cast<char>(high * 16 + low);
      i += 2;
    } else {
      plain += text[i] == '+' ? ' ' : text[i];
    }
  }
  return plain;
}

// The value of one parameter of the query, or empty.
std::string Parameter(std::string_view query, std::string_view name) {
  // The first pair with the name wins, and names are compared as sent, without unescaping. From
  // "x=1&name=Ann+B" the name is "Ann B"; a value may itself contain "=", since only the first one
  // divides the pair.
  while (!query.empty()) {
    const std::size_t amp = query.find('&');
    const std::string_view pair = query.substr(0, amp);
    const std::size_t equals = pair.find('=');
    // Without "=" the whole pair would pass for the name, so the second test skips a bare "name".
    if (pair.substr(0, equals) == name && equals != std::string_view::npos) {
      return Unescaped(pair.substr(equals + 1));
    }
    query = amp == std::string_view::npos ? std::string_view() : query.substr(amp + 1);
  }
  return {};
}

Reply Page(http::status status, std::string body, std::string contentType = kHtml) {
  return {status, std::move(contentType), std::move(body), {}, false, false};
}

}  // namespace

Reply Route(http::verb method, std::string_view target, const Pieces& pieces, StateTexts& texts) {
  if (method != http::verb::get && method != http::verb::head) {
    Reply refused = Page(http::status::method_not_allowed,
                         "Only GET and HEAD: the scoreboard is read-only.\n", "text/plain");
    refused.headers.emplace_back("Allow", "GET, HEAD");
    return refused;
  }
  // Paths must match exactly once the query is cut off: "/?x=1" is the main page, but "/overlay/"
  // is not found.
  const std::size_t mark = target.find('?');
  const std::string_view path = target.substr(0, mark);
  const std::string_view query =
      mark == std::string_view::npos ? std::string_view() : target.substr(mark + 1);
  Reply reply;
  if (path == "/") {
    reply = Page(http::status::ok, BoardPage(pieces));
  } else if (path == "/overlay") {
    reply = Page(http::status::ok, OverlayPage(pieces));
  } else if (path == "/board.js") {
    reply = Page(http::status::ok, std::string(BoardScript()), "text/javascript; charset=utf-8");
  } else if (path == "/board.css") {
    reply = Page(http::status::ok, std::string(BoardStyle()), "text/css; charset=utf-8");
  } else if (path == "/api/state") {
    reply = Page(http::status::ok, texts.Whole(), kJson);
  } else if (path == "/api/history") {
    reply = Page(http::status::ok, JsonText(HistoryJson(*pieces.history)), kJson);
  } else if (path == "/api/player") {
    reply = Page(http::status::ok, JsonText(PlayersNamed(pieces, Parameter(query, "name"))), kJson);
  } else if (path == "/events") {
    // The first event carries the full shown state, on which later change events build. The blank
    // line ends the event, and the text must have no line break, which would end its data field.
    reply = Page(http::status::ok, "event: state\ndata: " + texts.Shown() + "\n\n",
                 "text/event-stream");
    // A HEAD request gets the headers and is then closed like any other, never joining the stream.
    reply.stream = method == http::verb::get;
  } else {
    reply = Page(http::status::not_found, NotFoundPage());
  }
  // Set last because each branch above replaces the whole reply, and Page clears this flag.
  reply.head = method == http::verb::head;
  return reply;
}

Reply RequestTooLarge(bool header) {
  return Page(
      header ? http::status::request_header_fields_too_large : http::status::payload_too_large,
      "The request is larger than the scoreboard reads.\n", "text/plain");
}

Reply Busy() {
  Reply busy = Page(http::status::service_unavailable, BusyPage());
  busy.headers.emplace_back("Retry-After", "10");
  return busy;
}

// The 11 means HTTP/1.1. A reply's own headers are set after the common ones and so replace any of
// the same name. Every response announces that the connection closes.
http::response<http::string_body> ToResponse(Reply reply) {
  http::response<http::string_body> response(reply.status, 11);
  response.set(http::field::server, "spinvane");
  response.set(http::field::content_type, reply.contentType);
  response.set("Content-Security-Policy", kPolicy);
  response.set("X-Content-Type-Options", "nosniff");
  response.set("Referrer-Policy", "no-referrer");
  response.set(http::field::cache_control, "no-store");
  response.set(http::field::connection, "close");
  for (const auto& [name, value] : reply.headers) response.set(name, value);
  response.keep_alive(false);
  if (reply.head) {
    // HEAD reports the length that the GET body would have, but sends none of it.
    response.content_length(reply.body.size());
  } else {
    response.body() = std::move(reply.body);
    response.prepare_payload();
  }
  return response;
}

// Framed like the stream's first event but named "change", so the script can tell an update from a
// full state.
std::string ChangeEvent(const Json& changes) {
  return "event: change\ndata: " + JsonText(changes) + "\n\n";
}

}  // namespace board
