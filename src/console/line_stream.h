// An output stream that hands each whole line written to it to a function, for text written with
// << that must go where the console's lines go (above the line editor's row on a terminal).
#pragma once

#include <functional>
#include <ostream>
#include <streambuf>
#include <string>

namespace console {

class LineStream final : public std::ostream {
 public:
  explicit LineStream(std::function<void(const std::string&)> line)
      : std::ostream(&buffer_), buffer_(std::move(line)) {}

 private:
  class Buffer final : public std::streambuf {
   public:
    explicit Buffer(std::function<void(const std::string&)> line) : line_(std::move(line)) {}

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;

   private:
    std::function<void(const std::string&)> line_;
    std::string pending_;  // the line begun, without its line feed
  };
  Buffer buffer_;
};

}  // namespace console
