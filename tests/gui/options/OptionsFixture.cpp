#include "OptionsFixture.h"

void OptionsProbe::Tick(wxCheckBox* box, bool on) {
    box->SetValue(on);
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    click.SetInt(on);
    box->ProcessWindowEvent(click);
}

int ExpectOptions::OnInvoked(MyDialogVantrelOptions* dialog) const {
    dialog->TransferDataToWindow();
    OptionsProbe probe(dialog);
    return m_user(probe);
}

int ExpectChooser::OnInvoked(wxFileDialog* chooser) const {
    EXPECT_EQ(chooser->GetTitle(), m_title);
    EXPECT_EQ(chooser->GetDirectory(), m_startDir);
    if (!m_path)
        return wxID_CANCEL;
    chooser->SetPath(*m_path);
    return wxID_OK;
}

int ExpectColour::OnInvoked(wxColourDialog* chooser) const {
    EXPECT_EQ(chooser->GetTitle(), m_title);
    return m_user(chooser->GetColourData());
}
