// TEMPORARY until main's text_ids.h is merged: only the names this branch uses.
#pragma once

namespace zelta {

inline constexpr int kTextWinner = 40040;         // "Winner"
inline constexpr int kTextReferee = 40100;        // "Referee"
inline constexpr int kTextDiscipline = 40460;     // "Discipline"
inline constexpr int kTextClub = 40500;           // "Club"
inline constexpr int kTextFooterMaker = 40560;    // "ZELTA tournament manager"
inline constexpr int kTextTime = 40730;           // "Time"
inline constexpr int kTextSignatures = 41510;     // "Signatures"
inline constexpr int kTextDate = 41520;           // "Date"
inline constexpr int kTextCancel = 61750;         // "Cancel"
inline constexpr int kTextPrintingView = 61900;   // "Printing %1 (%2 of %3)"
inline constexpr int kMsgNoPrinterForms = 61910;  // "No printer is available. ..."

}  // namespace zelta
