#include "frame/MyFrame.h"

#include "core/log/TimeStamps.h"
#include "core/prefs/Preferences.h"
#include "frame/LongListControls.h"
#include "frame/MessagePane.h"
#include "frame/MessagePaneInput.h"
#include "gui/FontFromSettings.h"
#include "gui/Ids.h"

#include "appicon.xpm"

#include <wx/tooltip.h>

namespace {

constexpr int ID_STATUS_TIMER = wxID_HIGHEST + 1;

void StoreGeometry(const FrameRect& rect) {
    g_iniPrefs.Long(IE_MAINFRAME_W) = rect.width;
    g_iniPrefs.Long(IE_MAINFRAME_H) = rect.height;
    g_iniPrefs.Long(IE_MAINFRAME_X) = rect.x;
    g_iniPrefs.Long(IE_MAINFRAME_Y) = rect.y;
}

}  // namespace

wxBEGIN_EVENT_TABLE(MyFrame, MyFrameBase)
    EVT_UPDATE_UI(ID_SENDER_ADDRESS, MyFrame::OnUpdateSenderLine)
    EVT_COMBOBOX(ID_SENDER_BOX, MyFrame::OnSenderSelected)
    EVT_TIMER(ID_STATUS_TIMER, MyFrame::OnStatusTimer)
    EVT_CLOSE(MyFrame::OnClose)
    EVT_MENU(wxID_ABOUT, MyFrame::OnAbout)
    EVT_FIND(wxID_ANY, MyFrame::OnFindDialog)
    EVT_FIND_NEXT(wxID_ANY, MyFrame::OnFindDialog)
    EVT_FIND_REPLACE(wxID_ANY, MyFrame::OnFindDialog)
    EVT_FIND_REPLACE_ALL(wxID_ANY, MyFrame::OnFindDialog)
    EVT_FIND_CLOSE(wxID_ANY, MyFrame::OnFindDialog)
wxEND_EVENT_TABLE()

MyFrame::MyFrame(wxWindow* parent, ProgramContext& program)
    : MyFrameBase(parent),
      m_program(program),
      m_statusTimer(this, ID_STATUS_TIMER) {
    SetIcon(wxIcon(appicon_xpm));
    for (wxChoice* list : {static_cast<wxChoice*>(m_senderBox), m_subjectChoice, m_preambleChoice})
        KeepSizeIndependentOfEntries(list);
    const auto paste = [this] {
        wxCommandEvent event(wxEVT_BUTTON, ID_PASTE_MESSAGE);
        OnPasteMessage(event);
    };
    SetUpMessagePaneInput(m_message, *this, {[this](const wxString& path) { OpenMessageFile(path); }, paste});
    UpdateMessagePaneHint(m_message, kHintStyle);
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
    m_whois.Close();
    Destroy();
}

void MyFrame::SetNextStep(NextStep step) { m_nextStep.Set(step); }

void MyFrame::WriteLog(const wxString& text, int destinations) { m_logs.Write(text, destinations); }

void MyFrame::WriteIpLog(const wxString& line) { m_logs.WriteIp(line); }

void MyFrame::SaveState() {
    if (!m_program.GetConfig())
        return;
    g_iniPrefs.Long(IE_LAST_SENDER) = m_senders.StoredPosition();
    m_whois.StoreOpenResult();
    StoreGeometry(m_place.Current());
    m_composer.StoreLists();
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

void MyFrame::OnExitProgram(wxCommandEvent&) { Close(true); }

void MyFrame::OnToggleTooltips(wxCommandEvent&) {
    g_iniPrefs.Bool(IE_SHOW_HINTS) = m_menuItemTooltips->IsChecked();
    wxToolTip::Enable(g_iniPrefs.Bool(IE_SHOW_HINTS));
}

void MyFrame::OnUpdateSenderLine(wxUpdateUIEvent&) {
    m_senders.RefreshAddressLineIfChanged();
    m_nextStep.DrawIfChanged();
}

void MyFrame::OnSenderSelected(wxCommandEvent&) { m_senders.MarkChanged(); }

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
