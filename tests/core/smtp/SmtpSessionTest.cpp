#include "core/smtp/SmtpSession.h"

#include "core/report/ReportComposer.h"
#include "support/FakeSmtpServer.h"
#include "support/SmtpPeer.h"

#include <gtest/gtest.h>

#include <regex>
#include <thread>

namespace {

using std::chrono::seconds;
using Answer = FakeSmtpServer::Answer;

const CancelFlag kNever;

class RecordingObserver : public SmtpSessionObserver {
public:
    explicit RecordingObserver(ReportFields fields = {}) : m_fields(std::move(fields)) {}

    void Log(const wxString& text) override { log.push_back(text); }
    void Progress(const wxString& text) override { progress.push_back(text); }
    std::vector<SmtpDataLine> MailText(const wxString& dateText) override {
        m_fields.dateText = dateText;
        this->dateText = dateText;
        return ComposeReport(m_fields);
    }

    wxString LogText() const {
        wxString all;
        for (const wxString& text : log)
            all += text;
        return all;
    }

    std::vector<wxString> log;
    std::vector<wxString> progress;
    wxString dateText;

private:
    ReportFields m_fields;
};

SmtpSessionRequest RequestFor(uint16_t port, std::vector<wxString> recipients) {
    SmtpSessionRequest request;
    request.server = "127.0.0.1";
    request.port = port;
    request.heloName = "reporter-host";
    request.fromAddress = "me@example.org";
    request.recipients = std::move(recipients);
    request.startTimeStamp = "13/04/15 10:05:09 ";
    request.timeouts.connect = seconds(5);
    request.timeouts.reply = seconds(1);
    request.timeouts.dataEnd = seconds(1);
    return request;
}

std::vector<std::string> CrLfLines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    lines.push_back(text.substr(start));
    return lines;
}

ReportFields FullReport() {
    ReportFields fields;
    fields.fromName = "Rita Reporter";
    fields.fromAddress = "me@example.org";
    fields.recipients = "abuse@example.net";
    fields.bcc = "copy@example.org";
    fields.subject = "SPAM from your network???";
    fields.organization = "Example Org";
    fields.reportNumber = "ABC123";
    fields.preamble = "Spam from your network";
    fields.divider = " - - - - - - Begin Attached Message - - - - - ";
    fields.body = "Received: from [192.0.2.7]\n.\n..two dots\nlast line";
    fields.version = {0, 7, 19};
    return fields;
}

TEST(SmtpSession, DeliversTheReportToARealServerLineForLine) {
    SmtpPeer peer;
    ASSERT_TRUE(peer.Running()) << peer.Error();
    RecordingObserver observer(FullReport());

    const SmtpOutcome outcome = RunSmtpSession(RequestFor(peer.Port(), {"abuse@example.net"}), observer, kNever);

    ASSERT_TRUE(outcome.Delivered()) << DescribeSmtpFailure(outcome, "127.0.0.1", peer.Port());
    const auto mails = peer.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].mailFrom, "me@example.org");
    EXPECT_EQ(mails[0].recipients, std::vector<std::string>{"abuse@example.net"});
    const std::vector<std::string> expected = {
        "From: Rita Reporter <me@example.org>",
        "To: <abuse@example.net>",
        "Bcc: <copy@example.org>",
        "Subject: SPAM from your network???",
        "X-Mailer: Vantrel - SPAM Reporter - Ver. 0.7  - Build: 19",
        "Mime-Version: 1.0",
        "Content-Type: text/plain;          charset=us-ascii",
        "Date: " + std::string(observer.dateText.utf8_str()),
        "Organization: Example Org",
        "X-Report-No: ABC123",
        "",
        "",
        "",
        "Spam from your network",
        "",
        " - - - - - - Begin Attached Message - - - - - ",
        "Received: from [192.0.2.7]",
        ".",            // sent as "..": the server took it for text, not the end
        "..two dots",
        "last line",
        "",             // the empty line of the end-of-data sequence
        "",
    };
    EXPECT_EQ(CrLfLines(mails[0].data), expected);
    EXPECT_TRUE(std::regex_match(std::string(observer.dateText.utf8_str()),
                                 std::regex(R"(\d\d/\d\d/\d\d \d\d:\d\d:\d\d )")));
}

