#include "gui/MyFrameBase.h"

#include "gui/BoldLabelWidth.h"
#include "gui/GroupMnemonic.h"
#include "gui/Ids.h"
#include "gui/SitesPanel.h"
#include "gui/ThemeColours.h"

#include <wx/button.h>
#include <wx/panel.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/wrapsizer.h>

#include <gtk/gtk.h>

#include <algorithm>

#include <utility>

namespace {

// The Vantrel title keeps three placeholders; start-up fills in the version.
const wxSize kInitialSize(609, 784);
const wxSize kMinimumSize(400, 500);
// Between rows and around controls: one pixel, so that every group fits in
// the smallest window under a window manager's title bar.
const int kGap = 1;

// Buttons are as narrow as their labels allow; the ordinary ones keep a
// common minimum width so that a row of them still reads as a row. Narrow
// buttons let every control show in the smallest window (400 x 500).
wxButton* AddButton(wxWindow* parent, wxSizer* sizer, wxWindowID id, const wxString& label,
                    const wxString& tooltip, bool narrow = false) {
    auto* button = new wxButton(parent, id, label, wxDefaultPosition, wxDefaultSize, wxBU_EXACTFIT);
    if (!narrow)
        button->SetMinSize(wxSize(std::max(button->GetBestSize().x, 60), -1));
    if (!tooltip.empty())
        button->SetToolTip(tooltip);
    sizer->Add(button, 0, wxALL | wxALIGN_CENTER_VERTICAL, kGap);
    return button;
}

// The least height GTK lays the control out in without squeezing its parts.
int NativeMinimumHeight(wxWindow* control) {
    gint minimum = 0;
    gtk_widget_get_preferred_height(control->GetHandle(), &minimum, nullptr);
    return minimum;
}

}  // namespace

