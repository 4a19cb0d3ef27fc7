// Answers a line editor (subjects, preambles, abuse strings) under the
// dialog hook.
#pragma once

#include "GuiTest.h"

#include <optional>

// Answers a line editor as the user does: the editor fills itself, the user
// types text and presses OK, which stores it. An editor that refuses the
// text stays open and the user cancels it.
template <class Editor>
class ExpectEditor : public wxExpectModalBase<Editor, ExpectEditor<Editor>> {
public:
    ExpectEditor(const wxString& typed, std::optional<wxString> shown = std::nullopt)
        : m_typed(typed), m_shown(shown) {}

protected:
    int OnInvoked(Editor* editor) const override {
        editor->TransferDataToWindow();
        if (m_shown) {
            EXPECT_EQ(editor->GetTextBox()->GetValue(), *m_shown);
        }
        editor->GetTextBox()->SetValue(m_typed);
        return editor->TransferDataFromWindow() ? wxID_OK : wxID_CANCEL;
    }

private:
    wxString m_typed;
    std::optional<wxString> m_shown;
};
