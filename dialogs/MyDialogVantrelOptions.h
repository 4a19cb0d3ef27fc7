// The options dialog: works on its own copy of the preferences and of the
// abuse strings, which OK hands back for the main window to put in force;
// Cancel drops them. A few things act at once and stay whichever way it
// ends: log files made or emptied by the choosers, logs emptied by the
// Clear buttons, and the registry check.
#pragma once

#include "core/log/LogFiles.h"
#include "core/prefs/Preferences.h"
#include "core/trace/MailHosts.h"
#include "gui/MyBaseDialogVantrelOptions.h"

#include <wx/colourdata.h>

#include <functional>
#include <optional>
#include <utility>
#include <vector>

// What the dialog works with, given when it opens.
struct OptionsDialogSetup {
    wxString configDir;          // without a trailing separator
    PrefTable prefs;             // the preferences in force: the copy edited
    wxArrayString abuseStrings;  // in force: the list edited
    wxArrayString preambles;     // the main window's preamble texts, in list order
    wxString ipv6DataFile;       // `IANA/DataFile6` in force
    MailHosts mailHosts;         // "My mail hosts" in force: the list edited
    bool summaryWanted = true;   // reports start with the source's summary
    // "Check Now!": runs the registry check, and calls whenInstalled once
    // it has ended, with the names of the registry files it installed
    // (IPv4, IPv6; empty for one it did not install).
    using WhenInstalled = std::function<void(const wxString& installedFile, const wxString& installedFile6)>;
    std::function<void(WhenInstalled whenInstalled)> checkIanaNow;
};

class MyDialogVantrelOptions : public MyBaseDialogVantrelOptions {
public:
    MyDialogVantrelOptions(wxWindow* parent, OptionsDialogSetup setup);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // After OK: the preferences and the abuse strings to put in force.
    const PrefTable& Prefs() const { return m_prefs; }
    const wxArrayString& AbuseStrings() const { return m_abuseStrings; }
    // `IANA/DataFile6` to put in force.
    const wxString& Ipv6DataFile() const { return m_ipv6DataFile; }
    // After OK: "My mail hosts", checked, and the summary switch.
    const MailHosts& MyMailHosts() const { return m_myMailHosts; }
    bool SummaryWanted() const { return m_summaryWanted; }

protected:
    void OnLogCheckBox(wxCommandEvent& event) override;
    void OnIpLogCheckBox(wxCommandEvent& event) override;
    void OnCsvCheckBox(wxCommandEvent& event) override;
    void OnSelectLogFile(wxCommandEvent& event) override;
    void OnSelectIpLogFile(wxCommandEvent& event) override;
    void OnClearLog(wxCommandEvent& event) override;
    void OnClearIpLog(wxCommandEvent& event) override;
    void OnUrlColor(wxCommandEvent& event) override;
    void OnEmailColor(wxCommandEvent& event) override;
    void OnRecvdColor(wxCommandEvent& event) override;
    void OnUnknownColor(wxCommandEvent& event) override;
    void OnIpAddressColor(wxCommandEvent& event) override;
    void OnAbuseColor(wxCommandEvent& event) override;
    void OnWhoisEmailColor(wxCommandEvent& event) override;
    void OnPostmasterColor(wxCommandEvent& event) override;
    void OnHostmasterColor(wxCommandEvent& event) override;
    void OnWhoisUrlColor(wxCommandEvent& event) override;
    void OnReferralColor(wxCommandEvent& event) override;
    void OnAbuseUp(wxCommandEvent& event) override;
    void OnAbuseDown(wxCommandEvent& event) override;
    void OnAbuseAdd(wxCommandEvent& event) override;
    void OnAbuseEdit(wxCommandEvent& event) override;
    void OnAbuseDelete(wxCommandEvent& event) override;
    void OnCheckIanaNow(wxCommandEvent& event) override;
    void OnSelectIanaFile(wxCommandEvent& event) override;
    void OnSelectIanaFile6(wxCommandEvent& event) override;

private:
    friend struct OptionsProbe;  // the window tests look inside

    // The controls and texts of one of the two logs.
    struct LogControls;
    LogControls ControlsOf(LogFileKind kind) const;

    // The plain switches and the preference each one shows.
    std::vector<std::pair<wxCheckBox*, PrefIndex>> Switches() const;
    void OnAutoPreambleCheckBox(wxCommandEvent& event);
    void ShowLog(LogFileKind kind);
    void EnableLogControls(LogFileKind kind, bool on);
    void SwitchLog(LogFileKind kind, bool on);
    // Lets the user pick a log file, starting from the name in the log's
    // box; on a choice, name becomes its bare name (".log" added when it
    // has no extension), the name box shows it and the file is made in the
    // configuration folder when missing, or emptied when the user says to
    // overwrite it. Unchanged otherwise.
    void ChooseLogFile(LogFileKind kind, wxString& name);
    void ShowLogSize(LogFileKind kind);
    // The log switch and name into the copy; false (after saying why) for
    // a log switched on without a usable name.
    bool TakeLog(LogFileKind kind);
    void ShowColours();
    void ChooseColour(ColourButton button);
    void FillAutoPreamble();
    void TakeAutoPreamble();
    void MoveAbuseString(int (*move)(wxArrayString&, int));
    // The abuse string the editor hands back for text (empty for a new one).
    std::optional<wxString> EditAbuseString(const wxString& text);
    // The chooser of a registry file in the configuration folder; field
    // shows the name chosen.
    void ChooseIanaFile(wxTextCtrl* field, const wxString& title);
    void ShowIanaFile();
    // The typed "My mail hosts" into the copy; false (after saying why)
    // for a line with entries that are none of the kinds it takes.
    bool TakeMailHosts();

    wxString m_configDir;  // without a trailing separator
    wxString m_ipv6DataFile;
    wxArrayString m_preambles;
    PrefTable m_prefs;            // the copy the dialog edits
    wxArrayString m_abuseStrings;  // the list OK hands back
    MailHosts m_myMailHosts;       // what OK hands back
    bool m_summaryWanted;
    std::function<void(OptionsDialogSetup::WhenInstalled)> m_checkIanaNow;
    // Shared by the colour choosers of one run, so custom colours made in
    // one are offered by the next.
    wxColourData m_colourData;
};