MyFrameBase::MyFrameBase(wxWindow* parent)
    : wxFrame(parent, ID_MAIN_FRAME, _("Vantrel - Version %d.%d - Build: %d"), wxDefaultPosition, kInitialSize,
              wxDEFAULT_FRAME_STYLE | wxFULL_REPAINT_ON_RESIZE | wxTAB_TRAVERSAL) {
    SetMinSize(kMinimumSize);
    SetForegroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT));
    SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_INACTIVECAPTION));
    BuildMenus();

    auto* panel = new wxPanel(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    // Group captions and the sender line in the highlight colour, unless the
    // theme's highlight is too dark or too light to read on the panel (a
    // dark theme's selection blue on its grey).
    panel->SetForegroundColour(ReadableOn(panel->GetBackgroundColour(),
                                          wxSystemSettings::GetColour(wxSYS_COLOUR_HIGHLIGHT),
                                          wxSystemSettings::GetColour(wxSYS_COLOUR_BTNTEXT)));

    auto* rows = new wxBoxSizer(wxVERTICAL);
    rows->Add(BuildFromRow(panel), 0, wxEXPAND | wxALL, kGap);
    rows->Add(BuildRecipientRow(panel), 0, wxEXPAND | wxALL, kGap);
    rows->Add(BuildListRow(panel, _("Su&bject"), ID_SUBJECT_CHOICE, &m_subjectChoice, &m_btnNewSubject,
                           &m_btnEditSubject, &m_btnDeleteSubject),
              0, wxEXPAND | wxALL, kGap);
    m_subjectChoice->SetToolTip(_("Select one of the prepared subject lines"));
    m_btnNewSubject->SetToolTip(_("Create a new 'Subject' entry."));
    m_btnEditSubject->SetToolTip(_("Edit the current 'Subject' entry."));
    m_btnDeleteSubject->SetToolTip(_("Delete the current 'Subject' entry."));
    rows->Add(BuildListRow(panel, _("Message Preamble"), wxID_ANY, &m_preambleChoice, &m_btnNewPreamble,
                           &m_btnEditPreamble, &m_btnDeletePreamble),
              0, wxEXPAND | wxALL, kGap);
    rows->Add(BuildMessageRow(panel), 0, wxEXPAND | wxALL, kGap);

    // The panes share the height the rows leave: the message six sevenths,
    // the log a seventh, but never less than its few lines.
    // The message and its sites are two pages of one place, the list of
    // them at its side: in the smallest window the height goes to the lines.
    m_panes = new wxListbook(panel, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLB_LEFT);
    BuildMessagePane(m_panes);
    m_panes->AddPage(m_message, _("Message"), true);
    m_sitesPanel = new SitesPanel(m_panes);
    // No more height than the message pane asks: in the smallest window
    // the list scrolls.
    m_sitesPanel->SetMinSize(m_message->GetMinSize());
    m_panes->AddPage(m_sitesPanel, _("Sites"));
    m_panes->SetMinSize(m_panes->CalcSizeFromPage(m_message->GetMinSize()));
    // The row above keeps its own gap below it.
    rows->Add(m_panes, 6, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGap);

    // The caption stands beside the log, not above it: in the smallest
    // window every line of height goes to the two panes.
    auto* logBox = new wxStaticBoxSizer(wxHORIZONTAL, panel, wxString());
    logBox->Add(new wxStaticText(logBox->GetStaticBox(), wxID_ANY, _("Report Log")), 0, wxALL, 2);
    m_logPane = new wxTextCtrl(logBox->GetStaticBox(), wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                               wxTE_MULTILINE | wxTE_READONLY);
    m_logPane->SetToolTip(_("Status and progress messages"));
    // Both panes keep a few lines even in the smallest window, and the log
    // no less than its scroll bar takes: GTK cannot lay out a scroll bar
    // shorter than its parts.
    m_logPane->SetMinSize(wxSize(-1, std::max(2 * m_logPane->GetCharHeight(), NativeMinimumHeight(m_logPane))));
    logBox->Add(m_logPane, 1, wxEXPAND | wxALL, kGap);
    rows->Add(logBox, 1, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, kGap);

    panel->SetSizer(rows);
    auto* frameSizer = new wxBoxSizer(wxVERTICAL);
    frameSizer->Add(panel, 1, wxEXPAND);
    SetSizer(frameSizer);
    Layout();

    m_statusBar = CreateStatusBar(2, wxSTB_DEFAULT_STYLE);
    ConnectHandlers();

    // Alt+S also lives in the window's own table: GTK gives button mnemonics
    // precedence over menu accelerators, and the key must always send. So do
    // the mnemonics GTK does not act on: those of buttons whose labels take
    // two lines, and those of group captions, which move to the group's field.
    wxAcceleratorEntry keys[] = {
        wxAcceleratorEntry(wxACCEL_ALT, 'S', ID_SEND),        wxAcceleratorEntry(wxACCEL_ALT, 'W', ID_WHOIS_IP),
        wxAcceleratorEntry(wxACCEL_ALT, 'L', ID_STOP_WHOIS),  wxAcceleratorEntry(wxACCEL_ALT, 'U', ID_MUNGE_SELECTED),
        wxAcceleratorEntry(wxACCEL_ALT, 'T', ID_TO_FIELD),    wxAcceleratorEntry(wxACCEL_ALT, 'B', ID_SUBJECT_CHOICE),
    };
    SetAcceleratorTable(wxAcceleratorTable(WXSIZEOF(keys), keys));
    Bind(wxEVT_MENU, &MyFrameBase::OnWhoIsIp, this, ID_WHOIS_IP);
    Bind(wxEVT_MENU, &MyFrameBase::OnStopWhoIs, this, ID_STOP_WHOIS);
    Bind(wxEVT_MENU, &MyFrameBase::OnMungeSelected, this, ID_MUNGE_SELECTED);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_toField->SetFocus(); }, ID_TO_FIELD);
    Bind(wxEVT_MENU, [this](wxCommandEvent&) { m_subjectChoice->SetFocus(); }, ID_SUBJECT_CHOICE);
}

