// The main window's small services: the options dialog, the two fonts,
// emptying a log, the help book's command and the About box.
#include "frame/MyFrame.h"

#include "core/app/AboutText.h"
#include "core/iana/RegistryFile.h"
#include "core/prefs/Preferences.h"
#include "core/report/ReportSummary.h"
#include "core/trace/MailHosts.h"
#include "dialogs/MyDialogVantrelOptions.h"
#include "frame/FontChoosing.h"
#include "gui/LogClearing.h"

#include <wx/app.h>
#include <wx/msgdlg.h>

namespace {

OptionsDialogSetup OptionsInForce(ProgramContext& program, const wxArrayString& preambles, AppUpdates& updates) {
    OptionsDialogSetup setup;
    setup.configDir = program.GetConfigDir();
    setup.prefs = g_iniPrefs;
    setup.abuseStrings = program.GetAbuseStrings();
    setup.preambles = preambles;
    const wxConfigBase& config = *program.GetConfig();
    setup.mailHosts = ReadMailHosts(config);
    setup.summaryWanted = ReadSummaryWanted(config);
    setup.ipv6DataFile = ReadIpv6DataFile(config);
    setup.checkIanaNow = [&updates](OptionsDialogSetup::WhenInstalled whenInstalled) {
        updates.CheckIanaUpdate(false, [whenInstalled = std::move(whenInstalled)](const InstalledRegistries& installed) {
            whenInstalled(installed.v4, installed.v6);
        });
    };
    return setup;
}

// Puts what the dialog's OK handed back in force; true when the mail hosts
// changed.
bool PutOptionsInForce(ProgramContext& program, const MyDialogVantrelOptions& dialog) {
    wxConfigBase& config = *program.GetConfig();
    const bool hostsChanged = dialog.MyMailHosts().Text() != ReadMailHosts(config).Text();
    g_iniPrefs = dialog.Prefs();
    StoreIpv6DataFile(config, dialog.Ipv6DataFile());
    program.SetAbuseStrings(dialog.AbuseStrings());
    StoreMailHosts(config, dialog.MyMailHosts());
    StoreSummaryWanted(config, dialog.SummaryWanted());
    return hostsChanged;
}

}  // namespace

void MyFrame::OnOptions(wxCommandEvent&) {
    MyDialogVantrelOptions dialog(this, OptionsInForce(m_program, m_preambleChoice->GetStrings(), m_updates));
    if (dialog.ShowModal() == wxID_OK) {
        // The message shown is read again by the new hosts: its source may be another.
        if (PutOptionsInForce(m_program, dialog) && m_message->GetLength() > 0)
            m_showing.FindSource(m_message->GetText());
        m_whois.ApplyOptions();
    }
    // The "Clear ..." items follow the logs in force.
    EnableLogMenuItems();
}

void MyFrame::OnSetFontMessage(wxCommandEvent&) {
    const FontChoice choice = ChooseProgramFont(this, ProgramFont::Message);
    if (choice == FontChoice::NoFace)
        return;
    if (choice == FontChoice::Stored)
        ApplyMessageFont();
    Layout();
}

void MyFrame::OnSetFontWhoIs(wxCommandEvent&) {
    // A window opened later reads the font when it is made.
    if (ChooseProgramFont(this, ProgramFont::WhoIs) == FontChoice::Stored)
        m_whois.ApplyOptions();
}

void MyFrame::ClearLog(LogFileKind which) {
    AskAndEmptyLog(this, m_program.GetConfigDir(),
                   g_iniPrefs.String(which == LogFileKind::Ip ? IE_IPLOGFILE_NAME : IE_LOGFILE_NAME));
}

void MyFrame::OnClearLogFile(wxCommandEvent&) { ClearLog(LogFileKind::Report); }

void MyFrame::OnClearIpLogFile(wxCommandEvent&) { ClearLog(LogFileKind::Ip); }

void MyFrame::OnHelp(wxCommandEvent&) { m_helpBook.ShowContents(this); }

void MyFrame::OnAbout(wxCommandEvent&) {
    const wxString appName = wxTheApp->GetAppName();
    wxMessageBox(AboutText(ThisBuildFacts(appName, m_program.GetConfigDir())), AboutCaption(appName),
                 wxOK | wxICON_INFORMATION, this);
}
