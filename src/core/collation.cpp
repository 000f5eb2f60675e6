#include "core/collation.h"

#include <compare>
#include <cstdlib>
#include <string>

#include "core/name_collator.h"

namespace core {
namespace {

// The collation locale as setlocale(LC_COLLATE, "") would choose it, read from the environment
// so that the process locale is left alone. The portable locales sort as American English.
std::string UserCollationLocale() {
  std::string name;
  for (const char* variable : {"LC_ALL", "LC_COLLATE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') {
      name = value;
      break;
    }
  }
  name = name.substr(0, name.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "en_US";
  return name;
}

const NameCollator& UserCollator() {
  static const NameCollator collator(UserCollationLocale().c_str());
  return collator;
}

}  // namespace

bool CollatesBefore(std::string_view a, std::string_view b) {
  const std::weak_ordering order = UserCollator().Compare(a, b);
  return std::is_neq(order) ? std::is_lt(order) : a < b;
}

std::string CollationKey(std::string_view name) { return UserCollator().Key(name); }

}  // namespace core
