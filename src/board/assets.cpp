/*
 * Holds the browser side of the scoreboard as two string literals, returned as views into static
 * storage that stay valid for the life of the program. The script listens to the event stream at
 * /events: a state event replaces what it knows, a change event is merged into that state, and the
 * parts touched are drawn again into elements found by id. The chart's history and the player
 * search have their own requests. Ids, body classes and column order must agree with the HTML of
 * the pages, because the script replaces the table rows first served there.
 */
#include "board/assets.h"

namespace board {

// The page's script is text served as it stands, not code of the host: its length is no measure.
// NOLINTNEXTLINE(readability-function-size)
std::string_view BoardScript() {
  // A change that comes before the first state is dropped, as there is nothing to merge it into.
  // merge first sets the list to the new count, then overwrites the rows sent as pairs of index
  // and row: count 3 with one pair for index 1 cuts or extends the list to three and replaces only
  // the second row. New standings redraw the reels too, since those follow the standings' order.
  // In symbol, the empty code is tested because Number("") is 0 and would draw the first look. The
  // chart's max starts at 1 and its min at 0, so the vertical scale never divides by zero.
  return R"js("use strict";
(() => {
  const overlay = document.body.className === "overlay";
  const top = overlay ? 5 : Infinity;  // the page shows every place the stream follows
  const SVG = "http://www.w3.org/2000/svg";
  // How each reel code is drawn: a colour and a shape.
  const LOOKS = [
    ["#7b2cbf", "text", "W"], ["#e9c46a", "bell"], ["#6a4c93", "grapes"], ["#2a9d8f", "text", "$"],
    ["#d62828", "text", "7"], ["#f4a261", "bar"], ["#48cae4", "diamond"], ["#e63946", "heart"],
    ["#06d6a0", "diamond"], ["#495057", "bar"], ["#ffb703", "star"], ["#ffe66d", "circle"],
    ["#90be6d", "circle"], ["#fcbf49", "star"], ["#c1121f", "cherries"], ["#9d0208", "devil"]];
  let state = null;

  function make(tag, text, cls) {
    const e = document.createElement(tag);
    if (text !== undefined && text !== null) e.textContent = String(text);
    if (cls) e.className = cls;
    return e;
  }
  function shape(tag, attrs) {
    const e = document.createElementNS(SVG, tag);
    for (const [k, v] of Object.entries(attrs)) e.setAttribute(k, v);
    return e;
  }
  function star(points, outer, inner) {
    const p = [];
    for (let i = 0; i < points * 2; i++) {
      const r = i % 2 ? inner : outer, a = Math.PI * i / points - Math.PI / 2;
      p.push((20 + r * Math.cos(a)).toFixed(1) + "," + (20 + r * Math.sin(a)).toFixed(1));
    }
    return p.join(" ");
  }
  function symbol(code, name) {
    const svg = shape("svg", {viewBox: "0 0 40 40", class: "symbol", role: "img"});
    const title = shape("title", {});
    title.textContent = name || "";
    svg.appendChild(title);
    const look = LOOKS[Number(code)];
    if (!look || code === "") return svg;
    const [fill, kind, glyph] = look;
    const draw = {
      text: () => { const t = shape("text", {x: 20, y: 29, "text-anchor": "middle",
        "font-size": 26, "font-weight": "bold", fill}); t.textContent = glyph; return [t]; },
      bell: () => [shape("path", {d: "M10 30 Q10 10 20 8 Q30 10 30 30 Z", fill}),
        shape("circle", {cx: 20, cy: 32, r: 3, fill})],
      grapes: () => [[14, 14], [26, 14], [20, 22], [14, 28], [26, 28], [20, 34]].map(
        ([cx, cy]) => shape("circle", {cx, cy, r: 6, fill})),
      bar: () => [shape("rect", {x: 5, y: 13, width: 30, height: 14, rx: 3, fill})],
      diamond: () => [shape("polygon", {points: "20,4 36,20 20,36 4,20", fill})],
      heart: () => [shape("path", {d: "M20 34 L6 19 A7 7 0 0 1 20 11 A7 7 0 0 1 34 19 Z", fill})],
      star: () => [shape("polygon", {points: star(5, 17, 7), fill})],
      circle: () => [shape("circle", {cx: 20, cy: 21, r: 14, fill})],
      cherries: () => [shape("path", {d: "M13 26 Q18 8 28 6 M27 26 Q24 12 28 6",
        stroke: "#2d6a4f", "stroke-width": 2, fill: "none"}),
        shape("circle", {cx: 13, cy: 28, r: 7, fill}), shape("circle", {cx: 27, cy: 28, r: 7, fill})],
      devil: () => [shape("polygon", {points: "8,6 15,16 25,16 32,6 32,30 20,36 8,30", fill})],
    }[kind];
    for (const part of draw()) svg.appendChild(part);
    return svg;
  }
  function signed(n) { return n === null || n === undefined ? "" : (n > 0 ? "+" : "") + n; }
  function arrow(gained) {
    if (gained > 0) return make("span", "\u25B2" + gained, "up");
    if (gained < 0) return make("span", "\u25BC" + -gained, "down");
    return make("span", "");
  }
  function row(cells) {
    const tr = make("tr");
    for (const c of cells) {
      const td = make("td");
      if (c instanceof Node) td.appendChild(c); else td.textContent = c;
      tr.appendChild(td);
    }
    return tr;
  }
  function merge(rows, change) {
    rows.length = change.count;
    for (const [i, r] of change.rows) rows[i] = r;
  }
  function renderRound() {
    const r = state.round, p = document.getElementById("round");
    p.replaceChildren("Round ", make("b", r.round), " of ", make("b", r.rounds), " \u00B7 ",
      make("span", r.modeName + ", wild " + r.wild + ", devil " + r.devil));
    document.getElementById("phase").textContent = r.phase;
  }
  function renderStandings() {
    const body = document.querySelector("#standings tbody");
    body.replaceChildren(...state.standings.slice(0, top).map(s =>
      row([s.place, s.name, s.score, signed(s.change), arrow(s.placesGained)])));
  }
  function renderReels() {
    const byName = new Map(state.reels.map(r => [r.name, r]));
    const body = document.querySelector("#reels tbody");
    body.replaceChildren(...state.standings.slice(0, top).filter(s => byName.has(s.name)).map(s => {
      const r = byName.get(s.name), reels = make("span", null, "reels");
      r.reels.forEach((code, i) => reels.appendChild(symbol(code, r.symbols[i])));
      return row([r.name, reels, r.holds.map(h => h === "1" ? "H" : "\u00B7").join(""), r.result]);
    }));
  }
  function renderPrizes() {
    const list = document.getElementById("doorprizes");
    if (list) list.replaceChildren(...state.doorPrizes.map(w => make("li", w)));
  }
  function renderChart(history) {
    const box = document.getElementById("chart");
    if (!box) return;
    const names = state.standings.slice(0, 10).map(s => s.name);
    const rounds = history.rounds;
    const note = history.incomplete ? make("p", "The history is incomplete: a round could not be kept.") : "";
    if (rounds.length === 0) {
      box.replaceChildren(make("p", "No round has been recorded yet."), note);
      return;
    }
    const svg = shape("svg", {viewBox: "0 0 600 300", class: "chart", role: "img"});
    let max = 1, min = 0;
    for (const r of rounds) for (const n of names) {
      if (n in r.scores) { max = Math.max(max, r.scores[n]); min = Math.min(min, r.scores[n]); }
    }
    const x = i => 40 + (rounds.length < 2 ? 0 : i * 540 / (rounds.length - 1));
    const y = v => 280 - (v - min) * 260 / (max - min);
    names.forEach((n, k) => {
      const points = [];
      rounds.forEach((r, i) => { if (n in r.scores) points.push(x(i) + "," + y(r.scores[n])); });
      const colour = "hsl(" + (k * 36) + ",70%,50%)";
      const line = shape("polyline", {points: points.join(" "), fill: "none", stroke: colour,
        "stroke-width": 3});
      const t = shape("title", {});
      t.textContent = n;
      line.appendChild(t);
      svg.appendChild(line);
      for (const p of points) {
        const [cx, cy] = p.split(",");
        svg.appendChild(shape("circle", {cx, cy, r: 3, fill: colour, class: "point"}));
      }
    });
    box.replaceChildren(svg, note);
  }
  function loadHistory() {
    if (!document.getElementById("chart")) return;
    fetch("/api/history").then(r => r.json()).then(renderChart).catch(() => {});
  }
  function render(changes) {
    if (!changes || changes.round) renderRound();
    if (!changes || changes.standings) renderStandings();
    if (!changes || changes.standings || changes.reels) renderReels();
    if (!changes || changes.doorPrizes) renderPrizes();
    if (!changes || changes.history) loadHistory();
  }
  const events = new EventSource("/events");
  events.addEventListener("state", e => { state = JSON.parse(e.data); render(null); });
  events.addEventListener("change", e => {
    if (!state) return;
    const c = JSON.parse(e.data);
    if (c.round) state.round = c.round;
    if (c.standings) merge(state.standings, c.standings);
    if (c.reels) merge(state.reels, c.reels);
    if (c.doorPrizes) state.doorPrizes = c.doorPrizes;
    if (c.odds) state.odds = c.odds;
    render(c);
  });
  const find = document.getElementById("find");
  if (find) find.addEventListener("submit", e => {
    e.preventDefault();
    const name = find.elements.name.value;
    fetch("/api/player?name=" + encodeURIComponent(name)).then(r => r.json()).then(found => {
      document.getElementById("found").textContent = found.length === 0 ? " no player " + name :
        found.map(p => " #" + p.place + " " + p.name + ": " + p.score).join(";");
    }).catch(() => {});
  });
})();
)js";
}

