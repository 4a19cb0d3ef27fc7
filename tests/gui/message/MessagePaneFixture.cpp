#include "MessagePaneFixture.h"

#include "PaneStyle.h"

#include "frame/MyFrame.h"

#include <wx/clipbrd.h>

void MessagePaneTest::SetUp() {
    VantrelGuiTest::SetUp();
    ASSERT_TRUE(StartVantrel());
}

wxWindow* MessagePaneTest::Button(const wxString& label, wxWindow* parent) const {
    wxWindow* button = wxWindow::FindWindowByLabel(label, parent ? parent : Frame());
    EXPECT_TRUE(button) << "no button " << label.utf8_string();
    return button;
}

void MessagePaneTest::Click(wxWindow* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

void MessagePaneTest::RunMenuCommand(int id) {
    wxCommandEvent command(wxEVT_MENU, id);
    command.SetEventObject(Frame());
    Frame()->ProcessWindowEvent(command);
}

void MessagePaneTest::PutOnClipboard(wxDataObject* data) {
    wxClipboardLocker clipboard;
    ASSERT_TRUE(!!clipboard);
    wxTheClipboard->SetData(data);
}

int MessagePaneTest::StyleOf(const wxString& part, int occurrence) const {
    return StyleOfPart(Controls().Message(), part, occurrence);
}

wxString MessagePaneTest::Selected() const { return Controls().Message()->GetSelectedText(); }

void ActiveMessagePaneTest::SetUp() {
    m_windowManager = std::make_unique<ScopedWindowManager>();
    ASSERT_TRUE(m_windowManager->IsRunning()) << "openbox did not start (scripts/install-deps.sh installs it)";
    MessagePaneTest::SetUp();
    ASSERT_TRUE(WaitFor([&] { return Frame()->IsActive(); }));
}