TEST(SmtpSession, LogsEveryLineButTheFromHeaderAndEndsWithDone) {
    SmtpPeer peer;
    ASSERT_TRUE(peer.Running()) << peer.Error();
    RecordingObserver observer(FullReport());

    ASSERT_TRUE(RunSmtpSession(RequestFor(peer.Port(), {"abuse@example.net"}), observer, kNever).Delivered());

    const std::vector<wxString>& log = observer.log;
    ASSERT_GE(log.size(), 12u);
    EXPECT_EQ(log[0], "Connecting to 127.0.0.1 - 13/04/15 10:05:09 \n");
    EXPECT_EQ(log[1], "Connected to 127.0.0.1 - " + observer.dateText + "\n");
    EXPECT_TRUE(log[2].StartsWith("received: 220 ")) << log[2];
    EXPECT_EQ(log[3], "HELO reporter-host\r\n");
    EXPECT_EQ(log[5], "MAIL FROM: me@example.org\r\n");
    EXPECT_EQ(log[7], "RCPT TO: <abuse@example.net>\r\n");
    EXPECT_EQ(log[9], "DATA\r\n");
    EXPECT_TRUE(log[10].StartsWith("received: 354")) << log[10];
    EXPECT_EQ(log[11], "To: <abuse@example.net>\r\n");
    EXPECT_EQ(observer.LogText().Find("From: Rita"), wxNOT_FOUND);
    EXPECT_NE(observer.LogText().Find("\r\n..\r\n"), wxNOT_FOUND);
    EXPECT_EQ(log[log.size() - 4], "\r\n.\r\n");
    EXPECT_TRUE(log[log.size() - 3].StartsWith("received: 250 ")) << log[log.size() - 3];
    EXPECT_EQ(log[log.size() - 2], "QUIT\r\n");
    EXPECT_TRUE(log.back().StartsWith("received: 221")) << log.back();

    const std::vector<wxString> expectedProgress = {
        "Connecting to 127.0.0.1 - 13/04/15 10:05:09 \n",
        "Connected to 127.0.0.1 - " + observer.dateText + "\n",
        "Sending headers ...", "Sending subject ...", "Sending preamble ...",
        "Sending termination ...", "Done"};
    EXPECT_EQ(observer.progress, expectedProgress);
}

TEST(SmtpSession, SendsOneRcptPerRecipient) {
    SmtpPeer peer;
    ASSERT_TRUE(peer.Running()) << peer.Error();
    RecordingObserver observer(FullReport());

    ASSERT_TRUE(RunSmtpSession(RequestFor(peer.Port(), {"one@example.net", "two@example.net"}), observer, kNever)
                    .Delivered());
    const auto mails = peer.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].recipients, (std::vector<std::string>{"one@example.net", "two@example.net"}));
}

struct FailureCase {
    const char* name;
    const char* when;
    Answer answer;
    SmtpFailure failure;
    SmtpStep step;
    bool quitSent;
    const char* reply;  // the reply the user is told, for refusals
};

const FailureCase kFailures[] = {
    {"greeting refused", "greeting", Answer::Reply("554 no service\r\n"), SmtpFailure::Refused,
     SmtpStep::Greeting, true, "554 no service\r\n"},
    {"HELO not understood", "HELO", Answer::Reply("hello, friend\r\n"), SmtpFailure::Refused,
     SmtpStep::Helo, true, "hello, friend\r\n"},
    {"sender refused", "MAIL", Answer::Reply("553 not you\r\n"), SmtpFailure::Refused,
     SmtpStep::MailFrom, true, "553 not you\r\n"},
    {"recipient refused", "RCPT",
     Answer::Split({"550-5.1.1 no such user\r\n", "550 5.1.1 try another\r\n"}), SmtpFailure::Refused,
     SmtpStep::RcptTo, true, "550-5.1.1 no such user\r\n550 5.1.1 try another\r\n"},
    {"DATA refused", "DATA", Answer::Reply("451 try later\r\n"), SmtpFailure::Refused, SmtpStep::Data,
     true, "451 try later\r\n"},
    {"mail refused at its end", ".", Answer::Reply("552 too much spam\r\n"), SmtpFailure::Refused,
     SmtpStep::EndOfData, true, "552 too much spam\r\n"},
    {"silent at MAIL", "MAIL", Answer::Silence(), SmtpFailure::TimedOut, SmtpStep::MailFrom, true, ""},
    {"silent after the mail", ".", Answer::Silence(), SmtpFailure::TimedOut, SmtpStep::EndOfData, true, ""},
    {"closed at HELO", "HELO", Answer::Close(), SmtpFailure::Closed, SmtpStep::Helo, false, ""},
    {"endless reply", "HELO", Answer::Reply([] {
         std::string flood;
         while (flood.size() < 70 * 1024)
             flood += "250-and more\r\n";
         return flood;
     }()),
     SmtpFailure::ReplyTooLong, SmtpStep::Helo, true, ""},
};

