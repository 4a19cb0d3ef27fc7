// Every dialog opens with the focus in its first field: what the user types
// first lands there, and a blank never presses OK.
#include "FrameProbe.h"
#include "GuiTest.h"

#include "WindowManager.h"
#include "app/MyApp.h"
#include "dialogs/MyDialogSubjEdit.h"
#include "dialogs/MyDialogProxyEdit.h"
#include "dialogs/MyDialogWhoIs.h"
#include "dialogs/MyDialogSenderOptions.h"
#include "frame/MyFrame.h"

#include <wx/textdlg.h>
#include <wx/uiaction.h>

#include <functional>
#include <memory>

namespace {

// The first text field in the dialog's tab order.
wxTextCtrl* FirstTextField(wxWindow* parent) {
    for (wxWindow* child : parent->GetChildren()) {
        if (auto* field = dynamic_cast<wxTextCtrl*>(child))
            return field;
        if (wxTextCtrl* inside = FirstTextField(child))
            return inside;
    }
    return nullptr;
}

// The WhoIs window that the server editor stands on tells nobody.
struct NoListener : WhoisWindowListener {
    void WhoisNextStep(NextStep) override {}
    void WhoisStatus(const wxString&) override {}
    void WhoisLookedUp(const wxString&) override {}
    void WhoisContactChosen(const wxString&, const wxString&) override {}
    void WhoisServerEdited(const WhoisServerEdit&) override {}
    void WhoisResultTaken(const WhoisWindowResult&) override {}
};

}  // namespace

using DialogFocusTest = VantrelGuiTest;

TEST_F(DialogFocusTest, EachDialogOpensWithTheFocusInItsFirstField) {
    ScopedWindowManager windowManager;
    ASSERT_TRUE(windowManager.IsRunning()) << "openbox did not start (scripts/install-deps.sh installs it)";
    ASSERT_TRUE(StartVantrel());
    NoListener listener;
    // The server editor's parent, gone with the main window.
    auto* whois = new MyDialogWhoIs(Frame(), listener, FrameProbe(Frame()).WhoisSetup(wxString()));
    const struct {
        const char* name;
        std::function<wxDialog*()> create;
    } dialogs[] = {
        {"new sender", [&] { return new MyDialogSenderOptions(Frame(), SenderDialogSetup()); }},
        {"subject", [&] { return new MyDialogSubjEdit(Frame(), EditedLine::Subject); }},
        {"preamble", [&] { return new MyDialogPreEdit(Frame(), EditedLine::Preamble); }},
        {"abuse string", [&] { return new MyDialogSubjEdit(Frame(), EditedLine::AbuseString); }},
        {"WhoIs server", [&] { return new MyDialogProxyEdit(whois, wxString(), wxString()); }},
        {"password", [&] { return new wxPasswordEntryDialog(Frame(), "Password of me on smtp.test:", "Password"); }},
    };
    for (const auto& entry : dialogs) {
        SCOPED_TRACE(entry.name);
        std::unique_ptr<wxDialog> dialog(entry.create());
        wxTextCtrl* field = FirstTextField(dialog.get());
        ASSERT_TRUE(field);
        dialog->Show();
        ASSERT_TRUE(WaitFor([&] { return dialog->IsActive() && wxWindow::FindFocus(); }));
        EXPECT_EQ(wxWindow::FindFocus(), field);

        wxUIActionSimulator().Text("a b");
        EXPECT_TRUE(WaitFor([&] { return field->GetValue() == "a b"; })) << field->GetValue();
        EXPECT_TRUE(dialog->IsShown());
    }
}
