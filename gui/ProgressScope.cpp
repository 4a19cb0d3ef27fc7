/*
 * Builds the window before the disabler, which needs it as the one window to spare.
 */
#include "gui/ProgressScope.h"

ProgressScope::ProgressScope(wxWindow* parent, const ProgressTexts& texts, std::function<void()> cancel)
    : m_window(new MyProgressWindow(parent, texts, std::move(cancel))), m_noInput(m_window) {
    m_window->Show();
}

ProgressScope::~ProgressScope() { m_window->Destroy(); }
