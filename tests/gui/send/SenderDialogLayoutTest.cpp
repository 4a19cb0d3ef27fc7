// The sender dialog on a desktop: laid out from what it shows each time it
// opens, whatever happened before (a WhoIs lookup that ended in an error
// box), and the user may make it larger.
#include "whois/WhoisFixture.h"

#include "WindowManager.h"
#include "dialogs/MyDialogSenderOptions.h"
#include "gui/Ids.h"

#include <wx/checkbox.h>

namespace {

// Shows the dialog the main window opened, as the user sees it, and looks
// at what it shows before it is cancelled.
class LookAtSenderDialog : public wxExpectModalBase<MyDialogSenderOptions, LookAtSenderDialog> {
public:
    explicit LookAtSenderDialog(std::function<void(MyDialogSenderOptions&)> look) : m_look(std::move(look)) {}

protected:
    int OnInvoked(MyDialogSenderOptions* dialog) const override {
        dialog->TransferDataToWindow();
        dialog->Show();
        EXPECT_TRUE(WaitFor([dialog] { return dialog->IsShownOnScreen(); }));
        WaitFor([] { return false; }, std::chrono::milliseconds(500));  // the window manager's frame
        m_look(*dialog);
        dialog->Hide();
        return wxID_CANCEL;
    }

private:
    std::function<void(MyDialogSenderOptions&)> m_look;
};

// The control shows whole: as wide and high as it asks to be, inside the
// dialog's client area.
void ExpectWhole(wxWindow* control, const char* what) {
    const wxSize best = control->GetBestSize();
    const wxRect shown = control->GetRect();
    EXPECT_GE(shown.width, best.x) << what;
    EXPECT_GE(shown.height, best.y) << what;
    const wxRect client(wxPoint(0, 0), control->GetParent()->GetClientSize());
    EXPECT_TRUE(client.Contains(shown)) << what << " at " << shown.x << "," << shown.y << " " << shown.width << "x"
                                        << shown.height << " in " << client.width << "x" << client.height;
}

}  // namespace

TEST_F(WhoisTest, TheSenderDialogOpensWholeAfterALookupEndedInAnError) {
    ScopedWindowManager windowManager;
    ASSERT_TRUE(windowManager.IsRunning()) << "openbox did not start (scripts/install-deps.sh installs it)";
    wxTEST_DIALOG(LookUpFromMessage("127.0.0.9"), ExpectMessage(wxID_OK, "loopback"));

    wxWindow* newSender = wxWindow::FindWindowById(ID_NEW_SENDER, Frame());
    ASSERT_TRUE(newSender);
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        wxTEST_DIALOG(Click(newSender), LookAtSenderDialog([](MyDialogSenderOptions& dialog) {
                          ExpectWhole(dialog.FindWindow(ID_SENDER_TEST), "Test");
                          ExpectWhole(dialog.FindWindow(ID_SENDER_KEYRING), "the keyring check box");
                          EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
                      }));
    }
}
