#include "frame/FrameLogs.h"

#include "core/log/LogFiles.h"
#include "core/prefs/Preferences.h"

#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace {

// A text that did not reach a log file is lost; the user hears of it once.
void TellLogFailure(wxWindow* parent, const LogAppendOutcome& outcome, const wxString& path,
                    const wxString& cannotFind, const wxString& cannotWrite) {
    if (outcome.Written())
        return;
    const wxString text = outcome.result == LogAppendResult::NotOpened
                              ? cannotFind + path + _("\nPlease select a valid file name via the\n") +
                                    _("'Options -> Spam Reporter' menu")
                              : cannotWrite + path + "\n" + outcome.reason;
    wxMessageBox(text, _("Notice"), wxOK | wxICON_WARNING, parent);
}

}  // namespace

FrameLogs::FrameLogs(wxWindow& window, wxTextCtrl* pane, const wxString& configDir)
    : m_window(window), m_pane(pane), m_configDir(configDir) {}

void FrameLogs::Write(const wxString& text, int destinations) {
    if ((destinations & ToPane) && g_iniPrefs.Bool(IE_DISPLAY_SMTP_MESSAGES))
        m_pane->AppendText(text + "\n");
    if (!(destinations & ToFile) || !g_iniPrefs.Bool(IE_LOGFILE_WANTED))
        return;
    const wxString& name = g_iniPrefs.String(IE_LOGFILE_NAME);
    TellLogFailure(&m_window, AppendToLogFile(m_configDir, name, text), LogFileDisplayPath(m_configDir, name),
                   _("Can't find log file: "), _("Can't write to log file: "));
}

void FrameLogs::WriteIp(const wxString& line) {
    if (!g_iniPrefs.Bool(IE_IPLOGFILE_WANTED))
        return;
    const wxString& name = g_iniPrefs.String(IE_IPLOGFILE_NAME);
    TellLogFailure(&m_window, AppendToLogFile(m_configDir, name, line + "\r\n"),
                   LogFileDisplayPath(m_configDir, name), _("Can't find IP log file: "),
                   _("Can't write to IP log file: "));
}

void FrameLogs::Note(const wxString& text) { m_pane->AppendText(text + "\n"); }

void FrameLogs::AppendToPane(const wxString& text) { m_pane->AppendText(text); }

void FrameLogs::FileAndPaneLine(const wxString& text) {
    Write(text + "\r\n", ToFile);
    Note(text);
}

void FrameLogs::Start(const wxString& banner, const wxString& paneLine) {
    Write(banner, ToFile);
    m_pane->Clear();
    m_pane->AppendText(paneLine);
    if (!g_iniPrefs.Bool(IE_LOGFILE_WANTED) || g_iniPrefs.String(IE_LOGFILE_NAME).empty())
        return;
    // The banner has created a missing file.
    if (!CanOpenLogFile(m_configDir, g_iniPrefs.String(IE_LOGFILE_NAME)))
        g_iniPrefs.Bool(IE_LOGFILE_WANTED) = false;
}
