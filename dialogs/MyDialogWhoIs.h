// The WhoIs lookup window: checks the typed address, picks the sources
// (RDAP and the WhoIs server from IANA's registries for "Default - IANA"),
// runs the lookup on a background task so both windows stay usable, shows
// the answers as they arrive and highlights the abuse contact at the end.
// Opened modally from the menu, or modelessly by the main window's
// "&WhoIs\nIP"; it tells the window that opened it what it did through a
// WhoisWindowListener.
#pragma once

#include "core/iana/IanaRegistry.h"
#include "core/whois/WhoisLookup.h"
#include "dialogs/WhoisLookupRunner.h"
#include "dialogs/WhoisResultsPane.h"
#include "dialogs/WhoisWindowListener.h"
#include "gui/MyBaseDialogWhoIs.h"

#include <optional>

class wxConfigBase;

// What the window works with, given when it opens.
struct WhoisWindowSetup {
    wxConfigBase& config;        // the servers, the window's place, the bound of an answer
    wxString configDir;          // where the registry files live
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

    // True unless a source answers (a lookup only looking up its server or
    // connecting counts as closed, as both Stop buttons see it).
    bool IsSessionClosed() const { return !m_lookup.IsConnectionOpen(); }
    // True while a lookup runs, connecting included.
    bool IsLookingUp() const { return m_lookup.IsRunning(); }
    // Ends the running lookup at once and notes it in red.
    void StopSession() { m_lookup.Stop(); }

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

    // What "Put to &Main" hands over after a lookup that chose a contact.
    struct Handover {
        wxString contact;
        wxString lookedUp;
    };

    void LookUp();
    void Refuse(const WhoisLookupPlan& plan);
    void StartLookup(const WhoisLookupPlan& plan);
    // On the window's thread: the alert, the highlighting, the contact, the
    // status text and the next step.
    void EndLookup(const WhoisLookupOutcome& outcome, size_t start);
    void LoadRegistries();
    // "Put to &Main" after a lookup that chose a contact, OK otherwise.
    void UseDefaultButton();
    void LetReturnReachTheDefaultButton();
    // Opens the server editor on a server and stores what it hands back;
    // the host stored, or nothing when the user cancelled.
    std::optional<wxString> EditProxy(const wxString& name, const wxString& host);

    WhoisWindowListener& m_listener;
    wxConfigBase& m_config;
    const wxString m_configDir;
    wxArrayString m_abuseStrings;
    const wxString m_selection;
    IanaRegistry m_registry;   // IPv4
    IanaRegistry m_registry6;  // IPv6
    WhoisResultsPane m_resultsPane;
    // The address of the last lookup that ended (not stopped), as looked up.
    wxString m_lookedUp;
    // The contact the last lookup chose; none after one that chose none.
    std::optional<Handover> m_handover;
    // Last member: it goes first, stopping the lookup while everything its
    // calls touch still exists.
    WhoisLookupRunner m_lookup;
};
