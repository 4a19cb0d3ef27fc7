// "Send" as the user meets it: a report delivered to a real SMTP server
// and recorded, and every way it can fail leaving the composer as it was.
#include "SendFixture.h"

#include "app/MyApp.h"
#include "core/app/Version.h"
#include "core/prefs/Preferences.h"
#include "gui/Ids.h"
#include "gui/PaneEditScope.h"
#include "support/FakeSmtpServer.h"
#include "support/FileSizeLimit.h"
#include "support/LoopbackSocket.h"

#include <wx/timer.h>

#include <cerrno>
#include <functional>
#include <regex>

#include <unistd.h>

namespace {

std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

// The time stamp that follows `prefix` in the report log.
wxString StampAfter(const wxString& log, const wxString& prefix) {
    const int at = log.Find(prefix);
    return at == wxNOT_FOUND ? wxString() : log.Mid(at + prefix.length(), 18);
}

}  // namespace

using SendReportTest = SendFixture;

TEST_F(SendReportTest, DeliversTheReportAndRecordsIt) {
    StoreProfile("127.0.0.1", m_peer.Port());
    FillComposer();

    ClickSend();

    const auto mails = m_peer.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].mailFrom, "me@example.org");
    // The BCC address gets its copy through the envelope only.
    EXPECT_EQ(mails[0].recipients, (std::vector<std::string>{"abuse@example.net", "copy@example.org"}));
    const wxString log = ReportLog();
    const wxString startStamp = StampAfter(log, "SMTP Session started ");
    const std::vector<std::string> expectedStart = {
        "From: Rita Reporter <me@example.org>",
        "To: abuse@example.net",
        "Subject: Second subject",
        wxString::Format("X-Mailer: Vantrel - SPAM Reporter - Ver. %d.%d  - Build: %d", g_versionMajor,
                         g_versionMinor, g_versionBuild)
            .utf8_string(),
        "Mime-Version: 1.0",
        "Content-Type: text/plain; charset=UTF-8",
        "Content-Transfer-Encoding: 7bit",
    };
    const std::vector<std::string> lines = CrLfLines(mails[0].data);
    ASSERT_GT(lines.size(), expectedStart.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + expectedStart.size()), expectedStart);
    // The summary of the source opens the body, before the preamble.
    const std::vector<std::string> expectedEnd = {
        "Organization: Example Org",
        "X-Report-No: ABC123",
        "",
        "Source address:   192.0.2.7",
        "Received by:      an unnamed host",
        "Report number:    ABC123",
        "How it was found: Received line 1 is the first, from the top, in which a mail host of the recipient took "
        "the message from an address outside the recipient's own hosts, private networks and logins; the lines "
        "below it may be forged and were not used.",
        "",
        "",
        "Spam from your network",
        "",
        " - - - - - - Begin Attached Message - - - - - ",
        "Received: from [192.0.2.7]",
        ".",
        "..two dots",
        "last line",
        "",
    };
    EXPECT_EQ(std::vector<std::string>(lines.end() - expectedEnd.size(), lines.end()), expectedEnd);
    const ParsedMail parsed = ParseMail(mails[0].data);
    EXPECT_EQ(parsed.error, "");
    EXPECT_TRUE(parsed.dateParses) << parsed.date;
    EXPECT_TRUE(wxString(parsed.messageId).EndsWith("@example.org>")) << parsed.messageId;

    // The report log holds the whole exchange, the mail as it went.
    EXPECT_TRUE(log.Contains("SMTP: 127.0.0.1\r\nSMTP Session started " + startStamp +
                             ". +++++++++++++++++++++++++++++++\nConnecting to 127.0.0.1 - " + startStamp + "\n"))
        << log;
    EXPECT_TRUE(log.Contains("\r\nEHLO ")) << log;
    EXPECT_TRUE(log.Contains("MAIL FROM:<me@example.org>\r\nreceived: 250 OK\r\n")) << log;
    EXPECT_TRUE(log.Contains("RCPT TO:<copy@example.org>\r\nreceived: 250 OK\r\n")) << log;
    EXPECT_TRUE(log.Contains("\r\n..\r\n")) << log;
    EXPECT_TRUE(log.Contains("\r\n.\r\nreceived: 250 OK queued as 1\r\nQUIT\r\nreceived: 221 Bye\r\n")) << log;
    EXPECT_TRUE(log.EndsWith("=========================== END =========================")) << log;
    EXPECT_TRUE(log.Contains("received: 354 End data with <CR><LF>.<CR><LF>\r\nFrom: Rita Reporter <me@example.org>\r\n"
                             "To: abuse@example.net\r\n"))
        << log;

    EXPECT_EQ(IpLog(), startStamp + ",ABC123,abuse@example.net,192.0.2.7\r\n");
    EXPECT_EQ(StoredReportNumber(), "ABC124");

    const FrameControls probe = Controls();
    EXPECT_EQ(probe.StatusText(0), "Sent report: ABC123");
    EXPECT_EQ(probe.StatusText(1), "");
    EXPECT_EQ(probe.ToField()->GetValue(), "");
    EXPECT_EQ(probe.AbuseField()->GetValue(), "");
    EXPECT_EQ(probe.Subjects()->GetSelection(), 0);
    EXPECT_EQ(probe.Preambles()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(FrameProbe(Frame()).Step(), NextStep::PasteMessage);
    const wxString pane = probe.LogPane()->GetValue();
    EXPECT_TRUE(pane.Contains(" Sending: ABC123 \n")) << pane;
    EXPECT_TRUE(pane.Contains("**Success ")) << pane;
}

