// The main window's WhoIs windows: the menu's modal one and the modeless
// one of "&WhoIs\nIP", which it opens with the settings read here and
// hears through their listener. What they hand back is stored here: the
// address looked up goes into the draft, the chosen contact into the
// abuse field, the servers and the window's state into the configuration.
#pragma once

#include "dialogs/MyDialogWhoIs.h"
#include "dialogs/WhoisWindowListener.h"

#include <wx/weakref.h>

class NextStepHighlight;
class ProgramContext;
class wxButton;
class wxFrame;
class wxTextCtrl;
struct ReportDraft;

class WhoisWindowRun : public WhoisWindowListener {
public:
    // The main window's parts a WhoIs window reaches.
    struct Frame {
        wxFrame& window;
        wxTextCtrl& abuseField;
        wxButton& whoisIpButton;  // the window first opens clear of it
    };

    WhoisWindowRun(const Frame& frame, ProgramContext& program, ReportDraft& draft, NextStepHighlight& nextStep);

    // What a WhoIs window opened now is given.
    WhoisWindowSetup Setup(const wxString& selection) const;
    // The menu's window for the selection, until the user closes it.
    void RunModal(const wxString& selection);
    // The modeless window for address; it takes the place and server
    // choice of the one open before, which it replaces.
    void Open(const wxString& address);
    // Stops the modeless window's session, or says none is open.
    void Stop();
    // An open modeless window follows options that changed.
    void ApplyOptions();
    // Stores what the open modeless window would keep.
    void StoreOpenResult();
    // The program ends: the modeless window goes with the main one.
    void Close();
    MyDialogWhoIs* Window() const { return m_window.get(); }

private:
    void WhoisNextStep(NextStep step) override;
    void WhoisStatus(const wxString& text) override;
    void WhoisLookedUp(const wxString& address) override;
    void WhoisContactChosen(const wxString& contact, const wxString& lookedUp) override;
    void WhoisServerEdited(const WhoisServerEdit& edit) override;
    void WhoisResultTaken(const WhoisWindowResult& result) override;

    WhoisOptions OptionsNow() const;
    // Where the window starts: beside the main window, clear of the
    // buttons that open it, as far as the display allows.
    wxPoint FirstPlace(const wxSize& whoisSize) const;

    Frame m_frame;
    ProgramContext& m_program;
    ReportDraft& m_draft;
    NextStepHighlight& m_nextStep;
    // The window of "&WhoIs\nIP"; the menu's own one is not kept.
    wxWeakRef<MyDialogWhoIs> m_window;
};
