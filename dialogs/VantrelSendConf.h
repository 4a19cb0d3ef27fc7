// The sender configuration dialog: creates a sender profile or edits the
// one selected in the main window, checks the values and stores them.
#pragma once

#include "core/prefs/Preferences.h"
#include "gui/MyBaseSenderDialog.h"

class MyFrame;

class MyDialogSenderOptions : public MyBaseSenderDialog {
public:
    // isEdit: edit the sender selected in the main window's sender box.
    MyDialogSenderOptions(MyFrame* parent, bool isEdit);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    // The working copy of the preferences: taken by the caller before the
    // dialog is shown, copied back after OK.
    PrefTable& WorkingPrefs() { return m_prefs; }
    // The name as stored, the first line of the "Name:" field.
    wxString GetSenderName() const { return m_name->GetLineText(0); }

private:
    MyFrame* m_frame;
    bool m_isEdit;
    wxString m_oldLabel;
    PrefTable m_prefs;
};