TEST_F(SendReportTest, AnIpLogWriteRefusedAfterTheServerAcceptedIsToldAndTheNumberStillAdvances) {
    StoreProfile("127.0.0.1", m_peer.Port());
    g_iniPrefs.Bool(IE_IPLOGFILE_WANTED) = true;
    // An IP log that opens but takes no more byte: it has reached the size
    // past which this process may not write, as a full disk would refuse.
    constexpr size_t kLimit = 1u << 20;
    ASSERT_TRUE(WriteFileText(ConfigDir() + "/VantrelIpLog.log", wxString('x', kLimit)));
    const wxString told = "Can't write to IP log file: " + ConfigDir() + "/VantrelIpLog.log\n" +
                          wxSysErrorMsgStr(EFBIG);

    for (const char* number : {"ABC123", "ABC124"}) {
        SCOPED_TRACE(number);
        FillComposer();
        const FileSizeLimit limit(kLimit);
        ASSERT_TRUE(limit.InForce());
        wxTEST_DIALOG(ClickSend(), ExpectMessage(wxID_OK, told));
        const auto mails = m_peer.Mails();
        ASSERT_FALSE(mails.empty());
        EXPECT_NE(mails.back().data.find(std::string("X-Report-No: ") + number + "\r\n"), std::string::npos);
        EXPECT_EQ(Controls().StatusText(0), wxString("Sent report: ") + number);
        EXPECT_EQ(Controls().ToField()->GetValue(), "");
    }
    EXPECT_EQ(m_peer.Mails().size(), 2u);
    EXPECT_EQ(StoredReportNumber(), "ABC125");
    EXPECT_TRUE(ReportLog().EndsWith("=========================== END ========================="));
}

TEST_F(SendReportTest, TextNoServerTookBeforeArrivesWholeAndReadable) {
    StoreProfile("127.0.0.1", m_peer.Port());
    wxGetApp().GetConfig()->Write("/Sender/Home/FromName", wxString::FromUTF8("Rita Grüßner"));
    wxGetApp().GetConfig()->Write("/Sender/Home/FromAddress", "<me@example.org>");  // brackets typed by the user
    const wxString longLine = "<div>" + wxString('z', 1495);
    const wxString spam = wxString::FromUTF8("Subject: Günstig!\nSehr geehrte Kundin, 50 % Rabatt\n") + longLine;
    FillComposer("abuse@example.net", spam);

    ClickSend();

    const auto mails = m_peer.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].mailFrom, "me@example.org");
    const ParsedMail mail = ParseMail(mails[0].data);
    ASSERT_EQ(mail.error, "") << mails[0].data;
    EXPECT_EQ(mail.fromName, "Rita Grüßner");
    EXPECT_EQ(mail.fromAddress, "me@example.org");
    EXPECT_EQ(mail.charset, "utf-8");
    EXPECT_FALSE(mail.hasBcc);
    EXPECT_TRUE(wxString::FromUTF8(mail.body).EndsWith(spam + "\n")) << mail.body;
}

