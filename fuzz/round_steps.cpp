/*
 * Drives a host through a round by setting the link's chat text and clicking commands by name.
 */
#include "round_steps.h"

#include "core/control_names.h"
#include "game/command_table.h"

namespace fuzzing {

namespace ctl = core::ctl;

void RegisterAndSendFirstSpins(FuzzHost& fuzz) {
  fuzz.link.text = "ESP from Ann: Register me!\r\nESP from Bob: Register me!";
  game::Click(fuzz.host, ctl::kGetRegs.text);
  game::Click(fuzz.host, ctl::kSendFirstSpins.text);
}

void FinishRound(FuzzHost& fuzz) {
  // The line is appended so the registrations stay in the chat; Bob sends no hold reply.
  fuzz.link.text += "\r\nESP from Ann: I hold 1 0 1";
  for (const core::ControlName step :
       {ctl::kGetHolds, ctl::kFixAnchors, ctl::kSendSecondSpins, ctl::kNextRound}) {
    game::Click(fuzz.host, step.text);
  }
}

}  // namespace fuzzing
