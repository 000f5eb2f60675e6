// The window's controls as plain values: what the window draws and the console names.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/control_names.h"

namespace core {

enum class ControlKind { Frame, Button, OptionButton, CheckBox, Slider, Label, TextField, List };

// Geometry is the design place and size in twips (1/1440 inch), relative to the parent
// frame, or to the window's inner top-left corner when parent is empty.
struct Control {
  std::string name;
  ControlKind kind = ControlKind::Label;
  std::string parent;
  std::string caption;  // as the window shows it
  bool enabled = true;
  bool visible = true;
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

class Controls {
 public:
  Controls();  // every control of the window, in design order, at its initial state

  // By the code's name for a control; a name the window lacks ends the program.
  Control& operator[](ControlName name);
  const Control& operator[](ControlName name) const;
  // By control name or by caption, exactly, as the operator names a control; null when none
  // matches.
  [[nodiscard]] const Control* Find(std::string_view nameOrCaption) const;
  // Shown and usable: the control and every frame around it are visible and enabled.
  [[nodiscard]] bool IsVisible(const Control& control) const;
  [[nodiscard]] bool IsEnabled(const Control& control) const;

  [[nodiscard]] const std::vector<Control>& All() const { return controls_; }

 private:
  void Add(Control control);
  [[nodiscard]] std::size_t IndexOf(std::string_view name) const;
  [[nodiscard]] const Control& Parent(const Control& control) const;
  std::vector<Control> controls_;
  // Looked up by a view, without a string made for each look-up (a whole round of 100,000
  // players: 2 % less time).
  struct NameHash {
    // NOLINTNEXTLINE(readability-identifier-naming): the name the standard library looks for
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const {
      return std::hash<std::string_view>{}(name);
    }
  };
  std::unordered_map<std::string, std::size_t, NameHash, std::equal_to<>> byName_;
};

}  // namespace core
