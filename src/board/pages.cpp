/*
 * Builds the scoreboard's HTML from ready-made pieces by joining strings. BoardPage and
 * OverlayPage start with Head, whose body class selects the style and the script's behaviour, and
 * add the same round line and tables cut to different lengths. The text taken from the pieces goes
 * through EscapeHtml, while numbers made here are put in directly. The page is complete as served
 * except for the chart, which the script fills; afterwards the script redraws by id, so ids and
 * column order must match what it expects. The pieces a page uses are dereferenced unchecked and
 * must be set.
 */
#include "board/pages.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "board/html_text.h"
#include "core/payout_table.h"

namespace board {
namespace {

std::string Head(std::string_view title, std::string_view view) {
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
         "<title>" +
         std::string(title) +
         "</title><link rel=\"stylesheet\" href=\"/board.css\">"
         "<script src=\"/board.js\" defer></script></head><body class=\"" +
         std::string(view) + "\">";
}

std::string SignedText(std::int64_t value) {
  // A negative number brings its own sign and zero gets none: 5 gives "+5", 0 gives "0".
  return (value > 0 ? "+" : "") + std::to_string(value);
}

std::string ChangeCell(const std::optional<std::int64_t>& change) {
  // No known change leaves the cell empty, which keeps it distinct from a change of 0.
  return change ? SignedText(*change) : std::string();
}

// "▲2" for places gained, "▼1" for places lost, nothing for none.
std::string ArrowCell(std::int64_t gained) {
  if (gained > 0) return "<span class=\"up\">\u25B2" + std::to_string(gained) + "</span>";
  // The arrow already tells the direction, so the number is negated to show without a minus sign.
  if (gained < 0) return "<span class=\"down\">\u25BC" + std::to_string(-gained) + "</span>";
  return "";
}

std::string RoundLine(const RoundInfo& round) {
  return "<p id=\"round\">Round <b>" + EscapeHtml(round.round) + "</b> of <b>" +
         EscapeHtml(round.rounds) + "</b> \u00B7 <span id=\"mode\">" +
         EscapeHtml(round.modeCaption) + ", wild " + EscapeHtml(round.wild) + ", devil " +
         EscapeHtml(round.devil) + "</span></p><p id=\"phase\">" + EscapeHtml(round.phase) + "</p>";
}

std::string StandingsTable(const Standings& standings, std::size_t top) {
  std::string html =
      "<table id=\"standings\"><caption>Standings</caption><thead><tr><th>#</th><th>Name</th>"
      "<th>Score</th><th>Round</th><th></th></tr></thead><tbody>";
  // A top larger than the table shows all its rows instead of reading past the end.
  const std::size_t shown = std::min(top, standings.rows.size());
  for (std::size_t place = 0; place < shown; ++place) {
    const Standing& row = standings.rows[place];
    html += "<tr><td>" + std::to_string(place + 1) + "</td><td>" + EscapeHtml(row.name) +
            "</td><td>" + EscapeHtml(row.score) + "</td><td>" + ChangeCell(row.change) +
            "</td><td>" + ArrowCell(row.placesGained) + "</td></tr>";
  }
  return html + "</tbody></table>";
}

std::string ReelText(const std::string& code) {
  const auto symbol = core::SymbolName(code);
  // A code without a symbol name gives an empty text; the cell's data-code still carries the code
  // itself.
  return symbol ? EscapeHtml(*symbol) : std::string();
}

std::string HoldsText(const std::array<std::string, 3>& holds) {
  std::string text;
  // Only "1" counts as held; an empty or unanswered hold shows as a dot like a refused one.
  for (const std::string& hold : holds) text += hold == "1" ? "H" : "\u00B7";
  return text;
}

// This round of the players who are shown in the standings, in their order.
std::string ReelsTable(const Shown& shown, std::size_t top) {
  std::string html =
      "<table id=\"reels\"><caption>This round</caption><thead><tr><th>Name</th><th>Reels</th>"
      "<th>Holds</th><th>Result</th></tr></thead><tbody>";
  const std::size_t rows = std::min(top, shown.reels.rows.size());
  for (std::size_t place = 0; place < rows; ++place) {
    const PlayerRound& round = shown.reels.rows[place];
    html += "<tr><td>" + EscapeHtml(round.name) + "</td><td class=\"reels\">";
    for (const std::string& code : round.reels) {
      html += "<span class=\"symbol\" data-code=\"" + EscapeHtml(code) + "\">" + ReelText(code) +
              "</span>";
    }
    html += "</td><td>" + HoldsText(round.holds) + "</td><td>" + EscapeHtml(round.result) +
            "</td></tr>";
  }
  return html + "</tbody></table>";
}

std::string DoorPrizeList(const DoorPrizes& prizes) {
  std::string html = "<section><h2>Door prizes</h2><ul id=\"doorprizes\">";
  for (const std::string& winner : prizes.winners) html += "<li>" + EscapeHtml(winner) + "</li>";
  return html + "</ul></section>";
}

std::string Percent(double chance) {
  std::array<char, 32> text{};
  // The chance is a fraction, so 0.125 is written as "12.5000%"; four decimals keep rare results
  // from showing as zero.
  std::snprintf(text.data(), text.size(), "%.4f%%", chance * 100);
  return text.data();
}

std::string OddsTable(const Odds& odds) {
  std::string html = "<section id=\"odds\"><h2>Odds of one round</h2>";
  // The variant holds a text instead of numbers when there are no odds to show; the section then
  // carries that reason and is closed here.
  if (const auto* why = std::get_if<std::string>(&odds.odds)) {
    return html + "<p>" + EscapeHtml(*why) + "</p></section>";
  }
  const auto& round = std::get<game::RoundOdds>(odds.odds);
  html +=
      "<table><thead><tr><th></th><th>best holds</th><th>no holds</th><th>all held</th></tr>"
      "</thead><tbody>";
  // chance picks one figure out of a strategy's odds and is applied to best, never and all in
  // turn, which has to stay the order of the column headings.
  const auto row = [&](std::string_view label, auto chance) {
    html += "<tr><td>" + std::string(label) + "</td><td>" + Percent(chance(round.best)) +
            "</td><td>" + Percent(chance(round.never)) + "</td><td>" + Percent(chance(round.all)) +
            "</td></tr>";
  };
  // The row number is translated by PayoutLabelOf before the caption is looked up, since triples
  // and captions are numbered separately; the odds themselves are read by the row number.
  for (std::size_t triple = 0; triple < core::kTripleRows; ++triple) {
    row("triple " + std::string(core::kPayoutLabelCaptions[core::PayoutLabelOf(triple)]),
        [triple](const game::StrategyOdds& s) { return s.triple.at(triple); });
  }
  row("devils", [](const game::StrategyOdds& s) { return s.devil; });
  row("doubles", [](const game::StrategyOdds& s) { return s.doubles; });
  row("singles", [](const game::StrategyOdds& s) { return s.singles; });
  row("nothing", [](const game::StrategyOdds& s) { return s.loss; });
  html += "<tr><td>expected change</td>";
  // This row is written apart from the others because it is an amount and not a chance: an ev of
  // 1.5 shows as "+1.50". The strategies follow the column order again.
  for (const game::StrategyOdds* s : {&round.best, &round.never, &round.all}) {
    std::array<char, 32> text{};
    std::snprintf(text.data(), text.size(), "%+.2f", s->ev);
    html += "<td>" + std::string(text.data()) + "</td>";
  }
  return html + "</tr></tbody></table></section>";
}

constexpr std::string_view kEnd = "</body></html>\n";

}  // namespace

// The find form has a real action, so without the script submitting it still asks /api/player for
// the name; with the script the answer appears in the output element instead. The chart's div is
// served empty and the script looks for it before fetching the history.
std::string BoardPage(const Pieces& pieces) {
  return Head("Spinvane scoreboard", "board") + "<header><h1>Spinvane scoreboard</h1>" +
         RoundLine(*pieces.round) + "</header><main>" +
         StandingsTable(pieces.shown->standings, kShownPlaces) +
         "<form id=\"find\" action=\"/api/player\"><label>Find a player <input name=\"name\" "
         "required></label> <button>Find</button><output id=\"found\"></output></form>" +
         ReelsTable(*pieces.shown, kShownPlaces) + DoorPrizeList(*pieces.doorPrizes) +
         "<section><h2>Top ten over the tournament</h2><div id=\"chart\"></div></section>" +
         OddsTable(*pieces.odds) + "</main>" + std::string(kEnd);
}

// It leaves out the form, door prizes, chart and odds; the script tests for those elements before
// using them, so it can run on this page too.
std::string OverlayPage(const Pieces& pieces) {
  return Head("Spinvane overlay", "overlay") + RoundLine(*pieces.round) +
         StandingsTable(pieces.shown->standings, kOverlayTop) +
         ReelsTable(*pieces.shown, kOverlayTop) + std::string(kEnd);
}

// This page links neither the style sheet nor the script, so showing it does not bring further
// requests for them to a server that is already full.
std::string BusyPage() {
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Busy</title>"
         "</head><body><p>The scoreboard has as many viewers as it serves. Try again in a "
         "moment.</p></body></html>\n";
}

// The requested path is not repeated in the answer; the text is fixed and links back to the
// scoreboard.
std::string NotFoundPage() {
  return "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Not found"
         "</title></head><body><p>Nothing here: the scoreboard is at <a href=\"/\">/</a>.</p>"
         "</body></html>\n";
}

}  // namespace board
