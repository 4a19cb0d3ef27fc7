// The main window's small services: the options dialog, the two fonts,
// emptying a log, the help book's command and the About box.
#include "frame/MyFrame.h"

#include "core/app/AboutText.h"
#include "core/iana/RegistryFile.h"
#include "core/prefs/Preferences.h"
#include "core/report/ReportSummary.h"
#include "core/trace/MailHosts.h"
#include "dialogs/MyDialogVantrelOptions.h"
#include "gui/FontFromSettings.h"
#include "gui/LogClearing.h"

#include <wx/app.h>
#include <wx/fontdlg.h>
#include <wx/msgdlg.h>

void MyFrame::OnOptions(wxCommandEvent&) {
    OptionsDialogSetup setup;
    setup.configDir = m_program.GetConfigDir();
    setup.prefs = g_iniPrefs;
    setup.abuseStrings = m_program.GetAbuseStrings();
    setup.preambles = m_preambleChoice->GetStrings();
    wxConfigBase& config = *m_program.GetConfig();
    const MailHosts hostsBefore = ReadMailHosts(config);
    setup.mailHosts = hostsBefore;
    setup.summaryWanted = ReadSummaryWanted(config);
    setup.ipv6DataFile = ReadIpv6DataFile(config);
    setup.checkIanaNow = [this](OptionsDialogSetup::WhenInstalled whenInstalled) {
        m_updates.CheckIanaUpdate(false, [whenInstalled = std::move(whenInstalled)](const InstalledRegistries& installed) {
            whenInstalled(installed.v4, installed.v6);
        });
    };
    MyDialogVantrelOptions dialog(this, std::move(setup));
    if (dialog.ShowModal() == wxID_OK) {
        g_iniPrefs = dialog.Prefs();
        StoreIpv6DataFile(*m_program.GetConfig(), dialog.Ipv6DataFile());
        m_program.SetAbuseStrings(dialog.AbuseStrings());
        const bool hostsChanged = dialog.MyMailHosts().Text() != hostsBefore.Text();
        StoreMailHosts(config, dialog.MyMailHosts());
        StoreSummaryWanted(config, dialog.SummaryWanted());
        // The message shown is read again by the new hosts: its source may be another.
        if (hostsChanged && m_message->GetLength() > 0)
            FindMessageSource(m_message->GetText());
        ApplyWhoisOptions();
    }
    // The "Clear ..." items follow the logs in force.
    EnableLogMenuItems();
}

MyFrame::FontChoice MyFrame::ChooseFont(ProgramFont which) {
    wxFontData data;
    data.SetInitialFont(FontFromSettings(ReadFontSettings(g_iniPrefs, which)));
    wxFontDialog chooser(this, data);
    if (chooser.ShowModal() != wxID_OK)
        return FontChoice::Cancelled;
    const wxFont chosen = chooser.GetFontData().GetChosenFont();
    if (!chosen.IsOk() || chosen.GetFaceName().empty()) {
        wxMessageBox(_("You must select a font"), _("Notice"), wxOK, this);
        return FontChoice::NoFace;
    }
    StoreFontSettings(g_iniPrefs, which, SettingsFromFont(chosen));
    return FontChoice::Stored;
}

void MyFrame::OnSetFontMessage(wxCommandEvent&) {
    const FontChoice choice = ChooseFont(ProgramFont::Message);
    if (choice == FontChoice::NoFace)
        return;
    if (choice == FontChoice::Stored)
        ApplyMessageFont();
    Layout();
}

void MyFrame::OnSetFontWhoIs(wxCommandEvent&) {
    // A window opened later reads the font when it is made.
    if (ChooseFont(ProgramFont::WhoIs) == FontChoice::Stored)
        ApplyWhoisOptions();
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
