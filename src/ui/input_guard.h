// Drops the operator's input to the host's windows while a command runs: a click or key that
// arrives during a wait starts nothing, then or after (it is dropped, never replayed).
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace ui {

class InputGuard final : public QObject {
 public:
  // Watches the whole application; message boxes and other windows keep their input.
  InputGuard();
  ~InputGuard() override;
  InputGuard(const InputGuard&) = delete;
  InputGuard& operator=(const InputGuard&) = delete;

  // A top-level window whose input is dropped while the guard is armed.
  void Guard(QWidget& window);

  // Armed for as long as it lives.
  class Armed {
   public:
    explicit Armed(InputGuard& guard) : guard_(guard) { guard_.armed_ = true; }
    ~Armed() { guard_.armed_ = false; }
    Armed(const Armed&) = delete;
    Armed& operator=(const Armed&) = delete;

   private:
    InputGuard& guard_;
  };

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  [[nodiscard]] bool IsGuarded(QObject* receiver) const;
  std::vector<QPointer<QWidget>> windows_;
  bool armed_ = false;
};

}  // namespace ui
