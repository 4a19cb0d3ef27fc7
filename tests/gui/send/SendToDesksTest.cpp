// One Send, a report to each desk: the source network, a site's hosting
// network and a domain's registrar, each its own session behind one
// sending window, logged, numbered and counted on its own.
#include "SendFixture.h"

#include "app/MyApp.h"
#include "core/prefs/Preferences.h"
#include "core/report/SenderProfile.h"
#include "core/secret/SessionPasswords.h"
#include "frame/MyFrame.h"
#include "gui/MyProgressWindow.h"
#include "send/ReportSender.h"
#include "support/FakeSmtpServer.h"
#include "support/LoopbackSocket.h"
#include "support/RelayedSpam.h"
#include "support/ReportParser.h"

#include <wx/tokenzr.h>

#include <functional>

namespace {

const char* const kBody = "Buy now at http://shop.pills.example/offer\n";

const char* const kShop = "http://shop.pills.example/offer";

// The frame hears everything as it does from its own sender; the test
// hears each report's end too, and may act then.
class DeskListener : public ReportSenderListener {
public:
    explicit DeskListener(ReportSenderListener& frame) : m_frame(frame) {}

    void LogExchange(const wxString& text, bool inPane) override { m_frame.LogExchange(text, inPane); }
    void NoteInPane(const wxString& text) override { m_frame.NoteInPane(text); }
    void WriteIpLogLine(const wxString& line) override { m_frame.WriteIpLogLine(line); }
    void ShowSendStatus(const wxString& text) override { m_frame.ShowSendStatus(text); }
    void ShowSendStep(const wxString& text) override { m_frame.ShowSendStep(text); }
    void SendStarted() override { m_frame.SendStarted(); }
    void ReportSent(const ReportDraft& draft) override { m_frame.ReportSent(draft); }
    void ReportEnded(const DeskOutcome& outcome) override {
        ended.push_back(outcome);
        if (onEnd)
            onEnd(outcome);
    }

    std::vector<DeskOutcome> ended;
    std::function<void(const DeskOutcome&)> onEnd;

private:
    ReportSenderListener& m_frame;
};

MyProgressWindow* ShownProgressWindow() {
    for (wxWindow* top : wxTopLevelWindows)
        if (auto* progress = dynamic_cast<MyProgressWindow*>(top); progress && progress->IsShown())
            return progress;
    return nullptr;
}

// As the user presses the sending window's Cancel.
void PressCancel(MyProgressWindow* window) {
    auto* cancel = wxStaticCast(window->FindWindow(wxID_CANCEL), wxButton);
    wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
    click.SetEventObject(cancel);
    cancel->GetEventHandler()->ProcessEvent(click);
}

std::vector<wxString> LinesOf(const wxString& text) {
    std::vector<wxString> lines;
    wxStringTokenizer tokens(text, "\r\n", wxTOKEN_STRTOK);
    while (tokens.HasMoreTokens())
        lines.push_back(tokens.GetNextToken());
    return lines;
}

size_t Occurrences(const wxString& text, const wxString& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != wxString::npos; at = text.find(part, at + part.length()))
        ++count;
    return count;
}

class SendToDesksTest : public SendFixture {
protected:
    void SetUp() override {
        SendFixture::SetUp();
        if (HasFatalFailure())
            return;
        StoreProfile("127.0.0.1", m_peer.Port());
        g_iniPrefs.Bool(IE_IPLOGFILE_WANTED) = true;
        m_listener = std::make_unique<DeskListener>(Probe().SendView());
        m_sender = std::make_unique<ReportSender>(*Frame(), wxGetApp(), m_passwords, *m_listener);
    }
    void TearDown() override {
        m_sender.reset();
        SendFixture::TearDown();
    }

