#include "linkkit/shown_text.h"

#include <algorithm>

#include "linkkit/code_page.h"

namespace linkkit {
namespace {

bool IsControl(char character) {
  const auto byte = static_cast<unsigned char>(character);
  if (byte == '\t') return false;
  return byte < 0x20 || byte == 0x7F ||
         std::find(kUndefinedBytes.begin(), kUndefinedBytes.end(), byte) != kUndefinedBytes.end();
}

}  // namespace

std::string ShownText(std::string text) {
  std::replace_if(text.begin(), text.end(), IsControl, '?');
  return text;
}

}  // namespace linkkit
