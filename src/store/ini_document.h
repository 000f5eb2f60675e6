// Many writes to one INI text at once, with exactly the bytes that applying them one by one with
// IniTextWrite would give, in time linear in the text and the number of entries.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "store/ini_file.h"

namespace store {

// The entries hold file bytes here, not the host's UTF-8.
std::string IniTextWriteAll(std::string_view text, std::span<const IniEntry> entries);

}  // namespace store
