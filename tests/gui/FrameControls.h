// The main window's controls as a user finds them: by their id (gui/Ids.h),
// inside the group whose label they sit under, by their own label; menu
// items by their menu's and their own label; the status bar's text. No
// private member of the window is reached.
#pragma once

#include "frame/MyFrame.h"
#include "gui/Ids.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/menu.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/stc/stc.h>
#include <wx/textctrl.h>

#include <vector>

struct FrameControls {
    explicit FrameControls(MyFrame* frame) : f(frame) {}
    MyFrame* f;

    template <typename Control>
    Control* ById(int id) const {
        return dynamic_cast<Control*>(wxWindow::FindWindowById(id, f));
    }
    // The first control of its kind inside the group (static box) labelled
    // group, or inside the group that also holds a text labelled so.
    template <typename Control>
    Control* InGroup(const wxString& group) const {
        for (wxStaticBox* box : Groups(f))
            if (box->GetLabel() == group || HasText(box, group))
                for (wxWindow* child : box->GetChildren())
                    if (auto* control = dynamic_cast<Control*>(child))
                        return control;
        return nullptr;
    }

    wxComboBox* SenderBox() const { return ById<wxComboBox>(ID_SENDER_BOX); }
    wxStaticText* SenderAddress() const { return ById<wxStaticText>(ID_SENDER_ADDRESS); }
    wxTextCtrl* ToField() const { return ById<wxTextCtrl>(ID_TO_FIELD); }
    wxTextCtrl* AbuseField() const { return ById<wxTextCtrl>(ID_ABUSE_FIELD); }
    wxChoice* Subjects() const { return ById<wxChoice>(ID_SUBJECT_CHOICE); }
    wxChoice* Preambles() const { return InGroup<wxChoice>("Message Preamble"); }
    wxStyledTextCtrl* Message() const { return ById<wxStyledTextCtrl>(ID_MESSAGE_PANE); }
    wxTextCtrl* LogPane() const { return InGroup<wxTextCtrl>("Report Log"); }
    wxButton* PasteMessageButton() const { return ById<wxButton>(ID_PASTE_MESSAGE); }
    // The message group's " Clear ", blanks and all: "To:" has a "Clear" of its own.
    wxButton* ClearMessageButton() const { return dynamic_cast<wxButton*>(wxWindow::FindWindowByLabel(" Clear ", f)); }
    wxButton* PasteRecipientButton() const { return ById<wxButton>(ID_PASTE_RECIPIENT); }
    wxButton* SendButton() const { return ById<wxButton>(ID_SEND); }
    wxButton* WhoIsIpButton() const { return ById<wxButton>(ID_WHOIS_IP); }
    wxButton* PutAbuseButton() const { return ById<wxButton>(ID_PUT_ABUSE); }

    // The item labelled item (without mnemonics or accelerator) of the menu
    // labelled menu.
    wxMenuItem* MenuItem(const wxString& menu, const wxString& item) const {
        wxMenuBar* bar = f->GetMenuBar();
        const int id = bar->FindMenuItem(menu, item);
        return id == wxNOT_FOUND ? nullptr : bar->FindItem(id);
    }
    wxMenuItem* OptionsItem() const { return MenuItem("Options", "SPAM Reporter"); }
    wxMenuItem* ClearLogItem() const { return MenuItem("Options", "Clear Log file"); }
    wxMenuItem* ClearIpLogItem() const { return MenuItem("Options", "Clear IP Log file"); }
    wxMenuItem* CheckForUpdatesItem() const { return MenuItem("Help", "CheckForUpdates"); }

    wxString StatusText(int field) const { return f->GetStatusBar()->GetStatusText(field); }

private:
    static std::vector<wxStaticBox*> Groups(wxWindow* parent) {
        std::vector<wxStaticBox*> groups;
        for (wxWindow* child : parent->GetChildren()) {
            if (auto* box = dynamic_cast<wxStaticBox*>(child))
                groups.push_back(box);
            for (wxStaticBox* inner : Groups(child))
                groups.push_back(inner);
        }
        return groups;
    }
    static bool HasText(wxWindow* box, const wxString& label) {
        for (wxWindow* child : box->GetChildren())
            if (auto* text = dynamic_cast<wxStaticText*>(child); text && text->GetLabel() == label)
                return true;
        return false;
    }
};
