// What the board answers to each request: the pages, the script and style sheet, the API and the
// event stream, with the headers that keep a published board safe.
#pragma once

#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>
#include <boost/beast/http/verb.hpp>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/pieces.h"
#include "board/state_json.h"

namespace board {

struct Reply {
  boost::beast::http::status status = boost::beast::http::status::ok;
  std::string contentType;
  std::string body;  // for the event stream, its first event
  std::vector<std::pair<std::string, std::string>> headers;
  bool head = false;    // a HEAD request: the headers of a GET without its body
  bool stream = false;  // /events: the connection stays open for the events that follow
};

// The texts are those of the same pieces, made only for the requests that need them.
Reply Route(boost::beast::http::verb method, std::string_view target, const Pieces& pieces,
            StateTexts& texts);
// For a request over the size limits: 431 for its header, 413 for its body.
Reply RequestTooLarge(bool header);
// For a viewer past the limit.
Reply Busy();

boost::beast::http::response<boost::beast::http::string_body> ToResponse(Reply reply);

// An event of the stream that tells what changed.
std::string ChangeEvent(const Json& changes);

}  // namespace board
