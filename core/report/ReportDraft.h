// One report in the making. The main window keeps one for the message it
// shows: its source, found once when the message arrived, and the address
// the report is about (that source, or the address the user looked up
// instead). Send completes it with the message as the user gave it and
// the composer's fields and hands it to the sender, which reads every value
// of the report from it: the mail, its summary and ARF fields, the IP log
// line. The draft of a report to another desk than the source network's
// (a site's host, a domain's registrar) is made from the main window's by
// DraftsForDesks.
#pragma once

#include "core/report/ReportDesk.h"
#include "core/report/ReportFields.h"
#include "core/report/SenderProfile.h"
#include "core/trace/SourceFinder.h"

#include <wx/string.h>

#include <optional>
#include <vector>

// The preferences a report is written by, as they stood when Send was pressed.
struct ReportChoices {
    bool reportNumbersWanted = false;   // the profile's number goes into the report
    std::optional<wxString> divider;    // the divider line, when wanted
    bool summaryWanted = true;          // the block about the source at the top
    bool munge = false;                 // the report hides the spam's recipients
    bool multipleRecipients = false;    // "To:" may name several desks
    bool ipLogCsv = false;              // the IP log line is comma-separated
};

struct ReportDraft {
    wxString message;        // as pasted or opened (or munged by the user in the pane)
    SourceFinding finding;   // the trace path's, found when the message arrived
    wxString reportAddress;  // the address the report is about; empty when none
    SenderProfile profile;
    std::vector<wxString> to;  // bare addresses of the "To:" line
    wxString subject;
    std::optional<wxString> preamble;
    ReportChoices choices;
    // Whom the report asks to act, and on what. The main window's draft is
    // the source network's: its "To:" line and reportAddress say the rest.
    ReportDesk desk;
};

// The draft of a message that has just arrived, whose source the trace
// path found (or not): the report is about that source.
ReportDraft DraftOfSource(SourceFinding finding);

// One draft per desk, from the main window's: each goes to its desk's
// addresses. The source network's keeps the user's subject and preamble
// (its address, when it names one, is the one reported); a site's desk gets
// the subject of its kind and the summary of what it is asked to act on,
// and no preamble, which the user wrote for the source network.
std::vector<ReportDraft> DraftsForDesks(const ReportDraft& base, const std::vector<ReportDesk>& desks);

// The desk as the report goes to it: its addresses those of the "To:"
// line, its address the one the report is about (a registrar has none).
ReportDesk DeskOfDraft(const ReportDraft& draft);

// What the IP log names as reported: the address, or a registrar's domain.
wxString LoggedSubject(const ReportDraft& draft);

// The source the report names: the one found, or, when the user looked up
// another address, that address without what the trace path said of its hop.
// A site's report names the source the trace path found, whatever address
// it is about.
SourceFinding ReportedSource(const ReportDraft& draft);

// The report mail's fields, the message munged here when the choices say
// so (never the text the user sees), numbered with reportNumber.
ReportFields FieldsOfDraft(const ReportDraft& draft, const wxString& reportNumber);