    std::vector<ReportDraft> Drafts(ReportFormat format, const wxString& hostingAddress) const {
        SenderProfile profile = ReadSenderProfile(*wxGetApp().GetConfig(), "Home");
        profile.format = format;
        ReportDraft base = RelayedSpamDraft(kBody, profile);
        base.choices.ipLogCsv = true;
        return DraftsForDesks(base, {{ReportKind::SourceNetwork, base.to, "RELAY-NET", {}, {}, {}},
                                     {ReportKind::HostingNetwork, {hostingAddress}, "Example Hosting", "203.0.113.9",
                                      {}, {kShop}},
                                     {ReportKind::Registrar, {"abuse@registrar.example"}, "Example Registrar", {},
                                      "pills.example", {kShop}}});
    }

    // Sends them all and waits until the last has ended.
    void SendAll(std::vector<ReportDraft> drafts) {
        ASSERT_TRUE(m_sender->SendAll(std::move(drafts)));
        EXPECT_TRUE(WaitFor([this] { return !m_sender->IsSending(); }, std::chrono::seconds(60)));
    }

    std::vector<DeskSendState> States() const {
        std::vector<DeskSendState> states;
        for (const DeskOutcome& outcome : m_listener->ended)
            states.push_back(outcome.state);
        return states;
    }

    SessionPasswords m_passwords;
    std::unique_ptr<DeskListener> m_listener;
    std::unique_ptr<ReportSender> m_sender;
};

class SendToDesksFormats : public SendToDesksTest, public testing::WithParamInterface<ReportFormat> {};

std::string FormatName(const testing::TestParamInfo<ReportFormat>& info) {
    return info.param == ReportFormat::Arf ? "ARF" : "Plain";
}

TEST_P(SendToDesksFormats, ADeskThatRefusesLeavesTheOthersSentEachNumberedAndLoggedOnItsOwn) {
    const ReportFormat format = GetParam();
    // The peer refuses every recipient whose address begins with "refuse".
    const wxString told = "Refused: the report ABC124 to refuse@host.example (the hosting network, Example "
                          "Hosting). 550 5.1.1 <refuse@host.example>: Recipient address rejected";
    wxTEST_DIALOG(SendAll(Drafts(format, "refuse@host.example")), ExpectMessage(wxID_OK, told));

    EXPECT_EQ(States(), (std::vector<DeskSendState>{DeskSendState::Sent, DeskSendState::Refused,
                                                    DeskSendState::Sent}));
    ASSERT_EQ(m_listener->ended.size(), 3u);
    EXPECT_EQ(m_listener->ended[0].reportNumber, "ABC123");
    // The refused report took no number: the next report goes with it.
    EXPECT_EQ(m_listener->ended[1].reportNumber, "ABC124");
    EXPECT_EQ(m_listener->ended[1].words, "550 5.1.1 <refuse@host.example>: Recipient address rejected");
    EXPECT_EQ(m_listener->ended[2].reportNumber, "ABC124");
    EXPECT_EQ(StoredReportNumber(), "ABC125");

    const auto mails = m_peer.Mails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_EQ(mails[0].recipients, (std::vector<std::string>{"abuse@relay.example", "copy@example.org"}));
    EXPECT_EQ(mails[1].recipients, (std::vector<std::string>{"abuse@registrar.example", "copy@example.org"}));
    const std::pair<const char*, const char*> kSubjects[] = {
        {"Spam from 185.117.42.77", "ABC123"},
        {"Spam advertises a domain registered with you (pills[.]example)", "ABC124"}};
    for (size_t i = 0; i < mails.size(); ++i) {
        SCOPED_TRACE(kSubjects[i].first);
        if (format == ReportFormat::Arf) {
            const ParsedReport report = ParseReport(mails[i].data);
            ASSERT_EQ(ArfShapeProblem(report), "") << mails[i].data;
            EXPECT_EQ(report["subject"], kSubjects[i].first);
            EXPECT_EQ(report["reportNumber"], kSubjects[i].second);
            EXPECT_EQ(report["fb.Reported-Uri"], i == 0 ? "" : kShop);
        } else {
            const ParsedMail mail = ParseMail(mails[i].data);
            ASSERT_EQ(mail.error, "") << mails[i].data;
            EXPECT_EQ(mail.subject, kSubjects[i].first);
        }
    }
    EXPECT_NE(mails[1].data.find("Advertised link:  hxxp://shop[.]pills[.]example/offer"), std::string::npos);

    // Each session in the report log; the refusal where the exchange went.
    const wxString log = ReportLog();
    EXPECT_EQ(Occurrences(log, "SMTP Session started "), 3u) << log;
    EXPECT_EQ(Occurrences(log, "=========================== END ========================="), 2u) << log;
    EXPECT_TRUE(log.Contains("received: 550 5.1.1 <refuse@host.example>: Recipient address rejected")) << log;
    // An IP log line for each report the server took, with what it reported.
    const std::vector<wxString> ipLines = LinesOf(IpLog());
    ASSERT_EQ(ipLines.size(), 2u) << IpLog();
    EXPECT_TRUE(ipLines[0].EndsWith(",ABC123,abuse@relay.example,185.117.42.77")) << ipLines[0];
    EXPECT_TRUE(ipLines[1].EndsWith(",ABC124,abuse@registrar.example,pills.example")) << ipLines[1];

    const wxString pane = Probe().LogPane()->GetValue();
    EXPECT_EQ(Occurrences(pane, "**Success "), 2u) << pane;
    EXPECT_EQ(Occurrences(pane, "**Not sent "), 1u) << pane;
    EXPECT_TRUE(pane.Contains("Sent report ABC123 to abuse@relay.example (the source network, RELAY-NET)\n" + told +
                              "\nSent report ABC124 to abuse@registrar.example (the registrar, Example Registrar)\n"))
        << pane;
    EXPECT_EQ(Probe().StatusText(0), "Sent 2 of 3 reports");
    EXPECT_EQ(ShownProgressWindow(), nullptr);
    EXPECT_TRUE(Frame()->IsEnabled());
}

