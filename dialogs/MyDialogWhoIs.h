// The WhoIs lookup window: checks the typed address, picks the sources
// (RDAP and the WhoIs server from IANA's registries for "Default - IANA"),
// runs the lookup on a background task so both windows stay usable, shows
// the answers as they arrive and highlights the abuse contact at the end.
// Opened modally from the menu, or modelessly by the main window's
// "&WhoIs\nIP". Its settings come in as values; what it did and what is
// to be kept of it go out through a WhoisWindowListener: it reads and
// writes no configuration.
#pragma once

#include "core/iana/IanaRegistry.h"
#include "core/prefs/FontSettings.h"
#include "core/whois/WhoisLookup.h"
#include "core/whois/WhoisSettings.h"
#include "dialogs/WhoisLookupRunner.h"
#include "dialogs/WhoisResultsPane.h"
#include "gui/HighlightColours.h"
#include "dialogs/WhoisServerList.h"
#include "dialogs/WhoisWindowListener.h"
#include "gui/MyBaseDialogWhoIs.h"

#include <optional>
#include <vector>

// What the options decide for the window: given when it opens, and again
// whenever they change.
struct WhoisOptions {
    // Connect and reply as the window shows them; total: one source's bound.
    WhoisTimeouts timeouts;
    size_t answerLimit = kDefaultWhoisAnswerLimit;  // bytes of one answer
    wxString caFile;             // the authorities RDAP's TLS trusts; empty: the system's
    bool rdapWanted = true;      // "Default - IANA" asks RDAP first
    bool selectContact = false;  // a lookup's contact ends selected
    bool backToIana = false;     // "Default - IANA" is chosen again after a lookup
    FontSettings font;           // the results'
    wxArrayString abuseStrings;  // what the results highlight as abuse contacts
    HighlightPalette colours;    // what the results' highlighting paints with
};

// What the window works with, given when it opens.
struct WhoisWindowSetup {
    WhoisOptions options;
    wxString configDir;     // where the registry files live
    wxString ianaDataFile;  // their names: IPv4
    wxString ipv6DataFile;  // and IPv6
    std::vector<ProxyEntry> servers;
    // The entry chosen at first: 0 is "Default - IANA", then the servers.
    int chosenServer = 0;
    WhoisGeometry geometry;
    wxString selection;     // the text selected in the message: looked up at once unless empty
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
    // OK: hands the result to the listener.
    bool TransferDataFromWindow() override;
    // A session still running is stopped first: nothing of it reaches a
    // window that is going.
    bool Destroy() override;

    // What is to be kept of the window as it stands: the chosen server,
    // the time-outs and its place.
    WhoisWindowResult Result() const;

    // True unless a source answers (a lookup only looking up its server or
    // connecting counts as closed, as both Stop buttons see it).
    bool IsSessionClosed() const { return !m_lookup.IsConnectionOpen(); }
    // True while a lookup runs, connecting included.
    bool IsLookingUp() const { return m_lookup.IsRunning(); }
    // Ends the running lookup at once and notes it in red.
    void StopSession() { m_lookup.Stop(); }

    // Options changed: the results take the font at once, text already
    // shown included; the next lookup and highlighting follow the rest.
    void ApplyOptions(const WhoisOptions& options);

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
    void LoadRegistries(const wxString& configDir);
    void ShowTimeouts();
    // Rebuilds the server list: "Default - IANA", then the servers' hosts;
    // selects the entry at `selection` when there is one.
    void FillProxyList(int selection);
    // "Put to &Main" after a lookup that chose a contact, OK otherwise.
    void UseDefaultButton();
    void LetReturnReachTheDefaultButton();
    // Opens the server editor on a server and keeps what it hands back;
    // the host kept, or nothing when the user cancelled.
    std::optional<wxString> EditProxy(const wxString& name, const wxString& host);
    // The window's list takes the edit, then the listener hears of it;
    // false when the list had nothing to change.
    bool EditServers(const WhoisServerEdit& edit);

    WhoisWindowListener& m_listener;
    WhoisOptions m_options;
    const wxString m_ianaDataFile;
    const wxString m_ipv6DataFile;
    const wxString m_selection;
    const int m_firstChoice;  // the server chosen when the window opened
    WhoisServerList m_servers;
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
