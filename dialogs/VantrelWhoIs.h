// The WhoIs lookup window: checks the typed address, picks the server
// (from the IANA registry for "Default - IANA"), runs the query on a
// background task so both windows stay usable, shows the answer as it
// arrives and highlights the abuse contact at the end. Opened modally from
// the menu, or modelessly by the main window's "&WhoIs\nIP"; it tells the
// window that opened it what it did through a WhoisWindowListener.
#pragma once

#include "core/iana/IanaRegistry.h"
#include "core/whois/WhoisLookupPlan.h"
#include "core/whois/WhoisSession.h"
#include "dialogs/WhoisResultsPane.h"
#include "dialogs/WhoisWindowListener.h"
#include "gui/BackgroundTask.h"
#include "gui/MyBaseDialogWhoIs.h"

class wxConfigBase;

// What the window works with, given when it opens.
struct WhoisWindowSetup {
    wxConfigBase& config;        // the servers, the window's place, the bound of an answer
    wxString configDir;          // where the registry file lives
    wxArrayString abuseStrings;  // what the results highlight as abuse contacts
    wxString selection;          // the text selected in the message: looked up at once unless empty
};

class MyDialogWhoIs : public MyBaseDialogWhoIs {
public:
    MyDialogWhoIs(wxWindow* parent, WhoisWindowListener& listener, const WhoisWindowSetup& setup);
    // A lookup still running (the window from the menu closed during it)
    // no longer waits for its server.
    ~MyDialogWhoIs() override;

    // Fills the server list and the time-outs; an address in the selection
    // it was given starts a lookup.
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
    // The next highlighting looks for these abuse strings.
    void SetAbuseStrings(const wxArrayString& strings) { m_abuseStrings = strings; }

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
    // The session's events, on the window's thread.
    void ShowContacting(const WhoisServer& server, const wxString& dottedAddress);
    void ShowConnected();
    void EndSession(const WhoisOutcome& outcome, const WhoisSessionRequest& request);
    // The end after the server closed, failed to connect or was cut off:
    // closing lines, highlighting, the contact, the next step.
    void CloseSession();
    void AppendAndTell(const wxString& text, const wxString& caption);
    // Opens the server editor on a server and stores what it hands back;
    // the host stored, or nothing when the user cancelled.
    std::optional<wxString> EditProxy(const wxString& name, const wxString& host);

    WhoisWindowListener& m_listener;
    wxConfigBase& m_config;
    const wxString m_configDir;
    wxArrayString m_abuseStrings;
    const wxString m_selection;
    IanaRegistry m_registry;
    WhoisResultsPane m_resultsPane;
    bool m_sessionClosed = true;
    wxString m_selectedEntry;  // the server list's text at the last lookup
    wxString m_queryAddress;   // the address field's first line at the last lookup
    // Last member: it goes first, stopping the session while everything
    // the session's calls touch still exists.
    BackgroundTask m_lookupTask{*this};
};