INSTANTIATE_TEST_SUITE_P(Formats, SendToDesksFormats, testing::Values(ReportFormat::Plain, ReportFormat::Arf),
                         FormatName);

TEST_F(SendToDesksTest, CancelBetweenReportsKeepsTheSentOneAndSendsNoOther) {
    MyProgressWindow* shownAtFirstEnd = nullptr;
    m_listener->onEnd = [&](const DeskOutcome& outcome) {
        if (outcome.state != DeskSendState::Sent || shownAtFirstEnd)
            return;
        // The one sending window stands until the last report has ended.
        shownAtFirstEnd = ShownProgressWindow();
        ASSERT_NE(shownAtFirstEnd, nullptr);
        PressCancel(shownAtFirstEnd);
    };
    // The user stopped it: no message box.
    SendAll(Drafts(ReportFormat::Plain, "abuse@host.example"));

    ASSERT_NE(shownAtFirstEnd, nullptr);
    EXPECT_EQ(States(), (std::vector<DeskSendState>{DeskSendState::Sent, DeskSendState::NotSent,
                                                    DeskSendState::NotSent}));
    EXPECT_EQ(m_peer.Mails().size(), 1u);
    EXPECT_EQ(StoredReportNumber(), "ABC124");
    EXPECT_EQ(LinesOf(IpLog()).size(), 1u) << IpLog();
    EXPECT_EQ(Occurrences(ReportLog(), "SMTP Session started "), 1u);
    const wxString pane = Probe().LogPane()->GetValue();
    EXPECT_TRUE(pane.Contains("Not sent: the report to abuse@host.example (the hosting network, Example Hosting)\n"))
        << pane;
    EXPECT_EQ(Probe().StatusText(0), "Sent 1 of 3 reports");
    EXPECT_EQ(ShownProgressWindow(), nullptr);
}