void MyFrameBase::BuildMenus() {
    m_menubar = new wxMenuBar();

    m_menuFile = new wxMenu();
    m_menuItemOpenMessage = m_menuFile->Append(wxID_OPEN, _("Open Message...\tCtrl+O"),
                                               _("Show a spam message kept in a file"));
    m_menuItemOpenMailbox = m_menuFile->Append(wxID_ANY, _("Open Mailbox..."),
                                               _("List the spam of an mbox file, to report many at once"));
    m_menuItemOpenMaildir = m_menuFile->Append(wxID_ANY, _("Open Maildir Folder..."),
                                               _("List the spam of a Maildir folder, to report many at once"));
    m_menuItemOpenImapFolder = m_menuFile->Append(ID_OPEN_IMAP_FOLDER, _("Open IMAP Folder..."),
                                                  _("List a folder of your mail account, such as Junk"));
    m_menuFile->AppendSeparator();
    m_menuItemFind = m_menuFile->Append(ID_FIND, _("Find\tF3"), _("Find a string in the Message field"));
    // "&&" shows one ampersand instead of making the blank a mnemonic.
    m_menuItemFindReplace = m_menuFile->Append(wxID_ANY, _("Find && Replace\tF4"),
                                               _("Find and replace a string in the Message field"));
    m_menuFile->AppendSeparator();
    m_menuItemSend = m_menuFile->Append(ID_SEND, _("Send\tAlt+S"), _("Send the report"));
    m_menuItemMunge = m_menuFile->Append(ID_MUNGE, _("Munge\tAlt+M"), _("\"Munge\" the message"));
    m_menuItemHistory = m_menuFile->Append(ID_HISTORY, _("History..."), _("List the reports sent"));
    m_menuFile->AppendSeparator();
    m_menuItemExit = m_menuFile->Append(wxID_EXIT, _("Exit\tAlt+F4"), _("Exit Vantrel"));
    // Mnemonics (Alt+F, Alt+O, Alt+H) that leave the shown titles as they are.
    m_menubar->Append(m_menuFile, _("&File"));

    m_menuOptions = new wxMenu();
    m_menuItemOptions = m_menuOptions->Append(wxID_ANY, _("SPAM Reporter"), _("Set options"));
    m_menuItemWhoIsLookup = m_menuOptions->Append(wxID_ANY, _("WhoIs Lookup"));
    m_menuItemFontMessage = m_menuOptions->Append(wxID_ANY, _("Set Font - Spam Reporter"));
    m_menuItemFontWhoIs = m_menuOptions->Append(wxID_ANY, _("Set Font - WhoIs"));
    m_menuOptions->AppendSeparator();
    m_menuItemTooltips = m_menuOptions->AppendCheckItem(wxID_ANY, _("Tooltips enabled"));
    m_menuOptions->AppendSeparator();
    m_menuItemClearLog = m_menuOptions->Append(ID_CLEAR_LOG, _("Clear Log file"));
    m_menuItemClearIpLog = m_menuOptions->Append(ID_CLEAR_IP_LOG, _("Clear IP Log file"));
    m_menubar->Append(m_menuOptions, _("&Options"));

    m_menuHelp = new wxMenu();
    m_menuItemHelp = m_menuHelp->Append(wxID_HELP, _("Vantrel Help\tF1"));
    m_menuItemCheckForUpdates = m_menuHelp->Append(wxID_ANY, _("CheckForUpdates"),
                                                   _("Check if a more recent version is available."));
    m_menuItemAbout = m_menuHelp->Append(wxID_ABOUT, _("About"), _("Display the About box"));
    m_menubar->Append(m_menuHelp, _("&Help"));
    SetMenuBar(m_menubar);
}

