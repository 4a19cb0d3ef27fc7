#include "frame/MyFrame.h"

#include "core/config/ConfigFile.h"
#include "core/log/LogFiles.h"
#include "core/log/TimeStamps.h"
#include "core/prefs/Preferences.h"
#include "core/report/SenderProfile.h"
#include "frame/LongListControls.h"
#include "frame/MessagePane.h"
#include "gui/FontFromSettings.h"
#include "gui/Ids.h"
#include "gui/ProgressScope.h"
#include "gui/StyledPane.h"
#include "gui/ThemeColours.h"

#include "appicon.xpm"

#include <wx/cshelp.h>
#include <wx/msgdlg.h>
#include <wx/settings.h>
#include <wx/tooltip.h>

namespace {

const int ID_STATUS_TIMER = wxID_HIGHEST + 1;

// The controls of the next-step highlight, in the order of NextStep.
const int kNextStepControls[] = {ID_PASTE_MESSAGE, ID_WHOIS_IP, ID_LOOK_IT_UP, ID_PUT_TO_MAIN, ID_PUT_ABUSE, ID_SEND};

// Red, as dark or light as the theme's button needs to read it: on its
// background, and on that a little darker, as a theme may shade the face of
// a button towards its bottom.
wxColour NextStepRed(wxWindow* control) {
    const wxColour background = control->GetBackgroundColour();
    const wxColour red = ReadableColour(wxColour(255, 0, 0), background);
    return ReadableColour(red, background.ChangeLightness(95));
}

void SetControlEmphasis(wxWindow* control, bool emphasised) {
    wxFont font = control->GetFont();
    font.SetWeight(emphasised ? wxFONTWEIGHT_BOLD : wxFONTWEIGHT_NORMAL);
    control->SetFont(font);
    control->SetForegroundColour(emphasised ? NextStepRed(control)
                                            : wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    control->Refresh();
}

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

MyFrame::MyFrame(wxWindow* parent, ProgramContext& program)
    : MyFrameBase(parent),
      m_program(program),
      m_statusTimer(this, ID_STATUS_TIMER) {
    SetIcon(wxIcon(appicon_xpm));
    for (wxChoice* list : {static_cast<wxChoice*>(m_senderBox), m_subjectChoice, m_preambleChoice})
        KeepSizeIndependentOfEntries(list);
    Bind(wxEVT_UPDATE_UI, &MyFrame::OnUpdateSenderLine, this, ID_SENDER_ADDRESS);
    Bind(wxEVT_COMBOBOX, &MyFrame::OnSenderSelected, this, ID_SENDER_BOX);
    Bind(wxEVT_TIMER, &MyFrame::OnStatusTimer, this, ID_STATUS_TIMER);
    Bind(wxEVT_CLOSE_WINDOW, &MyFrame::OnClose, this);
    Bind(wxEVT_MENU, &MyFrame::OnAbout, this, wxID_ABOUT);
    for (const auto& type :
         {wxEVT_FIND, wxEVT_FIND_NEXT, wxEVT_FIND_REPLACE, wxEVT_FIND_REPLACE_ALL, wxEVT_FIND_CLOSE})
        Bind(type, &MyFrame::OnFindDialog, this);
    SetUpMessagePane();
    m_helpBook.Open(m_helpBook.Find());
}

MyFrame::~MyFrame() = default;

// The work of the program's end, while the window and its messages still
// stand: the exit banner and the state, written once.
void MyFrame::OnClose(wxCloseEvent&) {
    // A report still on its way is abandoned: nothing of it is recorded.
    m_sender.Abandon();
    WriteLog(wxString::Format(_("\r\n>>>>>>>>>>>>>>>> Exiting: %s"), LogClockText(wxDateTime::Now())), LOG_TO_FILE);
    if (!m_program.IsSessionEnding())
        SaveState();
    if (m_whoisDialog)
        m_whoisDialog->Destroy();
    Destroy();
}

void MyFrame::SetNextStep(NextStep step) {
    m_nextStep = step;
    m_refreshNextStep = true;
}

void MyFrame::WriteLog(const wxString& text, int destinations) {
    if ((destinations & LOG_TO_PANE) && g_iniPrefs.Bool(IE_DISPLAY_SMTP_MESSAGES))
        m_logPane->AppendText(text + "\n");
    if (!(destinations & LOG_TO_FILE) || !g_iniPrefs.Bool(IE_LOGFILE_WANTED))
        return;
    const wxString& dir = m_program.GetConfigDir();
    const wxString& name = g_iniPrefs.String(IE_LOGFILE_NAME);
    TellLogFailure(this, AppendToLogFile(dir, name, text), LogFileDisplayPath(dir, name), _("Can't find log file: "),
                   _("Can't write to log file: "));
}

void MyFrame::StartLogPane(const wxString& started) {
    m_logPane->Clear();
    m_logPane->AppendText(started);
}

void MyFrame::WriteIpLog(const wxString& line) {
    if (!g_iniPrefs.Bool(IE_IPLOGFILE_WANTED))
        return;
    const wxString& dir = m_program.GetConfigDir();
    const wxString& name = g_iniPrefs.String(IE_IPLOGFILE_NAME);
    TellLogFailure(this, AppendToLogFile(dir, name, line + "\r\n"), LogFileDisplayPath(dir, name),
                   _("Can't find IP log file: "), _("Can't write to IP log file: "));
}

void MyFrame::SaveState() {
    wxConfigBase* config = m_program.GetConfig();
    if (!config)
        return;
    // Stored as the position among the stored profiles, the order in which
    // start-up reads them back (the box sorts by its own rules).
    const wxArrayString senders = SenderLabels(*config);
    g_iniPrefs.Long(IE_LAST_SENDER) =
        m_senderBox->GetSelection() == wxNOT_FOUND ? -1 : senders.Index(m_senderBox->GetStringSelection());
    g_iniPrefs.Long(IE_LAST_SUBJECT) = m_subjectChoice->GetSelection();
    g_iniPrefs.Long(IE_LAST_PREAMBLE) = m_preambleChoice->GetSelection();
    if (m_whoisDialog)
        WhoisResultTaken(m_whoisDialog->Result());
    const FrameRect rect = m_place.Current();
    g_iniPrefs.Long(IE_MAINFRAME_W) = rect.width;
    g_iniPrefs.Long(IE_MAINFRAME_H) = rect.height;
    g_iniPrefs.Long(IE_MAINFRAME_X) = rect.x;
    g_iniPrefs.Long(IE_MAINFRAME_Y) = rect.y;
    Subjects().StoreAll();
    Preambles().StoreAll();
}

StoredChoiceList MyFrame::Subjects() const {
    return StoredChoiceList(m_subjectChoice, *m_program.GetConfig(), kSubjectList);
}

StoredChoiceList MyFrame::Preambles() const {
    return StoredChoiceList(m_preambleChoice, *m_program.GetConfig(), kPreambleList);
}

void MyFrame::ApplyMessageFont() {
    // The lines as the font spaces them: any closer, and the underscores of
    // one line and the accents of the next are cut off.
    SetPaneFont(m_message, FontFromSettings(ReadFontSettings(g_iniPrefs, ProgramFont::Message)), kHintStyle);
    // A few whole lines even in the smallest window, whatever the font.
    m_message->SetMinSize(wxSize(-1, 3 * m_message->TextHeight(0)));
    Layout();
}

void MyFrame::EnableLogMenuItems() {
    m_menuItemClearLog->Enable(g_iniPrefs.Bool(IE_LOGFILE_WANTED));
    m_menuItemClearIpLog->Enable(g_iniPrefs.Bool(IE_IPLOGFILE_WANTED));
}

void MyFrame::ApplyTooltipSetting() {
    wxToolTip::Enable(g_iniPrefs.Bool(IE_SHOW_HINTS));
    m_menuItemTooltips->Check(g_iniPrefs.Bool(IE_SHOW_HINTS));
}

void MyFrame::OnExitProgram(wxCommandEvent&) { Close(true); }

void MyFrame::OnToggleTooltips(wxCommandEvent&) {
    g_iniPrefs.Bool(IE_SHOW_HINTS) = m_menuItemTooltips->IsChecked();
    wxToolTip::Enable(g_iniPrefs.Bool(IE_SHOW_HINTS));
}

void MyFrame::OnUpdateSenderLine(wxUpdateUIEvent&) {
    if (m_senderChanged)
        RefreshSenderLine();
    if (m_refreshNextStep)
        DrawNextStep();
}

void MyFrame::RefreshSenderLine() {
    m_senderChanged = false;
    const wxConfigBase* config = m_program.GetConfig();
    const std::optional<wxString> address =
        config ? ReadFromAddress(*config, m_senderBox->GetValue()) : std::nullopt;
    m_senderAddress->SetLabel(address ? wxString::Format("<%s>", *address) : wxString());
}

void MyFrame::DrawNextStep() {
    m_refreshNextStep = false;
    for (int id : kNextStepControls)
        if (wxWindow* control = wxWindow::FindWindowById(id))
            SetControlEmphasis(control, false);
    if (wxWindow* control = wxWindow::FindWindowById(kNextStepControls[static_cast<int>(m_nextStep)]))
        SetControlEmphasis(control, true);
}

void MyFrame::OnSenderSelected(wxCommandEvent&) { m_senderChanged = true; }

void MyFrame::OnStatusTimer(wxTimerEvent&) { SetStatusText(wxString(), 1); }

void MyFrame::SetStatusText(const wxString& text, int number) {
    if (number == 0)
        m_statusText = text;
    MyFrameBase::SetStatusText(text, number);
}

void MyFrame::DoGiveHelp(const wxString& text, bool show) {
    if (wxStatusBar* bar = GetStatusBar())
        bar->SetStatusText(show ? text : m_statusText, 0);
}