TEST_F(SendReportTest, SeveralRecipientsArriveAsSeveralWhenAllowed) {
    StoreProfile("127.0.0.1", m_peer.Port());
    g_iniPrefs.Bool(IE_MULTIPLE_RECIPIENTS) = true;
    FillComposer(" one@example.net ;; <two@example.net>; ");

    ClickSend();

    const auto mails = m_peer.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].recipients,
              (std::vector<std::string>{"one@example.net", "two@example.net", "copy@example.org"}));
    EXPECT_EQ(ParseMail(mails[0].data).to, "one@example.net, two@example.net");
    EXPECT_TRUE(IpLog().EndsWith(",ABC123,one@example.net,192.0.2.7,two@example.net,192.0.2.7\r\n")) << IpLog();
    EXPECT_EQ(StoredReportNumber(), "ABC124");
}

TEST_F(SendReportTest, AReportWithNothingUnderTheDividerIsSentOnlyWhenTheUserSaysSo) {
    StoreProfile("127.0.0.1", m_peer.Port());
    FillComposer("abuse@example.net", " \n\n");

    wxTEST_DIALOG(ClickSend(), ExpectMessage(wxID_NO, "There is nothing under the divider"));
    EXPECT_TRUE(m_peer.Mails().empty());
    EXPECT_EQ(StoredReportNumber(), "ABC123");

    wxTEST_DIALOG(ClickSend(), ExpectMessage(wxID_YES, "Send it all the same?"));
    EXPECT_EQ(m_peer.Mails().size(), 1u);
}

TEST_F(SendReportTest, ASecondSendQueuedDuringTheFirstIsIgnored) {
    StoreProfile("127.0.0.1", m_peer.Port());
    FillComposer();
    wxCommandEvent second(wxEVT_BUTTON, ID_SEND);
    second.SetEventObject(Controls().SendButton());
    Controls().SendButton()->GetEventHandler()->AddPendingEvent(second);

    ClickSend();  // the queued click is handled while this one waits
    YieldToEvents();

    EXPECT_EQ(m_peer.Mails().size(), 1u);
    EXPECT_EQ(StoredReportNumber(), "ABC124");
}

