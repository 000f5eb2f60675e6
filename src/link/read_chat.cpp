#include "link/read_chat.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/atomic_file.h"
#include "core/text.h"
#include "link/code_page.h"
#include "link/link_calls.h"

namespace hostlink {
namespace {

bool IsBlank(std::string_view line) {
  return line.find_first_not_of(' ') == std::string_view::npos;
}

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

  // Lines end at CR LF or a lone CR; each is widened on its own, the plain ASCII ones by a copy.
  const std::string_view all = bytes;
  std::vector<std::string> lines;
  lines.reserve(static_cast<std::size_t>(std::count(all.begin(), all.end(), '\r')));
  for (std::size_t start = 0; start < all.size();) {
    const std::size_t end = all.find('\r', start);
    if (end == std::string_view::npos) break;  // the text always ends with CR LF
    const std::string_view raw = all.substr(start, end - start);
    start = end + 1;
    if (start < all.size() && all[start] == '\n') ++start;
    if (IsBlank(raw)) continue;
    const bool ascii = std::all_of(raw.begin(), raw.end(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const std::string& line = lines.emplace_back(ascii ? std::string(raw) : FromCodePage(raw));
    if (line.find(kTranscriptKey) == std::string::npos) continue;
    const std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
      host.hostieName = core::TrimSpaces(std::string_view(line).substr(0, colon));
    }
  }
  host.WAList.Clear();
  host.WAList.AppendAll(std::move(lines));
}

}  // namespace hostlink
