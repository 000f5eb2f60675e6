// Every control of the window, named once for the code. The values are the window's design names,
// which the console, the trace and the state dump also use.
#pragma once

#include <array>
#include <string_view>

namespace core {

// A control name as the code writes it. Only a ControlName reaches Controls::operator[], so a bare
// string cannot; a name that the window lacks stops the program at its first use, in every build.
struct ControlName {
  std::string_view text;
};

namespace ctl {

// "Game Mode" and its three option buttons, indexed by mode.
inline constexpr ControlName kModeFrame{"modefrm"};
inline constexpr std::array<ControlName, 3> kMode{{{"mode(0)"}, {"mode(1)"}, {"mode(2)"}}};

// "Machine Tampering".
inline constexpr ControlName kTamperFrame{"tamperFrm"};
inline constexpr ControlName kWildMultiplierLabel{"Label5"};
inline constexpr ControlName kWildReadout{"WildLbl"};
inline constexpr ControlName kWildTimesLabel{"Label8"};
inline constexpr ControlName kWildSlider{"HScroll3"};
inline constexpr ControlName kDevilMultiplierLabel{"Label9"};
inline constexpr ControlName kDevilReadout{"DevilLbl"};
inline constexpr ControlName kDevilTimesLabel{"Label10"};
inline constexpr ControlName kDevilSlider{"HScroll2"};
inline constexpr ControlName kAnnounceTampering{"SayTampers"};

inline constexpr ControlName kFoldButton{"Command12"};

// "Speech / ESP Delay".
inline constexpr ControlName kDelayFrame{"Frame1"};
inline constexpr ControlName kDelayReadout{"Label6"};
inline constexpr ControlName kDelaySecondLabel{"Label7"};
inline constexpr ControlName kDelaySlider{"HScroll1"};

inline constexpr ControlName kRoster{"plyrlist"};
inline constexpr ControlName kScores{"scorelist"};

// "Main Hosting Section": the round buttons.
inline constexpr ControlName kRoundFrame{"Frame2"};
inline constexpr ControlName kStartCallRegs{"START"};
inline constexpr ControlName kGetRegs{"Command2"};
inline constexpr ControlName kSendFirstSpins{"Command3"};
inline constexpr ControlName kGetHolds{"Command4"};
inline constexpr ControlName kFixAnchors{"Command7"};
inline constexpr ControlName kSendSecondSpins{"Command8"};
inline constexpr ControlName kListTriples{"Command5"};
inline constexpr ControlName kNextRound{"Command6"};
inline constexpr ControlName kMoreLabel{"Label4"};
inline constexpr ControlName kResendAll{"ResendAll"};
inline constexpr ControlName kResendOne{"ResendOne"};

// The right-hand column.
inline constexpr ControlName kRightColumn{"RightsideControls"};
inline constexpr ControlName kStayOnTop{"StayOnTop"};
inline constexpr ControlName kRelink{"FocusReset"};
inline constexpr ControlName kAttemptRecovery{"RestoreSave"};
inline constexpr ControlName kUseRecoveryFile{"RecCheck"};
inline constexpr ControlName kListPlayers{"Justlistplayers"};
inline constexpr ControlName kDeletePlayer{"Remove"};
inline constexpr ControlName kDrawDoorPrize{"DPDraw"};
inline constexpr ControlName kListDoorPrizeWinners{"DPList"};
inline constexpr ControlName kListScores{"listallscores"};
inline constexpr ControlName kListTopThree{"Command10"};
inline constexpr ControlName kClearDel{"Command9"};
inline constexpr ControlName kShowHidePayouts{"Command11"};

// "Deleted/Blocked".
inline constexpr ControlName kBlockedPanel{"DelFrame"};
inline constexpr ControlName kBlockedList{"dellist"};
inline constexpr ControlName kUnblockSelected{"clrOne"};
inline constexpr ControlName kUnblockAll{"clrdel"};
inline constexpr ControlName kHideMenu{"Hiddel"};

// "Payout Settings": the labels by label index, the fields by payout index (they differ from 15
// on), the round fields, and the payout buttons.
inline constexpr ControlName kPayoutFrame{"PayoutsFrm"};
inline constexpr std::array<ControlName, 19> kPayLbl{{
    {"PayLbl(0)"},  {"PayLbl(1)"},  {"PayLbl(2)"},  {"PayLbl(3)"},  {"PayLbl(4)"},
    {"PayLbl(5)"},  {"PayLbl(6)"},  {"PayLbl(7)"},  {"PayLbl(8)"},  {"PayLbl(9)"},
    {"PayLbl(10)"}, {"PayLbl(11)"}, {"PayLbl(12)"}, {"PayLbl(13)"}, {"PayLbl(14)"},
    {"PayLbl(15)"}, {"PayLbl(16)"}, {"PayLbl(17)"}, {"PayLbl(18)"},
}};
inline constexpr std::array<ControlName, 20> kPayAmmt{{
    {"PayAmmt(0)"},  {"PayAmmt(1)"},  {"PayAmmt(2)"},  {"PayAmmt(3)"},  {"PayAmmt(4)"},
    {"PayAmmt(5)"},  {"PayAmmt(6)"},  {"PayAmmt(7)"},  {"PayAmmt(8)"},  {"PayAmmt(9)"},
    {"PayAmmt(10)"}, {"PayAmmt(11)"}, {"PayAmmt(12)"}, {"PayAmmt(13)"}, {"PayAmmt(14)"},
    {"PayAmmt(15)"}, {"PayAmmt(16)"}, {"PayAmmt(17)"}, {"PayAmmt(18)"}, {"PayAmmt(19)"},
}};
inline constexpr ControlName kStartPointLabel{"Label1"};
inline constexpr ControlName kRoundLabel{"Label2"};
inline constexpr ControlName kTotalLabel{"Label3"};
inline constexpr std::array<ControlName, 2> kRoundBox{{{"RoundBox(0)"}, {"RoundBox(1)"}}};
inline constexpr ControlName kSendPayouts{"SayPayouts"};
inline constexpr ControlName kSavePayouts{"SavePayouts"};
inline constexpr ControlName kLoadPayouts{"LoadPayouts"};

// Hidden state: never shown.
inline constexpr ControlName kSpinPhaseFrame{"Frame3"};
inline constexpr ControlName kFirstSpin{"firstspin"};
inline constexpr ControlName kSecondSpin{"secondspin"};
inline constexpr ControlName kSpin{"Command1"};
inline constexpr ControlName kIsResend{"IsResend"};
inline constexpr ControlName kCalculateScores{"CalculateScores"};
inline constexpr ControlName kChatText{"worldsawaytext"};
inline constexpr ControlName kHostName{"hostieName"};
inline constexpr std::array<ControlName, 3> kSlot{{{"Slot(0)"}, {"Slot(1)"}, {"Slot(2)"}}};
inline constexpr ControlName kReel1L{"Reel1L"};
inline constexpr ControlName kReel2L{"Reel2L"};
inline constexpr ControlName kReel3L{"Reel3L"};
inline constexpr ControlName kHold1List{"Hold1List"};
inline constexpr ControlName kHold2List{"Hold2List"};
inline constexpr ControlName kHold3List{"Hold3List"};
inline constexpr ControlName kCandidates{"avylist"};
inline constexpr ControlName kAlphabetical{"alphalist"};
inline constexpr ControlName kDrawPool{"drawlist"};
inline constexpr ControlName kWinners{"winnerlist"};
inline constexpr ControlName kRoundTriples{"thisroundtriples"};
inline constexpr ControlName kRoundDevils{"thisrounddevils"};
inline constexpr ControlName kTranscript{"WAList"};

}  // namespace ctl
}  // namespace core
