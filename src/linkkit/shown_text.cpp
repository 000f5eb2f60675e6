#include "linkkit/shown_text.h"

#include <algorithm>

namespace linkkit {
namespace {

bool IsControl(char character) {
  const auto byte = static_cast<unsigned char>(character);
  switch (byte) {
    case '\t':
      return false;
    case 0x7F:
    case 0x81:
    case 0x8D:
    case 0x8F:
    case 0x90:
    case 0x9D:
      return true;
    default:
      return byte < 0x20;
  }
}

}  // namespace

std::string ShownText(std::string text) {
  std::replace_if(text.begin(), text.end(), IsControl, '?');
  return text;
}

}  // namespace linkkit
