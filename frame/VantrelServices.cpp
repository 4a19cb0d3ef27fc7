// The main window's small services: the options dialog, the two fonts,
// emptying a log, the help book and the About box.
#include "frame/MyFrame.h"

#include "app/ShippedFiles.h"
#include "app/Vantrel.h"
#include "core/app/AboutText.h"
#include "core/app/ConfigDir.h"
#include "core/prefs/Preferences.h"
#include "dialogs/VantrelOptions.h"
#include "frame/FontFromSettings.h"

#include <wx/cshelp.h>
#include <wx/fontdlg.h>
#include <wx/log.h>
#include <wx/msgdlg.h>

namespace {

const char* const kHelpBookName = "VantrelHelp.htb";

// Where the help book is looked for, in order.
wxArrayString HelpBookFolders() {
    wxArrayString folders = ShippedFileFolders();
    folders.Insert(wxGetApp().GetConfigDir(), 0);
    return folders;
}

}  // namespace

void MyFrame::OnOptions(wxCommandEvent&) {
    MyDialogVantrelOptions dialog(this, m_preambleChoice->GetStrings());
    if (dialog.ShowModal() == wxID_OK)
        dialog.Publish();
    // The log switches enable the "Clear ..." items as they are ticked; once
    // the dialog is gone the items follow the logs in force again.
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
    if (ChooseFont(ProgramFont::WhoIs) == FontChoice::Stored && m_whoisDialog)
        m_whoisDialog->ApplyResultsFont();
}

void MyFrame::ClearLog(LogFileKind which) {
    const wxString name = g_iniPrefs.String(which == LogFileKind::Ip ? IE_IPLOGFILE_NAME : IE_LOGFILE_NAME);
    if (name.empty())
        return;
    wxMessageDialog question(this, wxString::Format(_("Are you sure you want' to clear the\nlog file %s"), name),
                             _("Confirm"), wxYES_NO | wxNO_DEFAULT | wxICON_QUESTION);
    if (question.ShowModal() != wxID_YES)
        return;
    // A missing file stays missing; there is nothing to report.
    EmptyLogFile(wxGetApp().GetConfigDir(), name);
}

void MyFrame::OnClearLogFile(wxCommandEvent&) { ClearLog(LogFileKind::Report); }

void MyFrame::OnClearIpLogFile(wxCommandEvent&) { ClearLog(LogFileKind::Ip); }

wxString MyFrame::FindHelpBook() { return FindFileIn(HelpBookFolders(), kHelpBookName); }

void MyFrame::SetUpHelp(const wxString& book) {
    m_helpReady = false;
    if (book.empty()) {
        wxMessageBox(ConfigFilePath(wxGetApp().GetConfigDir(), kHelpBookName) + _(" was not found!\n") +
                         _("'Help' will not be available.\n") + _("Reinstalling Vantrel should fix this issue."),
                     _("Notice"), wxOK | wxICON_WARNING);
        return;
    }
    delete wxHelpProvider::Set(new wxHelpControllerHelpProvider(&m_help));
    m_helpReady = m_help.Initialize(book);
    if (!m_helpReady)
        wxLogError(_("Cannot initialize the MS HTML Help system."));
}

void MyFrame::OnHelp(wxCommandEvent&) {
    if (m_helpReady) {
        m_help.DisplayContents();
        return;
    }
    // An empty help window would leave the user guessing.
    wxMessageBox(wxString::Format(_("The help is not installed: %s was looked for in\n%s"), kHelpBookName,
                                  wxJoin(HelpBookFolders(), '\n', '\0')),
                 _("Notice"), wxOK | wxICON_WARNING, this);
}

void MyFrame::OnAbout(wxCommandEvent&) {
    const MyApp& app = wxGetApp();
    wxMessageBox(AboutText(ThisBuildFacts(app.GetAppName(), app.GetConfigDir())), AboutCaption(app.GetAppName()),
                 wxOK | wxICON_INFORMATION);
}