// The address the IP log records belongs to the message it was found for:
// a report of another message records that message's own source, and a
// report of the same one sent again, or after the pane was cleared, records
// none until a lookup finds one.
TEST_F(SendReportTest, TheSourceAddressGoesWithItsMessage) {
    StoreProfile("127.0.0.1", m_peer.Port());
    const wxString next = Home().File("next.eml");
    ASSERT_TRUE(WriteFileText(next, "Received: from [203.0.113.9]\n"));
    const struct {
        const char* name;
        std::function<void()> leave;  // how the message of the lookup goes
        const char* source;           // the address recorded from then on
        bool blank;                   // no message is left to report
    } cases[] = {
        {"the report was sent", [this] { ClickSend(); }, "", false},
        {"another message was pasted", [this] { Frame()->ShowMessage("Received: from [203.0.113.9]\n"); },
         "203.0.113.9", false},
        {"the message was cleared",
         [this] {
             wxCommandEvent click(wxEVT_BUTTON, Controls().ClearMessageButton()->GetId());
             click.SetEventObject(Controls().ClearMessageButton());
             Controls().ClearMessageButton()->ProcessWindowEvent(click);
         },
         "", true},
        {"a message file was opened", [this, next] { Frame()->OpenMessageFile(next); }, "203.0.113.9", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FillComposer();  // with the address a lookup found
        c.leave();
        EXPECT_EQ(Probe().SourceAddress(), c.source);
        // Sent as the user would go on, without a lookup.
        Controls().ToField()->ChangeValue("abuse@example.net");
        if (c.blank) {
            wxTEST_DIALOG(ClickSend(), wxExpectModal<wxMessageDialog>(wxYES).Describe("nothing under the divider"));
        } else {
            ClickSend();
        }
        const wxArrayString lines = wxSplit(IpLog(), '\n', '\0');
        ASSERT_GE(lines.size(), 2u) << IpLog();
        EXPECT_TRUE(lines[lines.size() - 2].EndsWith(wxString(",abuse@example.net,") + c.source + "\r")) << IpLog();
        ASSERT_TRUE(wxRemoveFile(ConfigDir() + "/VantrelIpLog.log"));
    }
}

TEST_F(SendReportTest, MungesBeforeSendingOnlyWhenTheFileSaysSo) {
    StoreProfile("127.0.0.1", m_peer.Port());
    const wxString spam = "To: victim@example.com\nSubject: buy\n\nDear victim,\n";
    g_iniPrefs.Bool(IE_AUTO_MUNGE_ON_SEND) = true;  // switched on, not yet saved

    FillComposer("abuse@example.net", spam);
    ClickSend();
    FillComposer("abuse@example.net", spam);
    wxGetApp().saveConfig(false);
    // The same message to the same desk: sent again only when the user says so.
    wxTEST_DIALOG(ClickSend(), ExpectMessage(wxID_YES, "Report again?"));

    const auto mails = m_peer.Mails();
    ASSERT_EQ(mails.size(), 2u);
    EXPECT_NE(mails[0].data.find("\r\nTo: victim@example.com\r\n"), std::string::npos) << mails[0].data;
    EXPECT_EQ(mails[1].data.find("victim"), std::string::npos) << mails[1].data;
    EXPECT_NE(mails[1].data.find("\r\nTo: **Deleted**\r\n"), std::string::npos) << mails[1].data;
    // The report is munged, not the message the user gave.
    EXPECT_EQ(Controls().Message()->GetText(), spam);
}

TEST_F(SendReportTest, AFailedMungedSendChangesNothingTheUserSees) {
    FakeSmtpServer refusing;
    refusing.Set("RCPT", FakeSmtpServer::Answer::Reply("550 5.1.1 no such desk\r\n"));
    StoreProfile("127.0.0.1", refusing.Port());
    wxGetApp().GetConfig()->Write(g_iniPrefs.PathOf(IE_AUTO_MUNGE_ON_SEND), "1");
    const wxString spam = "To: victim@example.com\nSubject: buy\n\nDear victim,\n";
    FillComposer("abuse@example.net", spam);
    const Kept before = Snapshot();
    const wxString paneBefore = Controls().Message()->GetText();
    wxTEST_DIALOG(ClickSend(), ExpectMessage(wxID_OK, "550 5.1.1 no such desk"));
    ExpectNothingRecorded(before);
    EXPECT_EQ(Controls().Message()->GetText(), paneBefore);
}

TEST_F(SendReportTest, TheWindowStaysAliveAndShowsTheStepWhileTheServerIsAwaited) {
    FakeSmtpServer slow;
    slow.Set("greeting", FakeSmtpServer::Answer::Silence());
    wxGetApp().GetConfig()->Write("/SmtpTimeout/Reply", 2L);
    StoreProfile("127.0.0.1", slow.Port());
    FillComposer();
    wxString statusWhileWaiting;
    bool inputBlocked = false;
    wxTimer during;
    during.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        statusWhileWaiting = Controls().StatusText(1);
        inputBlocked = !Frame()->IsEnabled();
    });
    during.StartOnce(500);

    wxTEST_DIALOG(ClickSend(), ExpectMessage(wxID_OK, "The server did not answer within 2 seconds."));

    EXPECT_TRUE(statusWhileWaiting.StartsWith("Connected to 127.0.0.1 - ")) << statusWhileWaiting;
    EXPECT_TRUE(inputBlocked);
    EXPECT_TRUE(Frame()->IsEnabled());
}

struct FailureCase {
    const char* name;
    std::function<void()> arrange;  // after the profile is stored and the composer filled
    const char* told;                            // what the message box says
};

class SendFailureTest : public SendFixture {
protected:
    // refusedBeforeConnecting: the log pane stays as it was, since a
    // refusal comes before the session's start line.
    void Run(const FailureCase& c, bool refusedBeforeConnecting = false) {
        SCOPED_TRACE(c.name);
        StoreProfile("127.0.0.1", m_peer.Port());
        FillComposer();
        c.arrange();
        const Kept before = Snapshot();
        const wxString paneBefore = Controls().LogPane()->GetValue();
        wxTEST_DIALOG(ClickSend(), ExpectMessage(wxID_OK, c.told));
        ExpectNothingRecorded(before);
        if (refusedBeforeConnecting) {
            EXPECT_EQ(Controls().LogPane()->GetValue(), paneBefore);
        }
    }
};

