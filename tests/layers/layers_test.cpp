// The layers of src/ hold by construction: a file includes headers of its own folder and of the
// folders its layer may use, never of a layer above it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSource = fs::path(SPINVANE_SOURCE_DIR) / "src";

// The folders of the links: each implements the chat link interface and uses nothing else but
// the link kit, which holds what they share.
const std::set<std::string> kLinks = {"sim_room", "script_link", "link_loader", "irc_link"};

std::set<std::string> Joined(std::set<std::string> a, const std::set<std::string>& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// What each folder may include besides itself.
std::map<std::string, std::set<std::string>> AllowedIncludes() {
  const std::set<std::string> core = {"wadapi"};
  // The host's side of the link converts its text as every link does, with the link kit.
  const std::set<std::string> link = Joined(core, {"core", "linkkit"});
  const std::set<std::string> store = Joined(link, {"link"});
  const std::set<std::string> players = Joined(store, {"store"});
  const std::set<std::string> game = Joined(players, {"players"});
  // The history keeps the rounds through a port of core's, so that no layer of the game needs it.
  const std::set<std::string> history = Joined(core, {"core"});
  const std::set<std::string> frontEnd = Joined(Joined(game, {"game", "history"}), kLinks);
  std::map<std::string, std::set<std::string>> allowed = {
      {"wadapi", {}},
      {"core", core},
      {"link", link},
      {"store", store},
      {"players", players},
      {"game", game},
      {"history", history},
      // The scoreboard only reads the host's state and its history: it needs no link.
      {"board", Joined(Joined(game, {"game"}), {"history"})},
      {"console", frontEnd},
      {"ui", Joined(frontEnd, {"Qt"})},  // Qt appears in the window alone
      {"app", Joined(Joined(frontEnd, {"board", "console", "ui"}), {"irc_players"})},
      // A program of simulated players on IRC: the room's players over the IRC link.
      {"irc_players", {"wadapi", "linkkit", "sim_room", "irc_link"}},
      {"linkkit", {"wadapi"}},
  };
  for (const std::string& name : kLinks) allowed[name] = {"wadapi", "linkkit"};
  return allowed;
}

struct Include {
  fs::path file;
  int line;
  std::string folder;  // the folder of src/ that the included header lies in; "Qt" for Qt's
};

// Every quoted include of every file under src/, resolved to its folder of src/.
std::vector<Include> QuotedIncludes() {
  const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  const std::regex qt(R"re(^\s*#\s*include\s*<Q)re");
  std::vector<Include> includes;
  for (const auto& entry : fs::recursive_directory_iterator(kSource)) {
    const auto extension = entry.path().extension();
    if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string text; std::getline(in, text);) {
      ++number;
      std::smatch match;
      if (std::regex_search(text, qt)) includes.push_back({entry.path(), number, "Qt"});
      if (!std::regex_search(text, match, quoted)) continue;
      const fs::path named = match[1].str();
      // A header named relative to the file itself, or from the root of src/.
      const fs::path beside = (entry.path().parent_path() / named).lexically_normal();
      const fs::path header = fs::exists(beside) ? beside : (kSource / named).lexically_normal();
      const fs::path inside = header.lexically_relative(kSource);
      includes.push_back({entry.path(), number, inside.empty() ? "" : inside.begin()->string()});
    }
  }
  return includes;
}

std::string FolderOf(const fs::path& file) {
  return file.lexically_relative(kSource).begin()->string();
}

TEST(Layers, EveryFolderOfTheSourceHasALayer) {
  const auto allowed = AllowedIncludes();
  for (const auto& entry : fs::directory_iterator(kSource)) {
    if (!entry.is_directory()) continue;
    EXPECT_TRUE(allowed.contains(entry.path().filename().string()))
        << entry.path() << " belongs to no layer: add it to this test's table";
  }
}

TEST(Layers, NoFileIncludesAHeaderOfALayerAboveItsOwn) {
  const auto allowed = AllowedIncludes();
  const auto includes = QuotedIncludes();
  ASSERT_FALSE(includes.empty());
  for (const Include& include : includes) {
    const std::string from = FolderOf(include.file);
    if (include.folder == from || !allowed.contains(from)) continue;
    EXPECT_TRUE(allowed.at(from).contains(include.folder))
        << include.file.string() << ":" << include.line << " includes a header of "
        << (include.folder.empty() ? "no folder of src/" : include.folder + "/") << ", which "
        << from << "/ may not use";
  }
}

}  // namespace
