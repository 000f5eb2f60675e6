#include "players/standings_order.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <utility>

namespace players {
namespace {

// A pass keeps an entry in place when it scores at least as much as every entry behind it; these
// stayers keep their order at the front, and the others, the movers, follow in the order the walk
// takes them out: each run of movers between two stayers reversed, the last run first. The
// roster's front part that scores at least as much as everything behind it, in descending order,
// stays so in every later pass; the rest is the unsettled part, and a pass over the whole roster
// is the same as a pass over the unsettled part. The stayers are few in every pass and the movers
// come in runs, so with the unsettled part as a tree that cuts, joins and reverses runs in
// logarithmic time a pass costs a few steps per stayer, not a step per entry.
//
// Every pass that moves something settles the first of its stayers, the highest entry, so at most
// n - 1 passes move anything. A pass that moves nothing leaves the roster as it was, and so does
// every pass after it: the order is found at the first such pass, however many would follow.

using Tree =
    std::uint32_t;  // a node, as the root of its subtree; the node of roster position i is i
constexpr Tree kEmpty = std::numeric_limits<Tree>::max();

// The unsettled entries as an implicit treap: in-order is roster order, each subtree knows its
// size and its highest score, and a reversal is a flag handed down when the subtree is visited.
class RosterTree {
 public:
  explicit RosterTree(const std::vector<std::int64_t>& scores) {
    nodes_.reserve(scores.size());
    std::minstd_rand priorities(1);
    for (const std::int64_t score : scores) {
      nodes_.push_back(Node{score, score, kEmpty, kEmpty, 1, priorities(), false});
    }
  }

  struct Parts {
    Tree front;
    Tree back;
  };
  // The first count entries, and the rest.
  Parts Cut(Tree tree, std::size_t count) {
    if (tree == kEmpty) return {kEmpty, kEmpty};
    Push(tree);
    Node& node = nodes_[tree];
    if (Size(node.left) >= count) {
      const Parts parts = Cut(node.left, count);
      nodes_[tree].left = parts.back;
      Update(tree);
      return {parts.front, tree};
    }
    const Parts parts = Cut(node.right, count - Size(node.left) - 1);
    nodes_[tree].right = parts.front;
    Update(tree);
    return {tree, parts.back};
  }

  Tree Join(Tree front, Tree back) {
    if (front == kEmpty) return back;
    if (back == kEmpty) return front;
    if (nodes_[front].priority > nodes_[back].priority) {
      Push(front);
      nodes_[front].right = Join(nodes_[front].right, back);
      Update(front);
      return front;
    }
    Push(back);
    nodes_[back].left = Join(front, nodes_[back].left);
    Update(back);
    return back;
  }

  void Reverse(Tree tree) {
    if (tree != kEmpty) nodes_[tree].reversed = !nodes_[tree].reversed;
  }

  // How many entries stand before the last one that scores at least `least`, or none.
  std::optional<std::size_t> LastAtLeast(Tree tree, std::int64_t least) {
    std::size_t before = 0;
    while (tree != kEmpty) {
      Push(tree);
      const Node& node = nodes_[tree];
      if (node.right != kEmpty && nodes_[node.right].best >= least) {
        before += Size(node.left) + 1;
        tree = node.right;
      } else if (node.score >= least) {
        return before + Size(node.left);
      } else {
        tree = node.left;
      }
    }
    return std::nullopt;
  }

  // A node cut out on its own, made a tree of one again.
  Tree Alone(Tree node) {
    nodes_[node] = Node{
        nodes_[node].score, nodes_[node].score, kEmpty, kEmpty, 1, nodes_[node].priority, false};
    return node;
  }

  [[nodiscard]] std::size_t Size(Tree tree) const { return tree == kEmpty ? 0 : nodes_[tree].size; }
  [[nodiscard]] std::int64_t Best(Tree tree) const {
    return tree == kEmpty ? std::numeric_limits<std::int64_t>::min() : nodes_[tree].best;
  }
  [[nodiscard]] std::int64_t Score(Tree node) const { return nodes_[node].score; }

 private:
  struct Node {
    std::int64_t score;
    std::int64_t best;  // the highest score of the subtree
    Tree left;
    Tree right;
    std::size_t size;
    std::uint_fast32_t priority;
    bool reversed;  // the subtree stands in reverse; its children do not know yet
  };

  void Push(Tree tree) {
    Node& node = nodes_[tree];
    if (!node.reversed) return;
    std::swap(node.left, node.right);
    Reverse(node.left);
    Reverse(node.right);
    node.reversed = false;
  }

  void Update(Tree tree) {
    Node& node = nodes_[tree];
    node.size = 1 + Size(node.left) + Size(node.right);
    node.best = std::max({node.score, Best(node.left), Best(node.right)});
  }

  std::vector<Node> nodes_;
};

}  // namespace

std::vector<std::size_t> StandingsOrder(const std::vector<std::int64_t>& scores) {
  std::vector<std::size_t> order;
  order.reserve(scores.size());
  RosterTree tree(scores);
  Tree unsettled = kEmpty;
  for (std::size_t i = 0; i < scores.size(); ++i) {
    unsettled = tree.Join(unsettled, static_cast<Tree>(i));
  }
  std::vector<Tree> stayers;  // from the end of the roster towards its start
  while (unsettled != kEmpty) {
    const RosterTree::Parts last = tree.Cut(unsettled, tree.Size(unsettled) - 1);
    stayers.assign(1, last.back);
    Tree rest = last.front;
    Tree movers = kEmpty;
    while (rest != kEmpty) {
      Tree run = rest;
      rest = kEmpty;
      if (const auto before = tree.LastAtLeast(run, tree.Score(stayers.back()))) {
        const RosterTree::Parts front = tree.Cut(run, *before);
        const RosterTree::Parts stayer = tree.Cut(front.back, 1);
        stayers.push_back(stayer.front);
        rest = front.front;
        run = stayer.back;
      }
      tree.Reverse(run);
      movers = tree.Join(movers, run);
    }
    // The stayers, in roster order, score from high to low.
    auto stayer = stayers.rbegin();
    for (const std::int64_t bestMover = tree.Best(movers);
         stayer != stayers.rend() && tree.Score(*stayer) >= bestMover; ++stayer) {
      order.push_back(*stayer);
    }
    unsettled = kEmpty;
    for (; stayer != stayers.rend(); ++stayer)
      unsettled = tree.Join(unsettled, tree.Alone(*stayer));
    unsettled = tree.Join(unsettled, movers);
  }
  return order;
}

}  // namespace players
