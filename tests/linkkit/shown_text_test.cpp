#include "linkkit/shown_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every byte that the host reads as a control character but the tab becomes "?"; every other
// byte, the printable ones that Windows-1252 puts at 0x80 to 0x9F among them, stays.
TEST(ShownText, EveryControlButTheTabBecomesAQuestionMarkAndEveryOtherByteStays) {
  const std::string undefined = "\x81\x8d\x8f\x90\x9d";
  for (int value = 0; value < 256; ++value) {
    const char byte = static_cast<char>(value);
    const bool control = (value < 0x20 && byte != '\t') || value == 0x7F ||
                         undefined.find(byte) != std::string::npos;
    EXPECT_EQ(linkkit::ShownText(std::string(1, byte)), control ? "?" : std::string(1, byte))
        << "byte " << value;
  }
  EXPECT_EQ(linkkit::ShownText(std::string("Ren\xe9\0e \x80\r\n", 10)), "Ren\xe9?e \x80??");
}

}  // namespace
