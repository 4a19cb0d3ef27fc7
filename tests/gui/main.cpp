// Test program for the windows: runs under Xvfb with the real MyApp as the
// application object. Modal dialogs that no test expects fail the test and
// are cancelled, so a surprise never blocks the run.
#include "GuiTest.h"

#include "app/MyApp.h"
#include "core/net/CurlGlobal.h"

#include <wx/modalhook.h>

// GTK and its libraries keep allocations for the life of the process; leak
// reports here would be theirs, not the program's. (Read only by AddressSanitizer.)
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

class UnexpectedDialogGuard : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        if (VantrelTestHook::IsActive())
            return wxID_NONE;  // the test's own expectations decide
        ADD_FAILURE() << "unexpected modal dialog \"" << dialog->GetTitle().utf8_string() << "\"";
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

}  // namespace

int main(int argc, char** argv) {
    const CurlGlobalScope curl;
    testing::InitGoogleTest(&argc, argv);
    wxApp::SetInstance(new MyApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->SetAppName("Vantrel");
    // A failed toolkit assertion fails the test instead of waiting for
    // someone to close its dialog.
    wxSetAssertHandler([](const wxString& file, int line, const wxString& func, const wxString& cond,
                          const wxString& msg) {
        ADD_FAILURE() << "toolkit assertion \"" << cond.utf8_string() << "\" (" << msg.utf8_string() << ") in "
                      << func.utf8_string() << " at " << file.utf8_string() << ":" << line;
    });
    UnexpectedDialogGuard guard;
    guard.Register();
    const int result = RUN_ALL_TESTS();
    guard.Unregister();
    wxEntryCleanup();
    return result;
}
