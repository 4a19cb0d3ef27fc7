// Layout of the small window shown while a report is on its way: what is
// being sent, the step it is at, and Cancel. It stays usable while every
// other window is disabled. MySendingWindow does the cancelling.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

class MyBaseSendingWindow : public wxDialog {
public:
    explicit MyBaseSendingWindow(wxWindow* parent);

protected:
    virtual void OnCancelSending(wxCommandEvent&) {}

    wxStaticText* m_what = nullptr;
    wxStaticText* m_step = nullptr;
    wxButton* m_cancel = nullptr;
};
