#include "app/HandedFiles.h"

#include <algorithm>

HandedFiles::HandedFiles(std::function<bool()> takesInput, std::function<void(const wxString& path)> open)
    : m_takesInput(std::move(takesInput)), m_open(std::move(open)) {
    Register();
}

HandedFiles::~HandedFiles() { Unregister(); }

void HandedFiles::Take(const wxString& path) {
    m_held = path;
    OpenHeld();
}

void HandedFiles::OpenHeld() {
    if (!m_held || !MayOpen())
        return;
    const wxString path = *m_held;
    m_held.reset();
    m_open(path);
}

bool HandedFiles::MayOpen() {
    const auto gone = [](const wxWeakRef<wxDialog>& dialog) { return !dialog; };
    m_modalDialogs.erase(std::remove_if(m_modalDialogs.begin(), m_modalDialogs.end(), gone), m_modalDialogs.end());
    return m_modalDialogs.empty() && m_takesInput();
}

int HandedFiles::Enter(wxDialog* dialog) {
    m_modalDialogs.emplace_back(dialog);
    return wxID_NONE;  // the dialog is shown as always
}

void HandedFiles::Exit(wxDialog* dialog) {
    const auto ended = [dialog](const wxWeakRef<wxDialog>& open) { return open.get() == dialog; };
    m_modalDialogs.erase(std::remove_if(m_modalDialogs.begin(), m_modalDialogs.end(), ended), m_modalDialogs.end());
}
