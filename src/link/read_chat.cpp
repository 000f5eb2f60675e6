#include "link/read_chat.h"

#include <string>

#include "core/atomic_file.h"
#include "core/text.h"
#include "link/code_page.h"
#include "link/link_calls.h"

namespace hostlink {
namespace {

bool IsBlank(std::string_view line) { return line.find_first_not_of(' ') == std::string_view::npos; }

// Keeps a copy of the text as read in the scratch file; without one the read goes on in memory,
// and the operator hears of it once.
void WriteScratchFile(core::HostConsole& host, std::string_view bytes) {
  const auto path = host.ports.folders.scratch / kScratchFileName;
  const std::string error = core::ReplaceFile(path, bytes, core::Durability::Flushed);
  if (error.empty() || host.scratchFileWarned) return;
  host.scratchFileWarned = true;
  host.ports.messages.ShowMessage("The chat text could not be kept in the scratch file (" + error +
                                  "). The chat is still read; this is said only once.");
}

}  // namespace

void ReadChat(core::HostConsole& host) {
  CallDapiGetAllText(host);
  std::string bytes = ToCodePage(host.worldsawaytext);
  bytes += "\r\n";
  WriteScratchFile(host, bytes);

  // A CR is the same byte in both encodings, so the widened text splits exactly as the bytes.
  const std::string text = FromCodePage(bytes);
  const std::string_view all = text;
  host.WAList.Clear();
  for (std::size_t start = 0; start < all.size();) {
    const std::size_t end = all.find('\r', start);
    if (end == std::string_view::npos) break;  // the text always ends with CR LF
    const std::string_view line = all.substr(start, end - start);
    start = end + 1;
    if (start < all.size() && all[start] == '\n') ++start;
    if (IsBlank(line)) continue;
    host.WAList.Append(std::string(line));
    if (line.find(kTranscriptKey) == std::string_view::npos) continue;
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos) host.hostieName = core::TrimSpaces(line.substr(0, colon));
  }
}

}  // namespace hostlink
