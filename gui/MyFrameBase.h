// Layout of the main window: menus, the grouped controls, the message
// pane, the log pane and the status bar. Every command is connected to a
// virtual handler that does nothing here; MyFrame gives them their work.
#pragma once

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/listbook.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

class SitesPanel;

class MyFrameBase : public wxFrame {
public:
    explicit MyFrameBase(wxWindow* parent);
    ~MyFrameBase() override = default;

protected:
    virtual void OnOpenMessage(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOpenMailbox(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOpenMaildir(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOpenImapFolder(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFind(wxCommandEvent& event) { event.Skip(); }
    virtual void OnFindReplace(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSend(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMunge(wxCommandEvent& event) { event.Skip(); }
    virtual void OnHistory(wxCommandEvent& event) { event.Skip(); }
    virtual void OnOptions(wxCommandEvent& event) { event.Skip(); }
    virtual void OnWhoIsLookup(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSetFontMessage(wxCommandEvent& event) { event.Skip(); }
    virtual void OnSetFontWhoIs(wxCommandEvent& event) { event.Skip(); }
    virtual void OnToggleTooltips(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClearLogFile(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClearIpLogFile(wxCommandEvent& event) { event.Skip(); }
    virtual void OnHelp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnCheckForUpdates(wxCommandEvent& event) { event.Skip(); }
    virtual void OnNewSender(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEditSender(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDeleteSender(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPutAbuseAddress(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClearRecipient(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPasteRecipient(wxCommandEvent& event) { event.Skip(); }
    virtual void OnAbuseAt(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPostmasterAt(wxCommandEvent& event) { event.Skip(); }
    virtual void OnNewSubject(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEditSubject(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDeleteSubject(wxCommandEvent& event) { event.Skip(); }
    virtual void OnNewPreamble(wxCommandEvent& event) { event.Skip(); }
    virtual void OnEditPreamble(wxCommandEvent& event) { event.Skip(); }
    virtual void OnDeletePreamble(wxCommandEvent& event) { event.Skip(); }
    virtual void OnClearMessage(wxCommandEvent& event) { event.Skip(); }
    virtual void OnPasteMessage(wxCommandEvent& event) { event.Skip(); }
    virtual void OnMungeSelected(wxCommandEvent& event) { event.Skip(); }
    virtual void OnWhoIsIp(wxCommandEvent& event) { event.Skip(); }
    virtual void OnStopWhoIs(wxCommandEvent& event) { event.Skip(); }
    virtual void OnExitProgram(wxCommandEvent& event) { event.Skip(); }
    virtual void OnLookUpSites(wxCommandEvent& event) { event.Skip(); }
    virtual void OnStopSites(wxCommandEvent& event) { event.Skip(); }

    wxMenuBar* m_menubar = nullptr;
    wxMenu* m_menuFile = nullptr;
    wxMenu* m_menuOptions = nullptr;
    wxMenu* m_menuHelp = nullptr;
    wxMenuItem* m_menuItemOpenMessage = nullptr;
    wxMenuItem* m_menuItemOpenMailbox = nullptr;
    wxMenuItem* m_menuItemOpenMaildir = nullptr;
    wxMenuItem* m_menuItemOpenImapFolder = nullptr;
    wxMenuItem* m_menuItemFind = nullptr;
    wxMenuItem* m_menuItemFindReplace = nullptr;
    wxMenuItem* m_menuItemSend = nullptr;
    wxMenuItem* m_menuItemMunge = nullptr;
    wxMenuItem* m_menuItemHistory = nullptr;
    wxMenuItem* m_menuItemExit = nullptr;
    wxMenuItem* m_menuItemOptions = nullptr;
    wxMenuItem* m_menuItemWhoIsLookup = nullptr;
    wxMenuItem* m_menuItemFontMessage = nullptr;
    wxMenuItem* m_menuItemFontWhoIs = nullptr;
    wxMenuItem* m_menuItemTooltips = nullptr;
    wxMenuItem* m_menuItemClearLog = nullptr;
    wxMenuItem* m_menuItemClearIpLog = nullptr;
    wxMenuItem* m_menuItemHelp = nullptr;
    wxMenuItem* m_menuItemCheckForUpdates = nullptr;
    wxMenuItem* m_menuItemAbout = nullptr;
    wxStatusBar* m_statusBar = nullptr;

    // "From"
    wxComboBox* m_senderBox = nullptr;
    wxStaticText* m_senderAddress = nullptr;
    wxButton* m_btnNewSender = nullptr;
    wxButton* m_btnEditSender = nullptr;
    wxButton* m_btnDeleteSender = nullptr;
    // "To" and "Abuse Address"
    wxTextCtrl* m_toField = nullptr;
    wxButton* m_btnPutAbuse = nullptr;
    wxTextCtrl* m_abuseField = nullptr;
    wxButton* m_btnClearRecipient = nullptr;
    wxButton* m_btnPasteRecipient = nullptr;
    wxButton* m_btnAbuseAt = nullptr;
    wxButton* m_btnPostmasterAt = nullptr;
    wxButton* m_btnSend = nullptr;
    // "Subject" and "Message Preamble"
    wxChoice* m_subjectChoice = nullptr;
    wxButton* m_btnNewSubject = nullptr;
    wxButton* m_btnEditSubject = nullptr;
    wxButton* m_btnDeleteSubject = nullptr;
    wxChoice* m_preambleChoice = nullptr;
    wxButton* m_btnNewPreamble = nullptr;
    wxButton* m_btnEditPreamble = nullptr;
    wxButton* m_btnDeletePreamble = nullptr;
    // "Message"
    wxButton* m_btnClearMessage = nullptr;
    wxButton* m_btnPasteMessage = nullptr;
    wxButton* m_btnMunge = nullptr;
    wxButton* m_btnMungeSelected = nullptr;
    wxButton* m_btnWhoIsIp = nullptr;
    wxButton* m_btnStopWhoIs = nullptr;
    wxButton* m_btnExit = nullptr;
    // The message pane and the "Sites" page beside it, and the log pane
    wxListbook* m_panes = nullptr;
    wxStyledTextCtrl* m_message = nullptr;
    SitesPanel* m_sitesPanel = nullptr;
    wxTextCtrl* m_logPane = nullptr;

private:
    void BuildMenus();
    wxSizer* BuildFromRow(wxWindow* panel);
    wxSizer* BuildRecipientRow(wxWindow* panel);
    // label may mark a mnemonic, which moves the focus to the list.
    wxSizer* BuildListRow(wxWindow* panel, const wxString& label, wxWindowID choiceId, wxChoice** choice,
                          wxButton** btnNew, wxButton** btnEdit, wxButton** btnDelete);
    wxSizer* BuildMessageRow(wxWindow* panel);
    void BuildMessagePane(wxWindow* parent);
    void ConnectHandlers();
};
