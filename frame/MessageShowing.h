// Puts a message on the message pane: its text coloured, its sites handed
// to their lookups, and its source found once, when it arrives; the
// report's draft is made anew for it. The status bar names the source and
// the pane selects it when "Enable Auto 'Received from'" is on.
#pragma once

#include <wx/string.h>

class FrameLogs;
class NextStepHighlight;
class ProgramContext;
class ProviderFamiliesFile;
class SiteLookupRun;
class wxFrame;
class wxStyledTextCtrl;
struct PreparedMessage;
struct ReportDraft;

class MessageShowing {
public:
    struct Pane {
        wxFrame& frame;  // whose status bar names the source
        wxStyledTextCtrl* message;
        int hintStyle;  // the empty pane's hint
    };
    // draft: the main window's draft, which each message replaces.
    MessageShowing(Pane pane, ProgramContext& program, FrameLogs& logs, ProviderFamiliesFile& families,
                   ReportDraft& draft, SiteLookupRun& sites, NextStepHighlight& nextStep);

    // The text with its line ends made LF.
    void Show(const wxString& text, const wxString& status);
    // A message prepared already; its bytes go to the pane.
    void Show(PreparedMessage& prepared, const wxString& status);
    // Finds the source of the message shown, which is `shown`, by the mail
    // hosts in force; `status` goes before the finding's short form in the
    // status bar and before its whole reason in the log pane.
    void FindSource(const wxString& shown, const wxString& status = wxString());
    // The pane emptied; the draft and the sites go with the message.
    void Clear();

private:
    Pane m_pane;
    ProgramContext& m_program;
    FrameLogs& m_logs;
    ProviderFamiliesFile& m_families;
    ReportDraft& m_draft;
    SiteLookupRun& m_sites;
    NextStepHighlight& m_nextStep;
};