TEST(SmtpSession, StopsAtTheFirstFailedStepAndSaysWhy) {
    for (const FailureCase& c : kFailures) {
        SCOPED_TRACE(c.name);
        FakeSmtpServer server;
        server.Set(c.when, c.answer);
        RecordingObserver observer(FullReport());

        const SmtpOutcome outcome = RunSmtpSession(RequestFor(server.Port(), {"abuse@example.net"}), observer, kNever);
        const std::string sent = server.ReceivedAfterClose();

        EXPECT_EQ(outcome.failure, c.failure);
        EXPECT_EQ(outcome.step, c.step);
        EXPECT_EQ(outcome.reply, wxString(c.reply));
        EXPECT_EQ(sent.find("QUIT\r\n") != std::string::npos, c.quitSent) << sent;
        const bool beforeData = c.step < SmtpStep::Data;
        EXPECT_EQ(sent.find("DATA\r\n") == std::string::npos, beforeData) << sent;
        EXPECT_NE(DescribeSmtpFailure(outcome, "127.0.0.1", server.Port()).Find(c.reply), wxNOT_FOUND);
    }
}

TEST(SmtpSession, ACancelEndsASilentWaitAtOnceAndSaysGoodbye) {
    FakeSmtpServer server;
    server.Set("MAIL", Answer::Silence());
    RecordingObserver observer;
    CancelFlag cancel;
    std::thread user([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancel.Cancel();
    });
    const auto started = std::chrono::steady_clock::now();
    SmtpSessionRequest request = RequestFor(server.Port(), {"abuse@example.net"});
    request.timeouts.reply = seconds(30);
    const SmtpOutcome outcome = RunSmtpSession(request, observer, cancel);
    user.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, seconds(3));
    EXPECT_EQ(outcome.failure, SmtpFailure::Cancelled);
    EXPECT_EQ(outcome.step, SmtpStep::MailFrom);
    EXPECT_EQ(DescribeSmtpFailure(outcome, "127.0.0.1", server.Port()),
              "The report was not sent.\n\nSending was cancelled.");
    const std::string sent = server.ReceivedAfterClose();
    EXPECT_NE(sent.find("QUIT\r\n"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("DATA"), std::string::npos) << sent;
}

TEST(SmtpSession, NamesTheRefusedRecipient) {
    FakeSmtpServer server;
    server.Set("RCPT", Answer::Reply("550 unknown\r\n"));
    RecordingObserver observer;
    const SmtpOutcome outcome = RunSmtpSession(RequestFor(server.Port(), {"nobody@example.net"}), observer, kNever);
    EXPECT_EQ(outcome.recipient, "nobody@example.net");
    const wxString told = DescribeSmtpFailure(outcome, "127.0.0.1", server.Port());
    EXPECT_EQ(told, "The report was not sent.\n\nStep: RCPT TO: <nobody@example.net>\n"
                    "The server answered:\n550 unknown\r\n");
    EXPECT_NE(observer.LogText().Find("received: 550 unknown\r\n"), wxNOT_FOUND);
}

TEST(SmtpSession, TellsTheSocketErrorWhenNoConnectionIsMade) {
    RecordingObserver observer;
    const uint16_t port = FreeLoopbackPort();
    const SmtpOutcome outcome = RunSmtpSession(RequestFor(port, {"abuse@example.net"}), observer, kNever);
    EXPECT_EQ(outcome.failure, SmtpFailure::Socket);
    EXPECT_EQ(DescribeSmtpFailure(outcome, "127.0.0.1", port),
              wxString::Format("The report was not sent.\n\nCould not connect to 127.0.0.1, port %u:\n"
                               "The attempt to connect was forcefully rejected.\n",
                               unsigned(port)));
    EXPECT_EQ(observer.log, std::vector<wxString>{"Connecting to 127.0.0.1 - 13/04/15 10:05:09 \n"});
}

}  // namespace