TEST_F(SendToDesksTest, CancelWhileAReportIsOnItsWayStopsItAndSendsNoneAfterIt) {
    FakeSmtpServer silent;
    silent.Set("greeting", FakeSmtpServer::Answer::Silence());
    StoreProfile("127.0.0.1", silent.Port());
    ASSERT_TRUE(m_sender->SendAll(Drafts(ReportFormat::Plain, "abuse@host.example")));
    MyProgressWindow* progress = ShownProgressWindow();
    ASSERT_NE(progress, nullptr);
    PressCancel(progress);
    // The user stopped it: no message box.
    ASSERT_TRUE(WaitFor([this] { return !m_sender->IsSending(); }, std::chrono::seconds(30)));

    EXPECT_EQ(States(), (std::vector<DeskSendState>{DeskSendState::NotSent, DeskSendState::NotSent,
                                                    DeskSendState::NotSent}));
    const wxString log = ReportLog();
    EXPECT_EQ(Occurrences(log, "SMTP Session started "), 1u) << log;
    EXPECT_TRUE(log.Contains("Sending was cancelled.")) << log;
    EXPECT_EQ(StoredReportNumber(), "ABC123");
    EXPECT_EQ(Probe().StatusText(0), "Sent 0 of 3 reports");
    EXPECT_EQ(ShownProgressWindow(), nullptr);
    EXPECT_TRUE(Frame()->IsEnabled());
}

// A server that takes no connection would take none for the next desk
// either: the reports after the first are not tried.
TEST_F(SendToDesksTest, AServerThatCannotBeReachedEndsTheSendAfterTheFirstReport) {
    StoreProfile("127.0.0.1", FreeLoopbackPort());
    wxTEST_DIALOG(SendAll(Drafts(ReportFormat::Plain, "abuse@host.example")),
                  ExpectMessage(wxID_OK, "Not sent: the report ABC123 to abuse@relay.example (the source network, "
                                         "RELAY-NET). "));
    EXPECT_EQ(States(), (std::vector<DeskSendState>{DeskSendState::Failed, DeskSendState::NotSent,
                                                    DeskSendState::NotSent}));
    EXPECT_EQ(Occurrences(ReportLog(), "SMTP Session started "), 1u);
    EXPECT_EQ(StoredReportNumber(), "ABC123");
    EXPECT_EQ(Probe().StatusText(0), "Sent 0 of 3 reports");
}

// A batch leaves out the messages reported before itself: the sender does
// not ask about each again.
TEST_F(SendToDesksTest, ACallerThatLeftOutPriorReportsIsNotAskedToReportAgain) {
    SendAll(Drafts(ReportFormat::Plain, "abuse@host.example"));
    ASSERT_EQ(m_peer.Mails().size(), 3u);
    wxTEST_DIALOG(EXPECT_FALSE(m_sender->SendAll(Drafts(ReportFormat::Plain, "abuse@host.example"))),
                  ExpectMessage(wxID_NO, "Report again?"));
    ASSERT_TRUE(m_sender->SendAll(Drafts(ReportFormat::Plain, "abuse@host.example"), PriorReports::LeftOut));
    EXPECT_TRUE(WaitFor([this] { return !m_sender->IsSending(); }, std::chrono::seconds(60)));
    EXPECT_EQ(m_peer.Mails().size(), 6u);
}

TEST_F(SendToDesksTest, ADraftTheChecksRefuseRefusesTheSendBeforeAnyIsSent) {
    std::vector<ReportDraft> drafts = Drafts(ReportFormat::Plain, "abuse@host.example");
    drafts[2].to.clear();
    wxTEST_DIALOG(EXPECT_FALSE(m_sender->SendAll(drafts)),
                  ExpectMessage(wxID_OK, "The report to the registrar (Example Registrar) is not ready:\nNo recipient was specified\n"
                                         "No report was sent."));
    EXPECT_FALSE(m_sender->IsSending());
    EXPECT_TRUE(m_listener->ended.empty());
    EXPECT_TRUE(m_peer.Mails().empty());
    EXPECT_EQ(StoredReportNumber(), "ABC123");
}

}  // namespace
