// The WhoIs lookup window: checks the typed address, picks the server
// (from the IANA registry for "Default - IANA"), runs the query on a
// background task so both windows stay usable, shows the answer as it
// arrives and highlights the abuse contact at the end. Opened modally from
// the menu, or modelessly by the main window's "&WhoIs\nIP".
#pragma once

#include "app/BackgroundTask.h"
#include "core/iana/IanaRegistry.h"
#include "core/whois/WhoisLookupPlan.h"
#include "core/whois/WhoisSession.h"
#include "dialogs/WhoisResultsPane.h"
#include "gui/MyBaseDialogWhoIs.h"

class MyFrame;

class MyDialogWhoIs : public MyBaseDialogWhoIs {
public:
    explicit MyDialogWhoIs(MyFrame* frame);

    // Fills the server list and the time-outs; a text selected in the
    // main window's message starts a lookup of the address in it.
    bool TransferDataToWindow() override;
    // Stores the server choice, the time-outs and the window's place.
    bool TransferDataFromWindow() override;
    // A session still running is stopped first: nothing of it reaches a
    // window that is going.
    bool Destroy() override;

    // Rebuilds the server list: "Default - IANA", then the configured
    // servers' hosts; selects `LastProxy/Last`.
    void FillProxyList();

    // True unless a connection stands (a session only looking up its
    // server or connecting counts as closed, as both Stop buttons see it).
    bool IsSessionClosed() const { return m_sessionClosed; }
    // True while a session's job runs, connecting included.
    bool IsLookingUp() const { return m_lookupTask.IsRunning(); }
    // Ends the running session at once and notes it in red.
    void StopSession();

    wxChoice* GetProxyList() const { return m_proxyList; }

    // The results take the WhoIs font of the preferences, text already
    // shown included.
    void ApplyResultsFont();

protected:
    void OnLookItUp(wxCommandEvent& event) override;
    void OnPutItToMain(wxCommandEvent& event) override;
    void OnStopLookup(wxCommandEvent& event) override;
    void OnProxySelected(wxCommandEvent& event) override;
    void OnNewProxy(wxCommandEvent& event) override;
    void OnEditProxy(wxCommandEvent& event) override;
    void OnDeleteProxy(wxCommandEvent& event) override;
    void OnApplyTimeouts(wxCommandEvent& event) override;

private:
    friend struct WhoIsProbe;  // the window tests look inside
    class LookupObserver;      // the session's side, on its own thread

    void LookUp();
    void Refuse(const WhoisLookupPlan& plan);
    void StartSession(const WhoisServer& server, const wxString& query);
    // The session's events, on the GUI thread.
    void ShowContacting(const WhoisServer& server, const wxString& dottedAddress);
    void ShowConnected();
    void EndSession(const WhoisOutcome& outcome, const WhoisSessionRequest& request);
    // The end after the server closed, failed to connect or was cut off:
    // closing lines, highlighting, the contact, the next step.
    void CloseSession();
    void AppendAndTell(const wxString& text, const wxString& caption);

    MyFrame* m_frame;
    IanaRegistry m_registry;
    WhoisResultsPane m_resultsPane;
    bool m_sessionClosed = true;
    wxString m_selectedEntry;  // the server list's text at the last lookup
    wxString m_queryAddress;   // the address field's first line at the last lookup
    // Last member: it goes first, stopping and joining the session's
    // thread while everything the session touches still exists.
    BackgroundTask m_lookupTask{*this};
};