// One sheet serves both pages, which are told apart by the class on the body. Under body.board the
// font follows the window's width within bounds: with a root size of 16 pixels, a window 1250
// pixels wide gives 20 pixels, one under 1000 stays at 16 and one over 1600 stays at 25.6. Under
// body.overlay the background is transparent and the white text carries a dark shadow, so that it
// can be read over a light or a dark picture.
std::string_view BoardStyle() {
  // The third and fourth cells of a row get digits of equal width, which keeps the scores and
  // round changes of the standings in line as they change. The symbol class is styled twice:
  // span.symbol is the text the served page starts with, svg.symbol the drawing the script puts in
  // its place. The up and down colours likewise serve the arrows of both the served page and the
  // script. The cell border is a half-transparent grey because color-scheme lets the page be light
  // or dark.
  return R"css(:root { color-scheme: light dark; font-family: system-ui, sans-serif; }
body.board { margin: 0 auto; max-width: 72rem; padding: 0.5rem 1rem; font-size: clamp(1rem, 1.6vw, 1.6rem); }
h1 { font-size: 1.6em; margin: 0.2em 0; }
h2 { font-size: 1.2em; }
table { border-collapse: collapse; width: 100%; margin: 0.5em 0 1em; }
caption { text-align: left; font-weight: bold; font-size: 1.2em; }
th, td { padding: 0.15em 0.5em; text-align: left; border-bottom: 1px solid #8884; }
td:nth-child(3), td:nth-child(4) { font-variant-numeric: tabular-nums; }
.up { color: #2a9d4f; } .down { color: #d62828; }
svg.symbol { width: 1.8em; height: 1.8em; vertical-align: middle; }
span.symbol { margin-right: 0.4em; }
svg.chart { width: 100%; max-height: 60vh; }
#phase { font-style: italic; }
main { display: block; }
@media (max-width: 40rem) { th, td { padding: 0.1em 0.25em; } #odds td { font-size: 0.8em; } }
html:has(body.overlay) { background: transparent; }
body.overlay { background: transparent; color: #fff; font-size: 1.8rem; font-weight: bold;
  text-shadow: 0 0 0.15em #000, 0 0 0.3em #000; margin: 0.5rem; }
body.overlay th, body.overlay td { border: 0; padding: 0 0.4em; }
body.overlay table { margin: 0.2em 0; } body.overlay p { margin: 0.2em 0; }
)css";
}

}  // namespace board
