// A file handed over by a second start while the main window takes no
// input waits until it takes input again, then opens.
#include "send/SendFixture.h"

#include "app/HandedFiles.h"
#include "frame/MyFrame.h"
#include "support/FakeSmtpServer.h"
#include "support/Spawn.h"

#include <wx/dialog.h>

#include <functional>
#include <optional>
#include <vector>

#include <sys/wait.h>

namespace {

wxString SpamFile() { return wxString(VANTREL_TEST_FIXTURES_DIR) + "/spam.eml"; }

// The first line of spam.eml, and the source its Received chain names.
const char* const kSpamFirstLine = "Return-Path: <sales@offers.example>\n";
const char* const kSpamSource = "192.0.2.17";

}  // namespace

using HandedFileTest = SendFixture;

// The end of a send resets the composer and the report address: a file
// opened while the report was on its way lost its address to it.
TEST_F(HandedFileTest, AFileHandedOverDuringASendOpensWhenTheSendEndsAndKeepsItsAddress) {
    FakeSmtpServer server;
    server.Set("QUIT", FakeSmtpServer::Answer::Silence());  // the report is taken; the session stays open
    StoreProfile("127.0.0.1", server.Port());
    FillComposer();
    const wxString reported = Probe().Message()->GetText();
    PressSend();
    ASSERT_TRUE(WaitFor([&] { return server.ReceivedSoFar().find("QUIT") != std::string::npos; }));

    const pid_t second = SpawnProgram(VANTREL_PROGRAM, {SpamFile().utf8_string()}, {"ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_NE(second, -1);
    // Waiting runs this window's events: the file reaches it meanwhile.
    const std::optional<int> status = WaitForProgramEnd(second, std::chrono::seconds(30));
    ASSERT_TRUE(status.has_value());
    ASSERT_TRUE(WIFEXITED(*status));
    EXPECT_EQ(WEXITSTATUS(*status), 0);  // handed over
    ASSERT_TRUE(Frame()->IsSending());
    EXPECT_TRUE(Probe().Message()->GetText() == reported) << "the pane shows " << Probe().Message()->GetLine(0);

    ASSERT_TRUE(ClickSendingCancel());  // the report stays sent
    ASSERT_TRUE(WaitFor([this] { return !Frame()->IsSending(); }, std::chrono::seconds(10)));
    EXPECT_TRUE(WaitFor([this] { return Probe().Message()->GetText().StartsWith(kSpamFirstLine); }));
    EXPECT_TRUE(Probe().LogPane()->GetValue().Contains("**Success "));
    EXPECT_EQ(Probe().SourceAddress().utf8_string(), kSpamSource);
}

// A file handed over while a modal dialog is open waits for the dialog:
// a message box takes the input without disabling the main window, so the
// dialogs themselves are watched.
class WhileOpen : public wxExpectModalBase<wxDialog, WhileOpen> {
public:
    explicit WhileOpen(std::function<void()> play) : m_play(std::move(play)) {}

protected:
    int OnInvoked(wxDialog*) const override {
        m_play();
        return wxID_OK;
    }

private:
    std::function<void()> m_play;
};

TEST(HandedFilesTest, AFileHandedOverWhileAModalDialogIsOpenOpensOnceItIsGone) {
    std::vector<wxString> opened;
    std::vector<wxString> openedWhileModal;
    std::optional<HandedFiles> files;
    {
        wxDialog dialog(nullptr, wxID_ANY, "Modal");
        // Watching from before the dialog shows, as the program's watch is.
        wxTEST_DIALOG(files.emplace([] { return true; }, [&opened](const wxString& path) { opened.push_back(path); });
                      dialog.ShowModal(), WhileOpen([&] {
                          files->Take("/tmp/first.eml");
                          files->Take("/tmp/second.eml");
                          files->OpenHeld();
                          openedWhileModal = opened;
                      }));
        EXPECT_TRUE(openedWhileModal.empty());
    }
    files->OpenHeld();
    EXPECT_EQ(opened, std::vector<wxString>{"/tmp/second.eml"});  // the last one handed over
    EXPECT_FALSE(files->IsHolding());
    files->Take("/tmp/third.eml");  // no dialog: at once
    EXPECT_EQ(opened.back(), "/tmp/third.eml");
}
