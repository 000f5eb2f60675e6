// The history as CSV (RFC 4180): one record a player and round, every field as it is kept, quoted
// where it holds a comma, a quote or a line break.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "history/round_record.h"

namespace history {

// One field, quoted when it must be: "Bob, ""Jr""".
std::string CsvField(std::string_view text);
// A heading record, then a record for each player of each round; records end with CR LF.
void WriteCsv(std::ostream& out, const std::vector<RoundRecord>& rounds);

}  // namespace history
