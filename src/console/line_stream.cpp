/*
 * Cuts the characters written to a stream into lines and hands each to a function without its line
 * feed.
 */
#include "console/line_stream.h"

namespace console {

LineStream::Buffer::int_type LineStream::Buffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char byte = traits_type::to_char_type(c);
  xsputn(&byte, 1);
  return c;
}

std::streamsize LineStream::Buffer::xsputn(const char* text, std::streamsize count) {
  for (std::streamsize i = 0; i < count; ++i) {
    if (text[i] != '\n') {
      // Text without a line feed stays in pending_ across writes.
      pending_ += text[i];
      continue;
    }
    line_(pending_);
    pending_.clear();
  }
  return count;
}

}  // namespace console
