// What became of one report of a Send to several desks, as the window
// shows it: sent, refused by the server (in its words), failed on the way,
// or never sent (the user cancelled, or an earlier report showed that the
// account cannot send).
#pragma once

#include "core/report/ReportDesk.h"

#include <wx/string.h>

#include <vector>

enum class DeskSendState { Sent, Refused, Failed, NotSent };

struct DeskOutcome {
    ReportDesk desk;
    DeskSendState state = DeskSendState::NotSent;
    wxString reportNumber;  // the number the report went with (or would have); empty when numbers are off
    wxString words;         // what went wrong: the server's reply, or the problem; empty when sent
};

// "the registrar (Example Registrar)": the desk as a message names it.
wxString DeskName(const ReportDesk& desk);

// "Sent report ABC123 to abuse@net.example (the hosting network, Example Net)",
// "Refused: ..." followed by the server's words.
wxString DeskOutcomeText(const DeskOutcome& outcome);

// The lines of DeskOutcomeText, one report after the other.
wxString DeskOutcomesText(const std::vector<DeskOutcome>& outcomes);
