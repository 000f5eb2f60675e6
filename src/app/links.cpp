/*
 * Picks a chat link by the --link text and returns it owned by library, or with error filled in.
 * Script and sim are built in; irc and lib:PATH go through LoadLibrary, irc only after its
 * settings are checked and its plugin is found. The avatar name and the simulated room's lines are
 * converted between UTF-8 and the link's code page here.
 */
#include "app/links.h"

#include <utility>

#include "app/data_folder.h"
#include "irc_link/plugin_location.h"
#include "link_loader/library_loader.h"
#include "linkkit/code_page.h"

namespace app {

ChosenLink MakeLink(const Options& options, std::optional<std::uint64_t> seed, core::Clock& clock,
                    std::function<void(const std::string&)> onPlayerLine,
                    std::function<void(const std::string&)> onWindowLine) {
  ChosenLink chosen;
  if (options.link == "script") {
    auto script = std::make_unique<scriptlink::ScriptLink>(linkkit::ToCodePage(options.avatar));
    // The raw pointer is taken before the move and stays valid only as long as library keeps the
    // object.
    chosen.script = script.get();
    chosen.library = std::move(script);
  } else if (options.link.starts_with("lib:")) {
    // Dropping the four characters of the prefix turns "lib:/tmp/a.so" into "/tmp/a.so".
    linkloader::LoadResult loaded = linkloader::LoadLibrary(options.link.substr(4));
    chosen.library = std::move(loaded.library);
    chosen.error = std::move(loaded.error);
  } else if (options.link == "irc") {
    // The settings are checked before the link opens: a bad one is one line, not a late status.
    chosen.error = irc::CheckIrcEnvironment();
    if (!chosen.error.empty()) return chosen;
    const irc::PluginLookup plugin = irc::FindIrcPlugin(ProgramFolder() / "spinvane");
    if (plugin.path.empty()) {
      chosen.error = plugin.error;
      return chosen;
    }
    linkloader::LoadResult loaded = linkloader::LoadLibrary(plugin.path.string());
    chosen.library = std::move(loaded.library);
    chosen.error = std::move(loaded.error);
  } else if (options.link == "sim") {
    simroom::SimOptions sim;
    sim.avatar = linkkit::ToCodePage(options.avatar);
    sim.players = options.players;
    sim.scrollback = options.scrollback;
    sim.busyRate = options.busyRate;
    sim.seed = seed;
    // The clock is captured by reference, so it must outlive the room.
    sim.nowMs = [&clock] { return clock.NowMs(); };  // the host's clock, virtual under --fast
    // An empty callback is left unset rather than wrapped, since calling an empty std::function
    // throws.
    if (onPlayerLine) {
      sim.onPlayerLine = [onPlayerLine = std::move(onPlayerLine)](const std::string& line) {
        onPlayerLine(linkkit::FromCodePage(line));
      };
    }
    if (onWindowLine) {
      sim.onWindowLine = [onWindowLine = std::move(onWindowLine)](const std::string& line) {
        onWindowLine(linkkit::FromCodePage(line));
      };
    }
    auto world = std::make_unique<simroom::SimWorld>(std::move(sim));
    chosen.sim = world.get();
    chosen.library = std::move(world);
  } else {
    chosen.error = "--link takes sim, script, irc or lib:PATH, not " + options.link;
  }
  return chosen;
}

}  // namespace app
