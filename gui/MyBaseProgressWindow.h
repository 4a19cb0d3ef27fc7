// Layout of the small window shown while a network job runs (a report on
// its way, a download): what is being done, the step it is at, and Cancel.
// It stays usable while every other window is disabled. MyProgressWindow
// does the cancelling.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/stattext.h>

class MyBaseProgressWindow : public wxDialog {
public:
    MyBaseProgressWindow(wxWindow* parent, const wxString& title);

protected:
    virtual void OnCancelJob(wxCommandEvent&) {}

    wxStaticText* m_what = nullptr;
    wxStaticText* m_step = nullptr;
    wxButton* m_cancel = nullptr;
};