TEST_F(SendFailureTest, ServerSideFailuresTellTheUserAndChangeNothing) {
    FakeSmtpServer silent;
    silent.Set("greeting", FakeSmtpServer::Answer::Silence());
    const FailureCase cases[] = {
        {"unresolvable host", [this] { StoreProfile("no-such-host.invalid", 25); },
         "Authoritative Answer Host not found.\n"},
        {"refused connection", [this] { StoreProfile("127.0.0.1", FreeLoopbackPort()); },
         "The attempt to connect was forcefully rejected.\n"},
        {"recipient refused", [this] { Controls().ToField()->ChangeValue("refuse@example.net"); },
         "The server answered:\n550 5.1.1 <refuse@example.net>: Recipient address rejected"},
        {"server never answers",
         [this, &silent] {
             wxGetApp().GetConfig()->Write("/SmtpTimeout/Reply", 1L);
             StoreProfile("127.0.0.1", silent.Port());
         },
         "Step: the server's greeting\nThe server did not answer within 1 seconds."},
    };
    for (const FailureCase& c : cases) {
        Run(c);
        // The reason also goes where the exchange went; the progress is gone.
        EXPECT_TRUE(Controls().LogPane()->GetValue().Contains(c.told)) << c.name;
        EXPECT_TRUE(ReportLog().Contains(c.told)) << c.name;
        EXPECT_EQ(Controls().StatusText(1), "") << c.name;
    }
    EXPECT_TRUE(ReportLog().Contains("Authoritative Answer Host not found.\n"));
    EXPECT_TRUE(Controls().LogPane()->GetValue().Contains("The attempt to connect was forcefully rejected.\n"));
    EXPECT_EQ(silent.ReceivedAfterClose(), "");  // nothing is said before the greeting
}

TEST_F(SendFailureTest, WhatTheUserMustFixIsRefusedBeforeConnecting) {
    const FailureCase cases[] = {
        {"no sender listed", [this] { Controls().SenderBox()->Clear(); },
         "No Sender was specified"},
        {"blank report number", [this] { StoreProfile("127.0.0.1", 25, ""); },
         "You requested inclusion of the report number but it is blank\n"},
        {"no recipient", [this] { Controls().ToField()->ChangeValue(""); },
         "No recipient was specified"},
        {"no subject", [this] { Controls().Subjects()->SetSelection(wxNOT_FOUND); },
         "Subject line cannot be empty"},
        {"line break in the subject",
         [this] {
             wxChoice* subjects = Controls().Subjects();
             subjects->SetString(1, "Spam\r\nBcc: someone@example.com");
         },
         "The subject holds a line break."},
        {"line break in the recipient",
         [this] { Controls().ToField()->ChangeValue("a@example.net\rRCPT TO:<b@example.com>"); },
         "The recipient holds a line break."},
        {"port not a number", [this] { wxGetApp().GetConfig()->Write("/Sender/Home/Port", "smtp"); },
         "The sender's port \"smtp\" is not a number from 1 to 65535."},
        {"a bare abuse@", [this] { Controls().ToField()->ChangeValue("abuse@"); },
         "The recipient \"abuse@\" is not an e-mail address"},
        {"no @ at all", [this] { Controls().ToField()->ChangeValue("abuse at example.net"); },
         "The recipient \"abuse at example.net\" is not an e-mail address"},
        {"an address that turns around",
         [this] { Controls().ToField()->ChangeValue(wxString::FromUTF8("abuse@ten.\u202Egro.elpmaxe")); },
         "The recipient \"abuse@ten.<U+202E>gro.elpmaxe\" cannot be used: it holds an invisible control or "
         "format character (U+202E)."},
        {"several recipients while one is allowed",
         [this] {
             g_iniPrefs.Bool(IE_MULTIPLE_RECIPIENTS) = false;
             Controls().ToField()->ChangeValue("one@example.net;two@example.net");
         },
         "allow multiple recipients"},
        {"only separators", [this] {
             g_iniPrefs.Bool(IE_MULTIPLE_RECIPIENTS) = true;
             Controls().ToField()->ChangeValue(" ; ;");
         },
         "No recipient was specified"},
        // Sent once as a report from the null sender "<>".
        {"a hand-edited profile without From address",
         [this] {
             Controls().ToField()->ChangeValue("abuse@example.net");
             wxGetApp().GetConfig()->DeleteEntry("/Sender/Home/FromAddress");
         },
         "Missing 'From' address!"},
    };
    for (const FailureCase& c : cases) {
        Run(c, true);
        // "No recipient" points at "Put"; the other refusals leave the step.
        EXPECT_EQ(FrameProbe(Frame()).Step() == NextStep::PutAbuse, wxString(c.told) == "No recipient was specified")
            << c.name;
        Controls().Subjects()->SetString(1, "Second subject");
    }
}