wxSizer* MyFrameBase::BuildFromRow(wxWindow* panel) {
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, panel, _("From"));
    wxWindow* parent = box->GetStaticBox();
    m_senderBox = new wxComboBox(parent, ID_SENDER_BOX, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxCB_READONLY | wxCB_SORT);
    m_senderBox->SetToolTip(
        _("Select a 'Sender' configuration. Use the 'Edit' buttons to add or modify configurations."));
    box->Add(m_senderBox, 1, wxALL | wxALIGN_CENTER_VERTICAL, kGap);
    m_senderAddress = new wxStaticText(parent, ID_SENDER_ADDRESS, wxString());
    box->Add(m_senderAddress, 1, wxALL | wxALIGN_CENTER_VERTICAL, kGap);
    m_btnNewSender = AddButton(parent, box, ID_NEW_SENDER, _("New"), _("Create a new 'From' entry"), true);
    m_btnEditSender = AddButton(parent, box, ID_EDIT_SENDER, _("Edit"), _("Edit the current 'From' entry"), true);
    m_btnDeleteSender =
        AddButton(parent, box, wxID_ANY, _("Delete"), _("Delete the currently selected Sender"), true);
    return box;
}

wxSizer* MyFrameBase::BuildRecipientRow(wxWindow* panel) {
    auto* row = new wxBoxSizer(wxVERTICAL);
    auto* firstLine = new wxBoxSizer(wxHORIZONTAL);

    auto* toBox = new wxStaticBoxSizer(wxHORIZONTAL, panel, _("To"));
    m_toField = new wxTextCtrl(toBox->GetStaticBox(), ID_TO_FIELD, wxString());
    SetGroupMnemonic(toBox->GetStaticBox(), _("&To"), m_toField);
    m_toField->SetToolTip(_("Intended message recipient"));
    toBox->Add(m_toField, 1, wxALL | wxALIGN_CENTER_VERTICAL, kGap);
    firstLine->Add(toBox, 1, wxEXPAND | wxRIGHT, 2);

    auto* abuseBox = new wxStaticBoxSizer(wxHORIZONTAL, panel, _("Abuse Address"));
    wxWindow* abuseParent = abuseBox->GetStaticBox();
    m_btnPutAbuse =
        AddButton(abuseParent, abuseBox, ID_PUT_ABUSE, _("&Put"), _("Paste the selected address to 'To:' line"), true);
    ReserveBoldWidth(m_btnPutAbuse);
    m_abuseField = new wxTextCtrl(abuseParent, ID_ABUSE_FIELD, wxString());
    m_abuseField->SetToolTip(_("Text to paste to 'To:' field"));
    abuseBox->Add(m_abuseField, 1, wxALL | wxALIGN_CENTER_VERTICAL, kGap);
    firstLine->Add(abuseBox, 1, wxEXPAND);
    row->Add(firstLine, 0, wxEXPAND);

    auto* secondLine = new wxBoxSizer(wxHORIZONTAL);
    m_btnClearRecipient =
        AddButton(panel, secondLine, ID_CLEAR_RECIPIENT, _("Clear"), _("Clear the 'To:' field"));
    m_btnPasteRecipient = AddButton(panel, secondLine, ID_PASTE_RECIPIENT, _("Past&e"),
                                    _("Paste text from the clipboard to the 'To:' field"));
    m_btnAbuseAt =
        AddButton(panel, secondLine, wxID_ANY, _("abuse@"), _("Paste the phrase 'abuse@' to the To: field"));
    m_btnPostmasterAt = AddButton(panel, secondLine, wxID_ANY, _("postmaster@"),
                                  _("Paste the phrase 'postmaster@' to the To: field"));
    secondLine->AddStretchSpacer();
    m_btnSend = AddButton(panel, secondLine, ID_SEND, _("&Send"), _("Send the prepared message"));
    m_btnSend->SetFont(wxFont(9, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Tahoma"));
    ReserveBoldWidth(m_btnSend);
    row->Add(secondLine, 0, wxEXPAND);
    return row;
}

wxSizer* MyFrameBase::BuildListRow(wxWindow* panel, const wxString& label, wxWindowID choiceId, wxChoice** choice,
                                   wxButton** btnNew, wxButton** btnEdit, wxButton** btnDelete) {
    auto* box = new wxStaticBoxSizer(wxHORIZONTAL, panel, wxStaticText::RemoveMnemonics(label));
    wxWindow* parent = box->GetStaticBox();
    *choice = new wxChoice(parent, choiceId);
    if (label.Contains("&"))
        SetGroupMnemonic(box->GetStaticBox(), label, *choice);
    box->Add(*choice, 1, wxALL | wxALIGN_CENTER_VERTICAL, kGap);
    *btnNew = AddButton(parent, box, wxID_ANY, _("New"), wxString(), true);
    *btnEdit = AddButton(parent, box, wxID_ANY, _("Edit"), wxString(), true);
    *btnDelete = AddButton(parent, box, wxID_ANY, _("Delete"), wxString(), true);
    return box;
}

wxSizer* MyFrameBase::BuildMessageRow(wxWindow* panel) {
    // The seven buttons fit one line down to the smallest window, where a
    // second line would take the log pane's room; they wrap only when a
    // label grows.
    auto* group = new wxStaticBoxSizer(wxHORIZONTAL, panel, _("Message"));
    wxWindow* parent = group->GetStaticBox();
    auto* box = new wxWrapSizer(wxHORIZONTAL, wxEXTEND_LAST_ON_EACH_LINE);
    group->Add(box, 1, wxEXPAND);
    m_btnClearMessage = AddButton(parent, box, wxID_ANY, _(" Clear "), _("Clear the 'Message' field"), true);
    m_btnPasteMessage = AddButton(parent, box, ID_PASTE_MESSAGE, _("P&aste"),
                                  _("Paste text from the clipboard to the 'Message' field"), true);
    m_btnPasteMessage->SetFont(
        wxFont(8, wxFONTFAMILY_SWISS, wxFONTSTYLE_NORMAL, wxFONTWEIGHT_NORMAL, false, "Tahoma"));
    ReserveBoldWidth(m_btnPasteMessage);
    m_btnPasteMessage->SetDefault();
    m_btnMunge = AddButton(parent, box, ID_MUNGE, _("&Munge"), _("Replace addresse's address with **DELETED**"), true);
    m_btnMungeSelected =
        AddButton(parent, box, ID_MUNGE_SELECTED, _("M&unge\nSelected"), _("Munge the selected text"), true);
    m_btnWhoIsIp = AddButton(parent, box, ID_WHOIS_IP, _("&WhoIs\nIP"), _("Invoke Whois on the highlighted IP"), true);
    ReserveBoldWidth(m_btnWhoIsIp);
    box->AddStretchSpacer();
    // Its mnemonic is Alt+L: with Alt+S as well, GTK would only move the
    // focus between the two buttons and Alt+S would never send, and Alt+T
    // goes to "To".
    m_btnStopWhoIs =
        AddButton(parent, box, ID_STOP_WHOIS, _("Stop WhoIs\n&Lookup"), _("Stop the WhoIs Lookup"), true);
    m_btnStopWhoIs->SetHelpText(_("Stop the WhoIs Lookup"));
    box->AddStretchSpacer();
    m_btnExit = AddButton(parent, box, wxID_EXIT, _("Exit"), _("Exit the program"), true);
    return group;
}

void MyFrameBase::BuildMessagePane(wxWindow* parent) {
    m_message = new wxStyledTextCtrl(parent, ID_MESSAGE_PANE);
    m_message->SetWrapMode(wxSTC_WRAP_NONE);
    m_message->SetUseHorizontalScrollBar(true);
    m_message->SetUseVerticalScrollBar(true);
    m_message->SetEOLMode(wxSTC_EOL_LF);
    m_message->SetMarginWidth(1, 0);  // no symbol margin: a plain text pane
    m_message->SetUndoCollection(false);
    m_message->SetReadOnly(true);
    m_message->SetMinSize(wxSize(-1, 48));
}

void MyFrameBase::ConnectHandlers() {
    using Handler = void (MyFrameBase::*)(wxCommandEvent&);
    const std::pair<wxMenuItem*, Handler> menuCommands[] = {
        {m_menuItemOpenMessage, &MyFrameBase::OnOpenMessage},
        {m_menuItemOpenMailbox, &MyFrameBase::OnOpenMailbox},
        {m_menuItemOpenMaildir, &MyFrameBase::OnOpenMaildir},
        {m_menuItemOpenImapFolder, &MyFrameBase::OnOpenImapFolder},
        {m_menuItemFind, &MyFrameBase::OnFind},
        {m_menuItemFindReplace, &MyFrameBase::OnFindReplace},
        {m_menuItemSend, &MyFrameBase::OnSend},
        {m_menuItemMunge, &MyFrameBase::OnMunge},
        {m_menuItemHistory, &MyFrameBase::OnHistory},
        {m_menuItemExit, &MyFrameBase::OnExitProgram},
        {m_menuItemOptions, &MyFrameBase::OnOptions},
        {m_menuItemWhoIsLookup, &MyFrameBase::OnWhoIsLookup},
        {m_menuItemFontMessage, &MyFrameBase::OnSetFontMessage},
        {m_menuItemFontWhoIs, &MyFrameBase::OnSetFontWhoIs},
        {m_menuItemTooltips, &MyFrameBase::OnToggleTooltips},
        {m_menuItemClearLog, &MyFrameBase::OnClearLogFile},
        {m_menuItemClearIpLog, &MyFrameBase::OnClearIpLogFile},
        {m_menuItemHelp, &MyFrameBase::OnHelp},
        {m_menuItemCheckForUpdates, &MyFrameBase::OnCheckForUpdates},
    };
    for (const auto& [item, handler] : menuCommands)
        Bind(wxEVT_MENU, handler, this, item->GetId());

    const std::pair<wxButton*, Handler> buttonCommands[] = {
        {m_btnNewSender, &MyFrameBase::OnNewSender},
        {m_btnEditSender, &MyFrameBase::OnEditSender},
        {m_btnDeleteSender, &MyFrameBase::OnDeleteSender},
        {m_btnPutAbuse, &MyFrameBase::OnPutAbuseAddress},
        {m_btnClearRecipient, &MyFrameBase::OnClearRecipient},
        {m_btnPasteRecipient, &MyFrameBase::OnPasteRecipient},
        {m_btnAbuseAt, &MyFrameBase::OnAbuseAt},
        {m_btnPostmasterAt, &MyFrameBase::OnPostmasterAt},
        {m_btnSend, &MyFrameBase::OnSend},
        {m_btnNewSubject, &MyFrameBase::OnNewSubject},
        {m_btnEditSubject, &MyFrameBase::OnEditSubject},
        {m_btnDeleteSubject, &MyFrameBase::OnDeleteSubject},
        {m_btnNewPreamble, &MyFrameBase::OnNewPreamble},
        {m_btnEditPreamble, &MyFrameBase::OnEditPreamble},
        {m_btnDeletePreamble, &MyFrameBase::OnDeletePreamble},
        {m_btnClearMessage, &MyFrameBase::OnClearMessage},
        {m_btnPasteMessage, &MyFrameBase::OnPasteMessage},
        {m_btnMunge, &MyFrameBase::OnMunge},
        {m_btnMungeSelected, &MyFrameBase::OnMungeSelected},
        {m_btnWhoIsIp, &MyFrameBase::OnWhoIsIp},
        {m_btnStopWhoIs, &MyFrameBase::OnStopWhoIs},
        {m_btnExit, &MyFrameBase::OnExitProgram},
    };
    for (const auto& [button, handler] : buttonCommands)
        button->Bind(wxEVT_BUTTON, handler, this);
    Bind(wxEVT_BUTTON, &MyFrameBase::OnLookUpSites, this, ID_LOOK_UP_SITES);
    Bind(wxEVT_BUTTON, &MyFrameBase::OnStopSites, this, ID_STOP_SITES);
}
