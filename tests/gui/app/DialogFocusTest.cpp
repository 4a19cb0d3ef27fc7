// Every dialog opens with the focus in its first field: what the user types
// first lands there, and a blank never presses OK.
#include "GuiTest.h"

#include "WindowManager.h"
#include "dialogs/MyDialogSubjEdit.h"
#include "dialogs/VantrelSendConf.h"
#include "frame/MyFrame.h"
#include "gui/MyBaseSenderDialog.h"

#include <wx/uiaction.h>

#include <functional>
#include <memory>

using DialogFocusTest = VantrelGuiTest;

TEST_F(DialogFocusTest, EachDialogOpensWithTheFocusInItsFirstField) {
    ScopedWindowManager windowManager;
    ASSERT_TRUE(windowManager.IsRunning()) << "openbox did not start (scripts/install-deps.sh installs it)";
    ASSERT_TRUE(StartVantrel());
    const struct {
        const char* name;
        std::function<wxDialog*()> create;
        std::function<wxTextCtrl*(wxDialog*)> firstField;
    } dialogs[] = {
        {"new sender", [&] { return new MyDialogSenderOptions(Frame(), false); },
         [](wxDialog* d) { return wxStaticCast(d->FindWindow(ID_SENDER_NAME), wxTextCtrl); }},
        {"subject", [&] { return new MyDialogSubjEdit(Frame(), false, false); },
         [](wxDialog* d) { return static_cast<MyBaseDialogEditSubj*>(d)->GetTextBox(); }},
        {"preamble", [&] { return new MyDialogPreEdit(Frame(), false); },
         [](wxDialog* d) { return static_cast<MyBaseDialogEditSubj*>(d)->GetTextBox(); }},
    };
    for (const auto& entry : dialogs) {
        SCOPED_TRACE(entry.name);
        std::unique_ptr<wxDialog> dialog(entry.create());
        wxTextCtrl* field = entry.firstField(dialog.get());
        dialog->Show();
        ASSERT_TRUE(WaitFor([&] { return dialog->IsActive() && wxWindow::FindFocus(); }));
        EXPECT_EQ(wxWindow::FindFocus(), field);

        wxUIActionSimulator().Text("a b");
        EXPECT_TRUE(WaitFor([&] { return field->GetValue() == "a b"; })) << field->GetValue();
        EXPECT_TRUE(dialog->IsShown());
    }
}
