#include "core/smtp/SmtpSession.h"

#include "core/report/MailEncoding.h"
#include "core/report/ReportComposer.h"
#include "support/FakeSmtpServer.h"
#include "support/LoopbackSocket.h"
#include "support/NamedPipe.h"
#include "support/SmtpPeer.h"
#include "support/TempDir.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <wx/base64.h>
#include <wx/filename.h>

#include <algorithm>
#include <thread>

namespace {

using std::chrono::seconds;
using Answer = FakeSmtpServer::Answer;
using Security = SmtpPeerOptions::Security;

const CancelFlag kNever;

class RecordingObserver : public SmtpSessionObserver {
public:
    explicit RecordingObserver(ReportFields fields = {}) : m_fields(std::move(fields)) {}

    void Log(const wxString& text) override { log.push_back(text); }
    void Progress(const wxString& text) override { progress.push_back(text); }
    std::vector<SmtpDataLine> MailText(const wxDateTime& connectedAt) override {
        m_fields.date = connectedAt;
        m_fields.messageId = NewMessageId(m_fields.fromAddress, connectedAt);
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

private:
    ReportFields m_fields;
};

SmtpSessionRequest RequestFor(uint16_t port, std::vector<wxString> recipients) {
    SmtpSessionRequest request;
    request.server = "127.0.0.1";
    request.port = port;
    request.heloName = "reporter.example.org";
    request.fromAddress = "me@example.org";
    request.recipients = std::move(recipients);
    request.startTimeStamp = "13/04/15 10:05:09 ";
    request.timeouts.connect = seconds(5);
    request.timeouts.reply = seconds(2);
    request.timeouts.dataEnd = seconds(2);
    return request;
}

// A submission to a peer that wants rita's login, trusting its authority
// unless told otherwise.
SmtpSessionRequest LoginRequest(const SmtpPeer& peer, SmtpSecurity security, const char* password,
                                bool trusted = true) {
    SmtpSessionRequest request = RequestFor(peer.Port(), {"abuse@example.net"});
    request.security = security;
    request.user = "rita";
    request.password = password;
    if (trusted)
        request.caFile = peer.CaFile();
    return request;
}

const wxString kLongLine = wxString('x', 700) + " " + wxString('y', 799);  // 1,500 characters

ReportFields FullReport() {
    ReportFields fields;
    fields.fromName = wxString::FromUTF8("Rita Grüßner");
    fields.fromAddress = "me@example.org";
    fields.to = {"abuse@example.net"};
    fields.bcc = "copy@example.org";
    fields.subject = "SPAM from your network???";
    fields.organization = "Example Org";
    fields.reportNumber = "ABC123";
    fields.preamble = "Spam from your network";
    fields.divider = " - - - - - - Begin Attached Message - - - - - ";
    fields.body = wxString::FromUTF8("Received: from [192.0.2.7]\n.\n..two dots\nGrüße aus Köln\n") + kLongLine;
    fields.version = {0, 7, 19};
    return fields;
}

TEST(SmtpSession, DeliversAWellFormedReportToARealServer) {
    SmtpPeer peer;
    ASSERT_TRUE(peer.Running()) << peer.Error();
    ReportFields report = FullReport();
    report.to = {"one@example.net", "two@example.net"};
    RecordingObserver observer(report);

    const SmtpOutcome outcome =
        RunSmtpSession(RequestFor(peer.Port(), report.EnvelopeRecipients()), observer, kNever);

    ASSERT_TRUE(outcome.Delivered()) << DescribeSmtpFailure(outcome, "127.0.0.1", peer.Port());
    const auto mails = peer.Mails();
    ASSERT_EQ(mails.size(), 1u);
    EXPECT_EQ(mails[0].mailFrom, "me@example.org");
    EXPECT_EQ(mails[0].recipients,
              (std::vector<std::string>{"one@example.net", "two@example.net", "copy@example.org"}));
    const ParsedMail mail = ParseMail(mails[0].data);
    ASSERT_EQ(mail.error, "") << mails[0].data;
    EXPECT_EQ(mail.fromName, "Rita Grüßner");
    EXPECT_EQ(mail.fromAddress, "me@example.org");
    EXPECT_EQ(mail.to, "one@example.net, two@example.net");
    EXPECT_FALSE(mail.hasBcc);
    EXPECT_TRUE(mail.dateParses) << mail.date;
    EXPECT_TRUE(wxString::FromUTF8(mail.messageId).EndsWith("@example.org>")) << mail.messageId;
    EXPECT_EQ(mail.charset, "utf-8");
    const std::string expectedBody = "\n\nSpam from your network\n\n - - - - - - Begin Attached Message - - - - - \n"
                                     "Received: from [192.0.2.7]\n.\n..two dots\nGrüße aus Köln\n" +
                                     std::string(kLongLine.utf8_str()) + "\n";
    EXPECT_EQ(mail.body, expectedBody);
}

TEST(SmtpSession, LogsEveryLineAndEndsWithDone) {
    SmtpPeer peer;
    ASSERT_TRUE(peer.Running()) << peer.Error();
    ReportFields report = FullReport();
    report.body = "Received: from [192.0.2.7]\n.\nlast line";
    RecordingObserver observer(report);

    ASSERT_TRUE(RunSmtpSession(RequestFor(peer.Port(), {"abuse@example.net"}), observer, kNever).Delivered());

    const std::vector<wxString>& log = observer.log;
    ASSERT_GE(log.size(), 12u);
    EXPECT_EQ(log[0], "Connecting to 127.0.0.1 - 13/04/15 10:05:09 \n");
    EXPECT_TRUE(log[1].StartsWith("Connected to 127.0.0.1 - ")) << log[1];
    EXPECT_TRUE(log[2].StartsWith("received: 220 ")) << log[2];
    EXPECT_EQ(log[3], "EHLO reporter.example.org\r\n");
    EXPECT_TRUE(log[4].StartsWith("received: 250-")) << log[4];
    const wxString all = observer.LogText();
    EXPECT_NE(all.Find("MAIL FROM:<me@example.org>\r\nreceived: 250 OK\r\n"), wxNOT_FOUND) << all;
    EXPECT_NE(all.Find("RCPT TO:<abuse@example.net>\r\nreceived: 250 OK\r\n"), wxNOT_FOUND) << all;
    EXPECT_NE(all.Find("DATA\r\nreceived: 354"), wxNOT_FOUND) << all;
    EXPECT_NE(all.Find("To: abuse@example.net\r\n"), wxNOT_FOUND) << all;
    EXPECT_NE(all.Find("\r\n..\r\nlast line\r\n.\r\nreceived: 250 OK queued as 1\r\nQUIT\r\nreceived: 221"),
              wxNOT_FOUND)
        << all;

    ASSERT_EQ(observer.progress.size(), 7u);
    EXPECT_EQ(observer.progress[0], "Connecting to 127.0.0.1 - 13/04/15 10:05:09 \n");
    EXPECT_EQ(observer.progress[1], log[1]);
    const std::vector<wxString> laterSteps(observer.progress.begin() + 2, observer.progress.end());
    EXPECT_EQ(laterSteps, (std::vector<wxString>{"Sending headers ...", "Sending subject ...",
                                                 "Sending preamble ...", "Sending termination ...", "Done"}));
}

// The report log keeps a copy of what the server was given: every header
// (the From: line too), the encoded words and quoted-printable lines as
// they went, and the full stops the transport doubled.
TEST(SmtpSession, TheLogsCopyOfTheMailIsWhatWentOnTheWire) {
    FakeSmtpServer server;
    RecordingObserver observer(FullReport());

    ASSERT_TRUE(RunSmtpSession(RequestFor(server.Port(), {"abuse@example.net"}), observer, kNever).Delivered());

    const std::string wire = server.ReceivedAfterClose();
    const size_t dataStart = wire.find("DATA\r\n");
    const size_t dataEnd = wire.find("\r\n.\r\n");
    ASSERT_NE(dataStart, std::string::npos) << wire;
    ASSERT_NE(dataEnd, std::string::npos) << wire;
    const std::string sent = wire.substr(dataStart + 6, dataEnd + 5 - (dataStart + 6));
    ASSERT_EQ(sent.rfind("From: =?UTF-8?", 0), 0u) << sent;

    std::string logged;
    bool inData = false;
    for (const wxString& text : observer.log) {
        if (inData)
            logged += text.utf8_string();
        if (text.StartsWith("received: 354"))
            inData = true;
        if (inData && text == ".\r\n")
            break;
    }
    EXPECT_EQ(logged, sent);
}

// Submission as mail clients do it: an encrypted connection, then a login.
struct SubmissionCase {
    const char* name;
    Security serverSecurity;
    SmtpSecurity clientSecurity;
};

TEST(SmtpSession, SubmitsOverStartTlsOrTlsAfterLoggingIn) {
    const SubmissionCase cases[] = {
        {"STARTTLS", Security::StartTls, SmtpSecurity::StartTls},
        {"TLS", Security::Tls, SmtpSecurity::Tls},
    };
    for (const SubmissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpPeer peer({c.serverSecurity, "rita", "s3cret-pass"});
        ASSERT_TRUE(peer.Running()) << peer.Error();
        RecordingObserver observer(FullReport());

        const SmtpOutcome outcome =
            RunSmtpSession(LoginRequest(peer, c.clientSecurity, "s3cret-pass"), observer, kNever);

        ASSERT_TRUE(outcome.Delivered()) << DescribeSmtpFailure(outcome, "127.0.0.1", peer.Port());
        ASSERT_EQ(peer.Mails().size(), 1u);
        const wxString all = observer.LogText();
        EXPECT_NE(all.Find("AUTH PLAIN ********\r\nreceived: 235"), wxNOT_FOUND) << all;
        const wxString secret = wxBase64Encode(std::string("\0rita\0s3cret-pass", 17).data(), 17);
        EXPECT_EQ(all.Find("s3cret-pass"), wxNOT_FOUND);
        EXPECT_EQ(all.Find(secret), wxNOT_FOUND);
    }
}

struct RefusedSubmission {
    const char* name;
    Security serverSecurity;
    SmtpSecurity clientSecurity;
    const char* password;
    bool trustTheServer;
    SmtpFailure failure;
    const char* told;
};

TEST(SmtpSession, RefusedSubmissionsSayWhichHostAndWhy) {
    const RefusedSubmission cases[] = {
        {"wrong password", Security::StartTls, SmtpSecurity::StartTls, "guess", true, SmtpFailure::LoginRefused,
         "The server 127.0.0.1 did not accept the user name or password.\nThe server answered:\n535 "},
        {"untrusted certificate", Security::Tls, SmtpSecurity::Tls, "s3cret-pass", false, SmtpFailure::Certificate,
         "The certificate of 127.0.0.1 could not be trusted, so nothing was sent to it:\nSSL certificate problem"},
        {"no STARTTLS on a plain server", Security::None, SmtpSecurity::StartTls, "s3cret-pass", false,
         SmtpFailure::NoStartTls, "does not offer STARTTLS"},
    };
    for (const RefusedSubmission& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpPeer peer({c.serverSecurity, "rita", "s3cret-pass"});
        ASSERT_TRUE(peer.Running()) << peer.Error();
        RecordingObserver observer(FullReport());

        const SmtpOutcome outcome = RunSmtpSession(
            LoginRequest(peer, c.clientSecurity, c.password, c.trustTheServer), observer, kNever);

        EXPECT_EQ(outcome.failure, c.failure);
        const wxString told = DescribeSmtpFailure(outcome, "127.0.0.1", peer.Port());
        EXPECT_NE(told.Find(c.told), wxNOT_FOUND) << told;
        EXPECT_TRUE(peer.Mails().empty());
        EXPECT_EQ(observer.LogText().Find(c.password), wxNOT_FOUND);
    }
}

// A sender with a user name and no encryption would send its password in
// clear (AUTH PLAIN is the password in base64): neither a report nor the
// account check connects, even to a server that offers a login.
TEST(SmtpSession, ALoginWithoutEncryptionIsRefusedBeforeAnythingIsSent) {
    for (const bool check : {false, true}) {
        SCOPED_TRACE(check ? "account check" : "report");
        FakeSmtpServer server;
        server.Set("EHLO", Answer::Reply("250-fake.test\r\n250 AUTH PLAIN LOGIN\r\n"));
        server.Set("AUTH", Answer::Reply("235 welcome\r\n"));
        RecordingObserver observer(FullReport());
        SmtpSessionRequest request = RequestFor(server.Port(), {"abuse@example.net"});
        request.user = "rita";
        request.password = "s3cret-pass";

        const SmtpOutcome outcome =
            check ? CheckSmtpAccount(request, observer, kNever) : RunSmtpSession(request, observer, kNever);

        EXPECT_EQ(outcome.failure, SmtpFailure::PlainLogin);
        const wxString told = DescribeSmtpProblem(outcome, "127.0.0.1", server.Port());
        EXPECT_NE(told.Find("not encrypted"), wxNOT_FOUND) << told;
        EXPECT_NE(told.Find("Choose STARTTLS (usually port 587) or TLS (usually port 465)"), wxNOT_FOUND) << told;
        EXPECT_EQ(server.ReceivedSoFar(), "");
        EXPECT_TRUE(observer.log.empty()) << observer.LogText();
    }
}

TEST(SmtpSession, TheAccountCheckLogsInAndQuitsWithoutSendingMail) {
    SmtpPeer peer({Security::StartTls, "rita", "s3cret-pass"});
    ASSERT_TRUE(peer.Running()) << peer.Error();
    RecordingObserver observer;
    const SmtpSessionRequest request = LoginRequest(peer, SmtpSecurity::StartTls, "s3cret-pass");

    const SmtpOutcome outcome = CheckSmtpAccount(request, observer, kNever);

    ASSERT_TRUE(outcome.Delivered()) << DescribeSmtpProblem(outcome, "127.0.0.1", peer.Port());
    const wxString all = observer.LogText();
    EXPECT_NE(all.Find("STARTTLS\r\nreceived: 220"), wxNOT_FOUND) << all;
    EXPECT_NE(all.Find("received: 235"), wxNOT_FOUND) << all;
    EXPECT_NE(all.Find("NOOP\r\nreceived: 250"), wxNOT_FOUND) << all;
    EXPECT_NE(all.Find("QUIT\r\n"), wxNOT_FOUND) << all;
    EXPECT_EQ(all.Find("MAIL FROM"), wxNOT_FOUND) << all;
    EXPECT_EQ(DescribeSmtpCheck(request),
              wxString::Format("Vantrel reached 127.0.0.1 on port %u, switched to an encrypted connection "
                               "(STARTTLS), and the server answered its hello and accepted the login of rita.\n"
                               "The server is ready to take reports.",
                               unsigned(peer.Port())));
}

struct FailureCase {
    const char* name;
    const char* when;
    Answer answer;
    SmtpFailure failure;
    SmtpStep step;
    const char* reply;  // the reply the user is told, for refusals
};

const FailureCase kFailures[] = {
    {"greeting refused", "greeting", Answer::Reply("554 no service\r\n"), SmtpFailure::Refused,
     SmtpStep::Greeting, "554 no service\r\n"},
    {"sender refused", "MAIL", Answer::Reply("553 not you\r\n"), SmtpFailure::Refused, SmtpStep::MailFrom,
     "553 not you\r\n"},
    {"recipient refused", "RCPT",
     Answer::Split({"550-5.1.1 no such user\r\n", "550 5.1.1 try another\r\n"}), SmtpFailure::Refused,
     SmtpStep::RcptTo, "550-5.1.1 no such user\r\n550 5.1.1 try another\r\n"},
    {"DATA refused", "DATA", Answer::Reply("451 try later\r\n"), SmtpFailure::Refused, SmtpStep::Data,
     "451 try later\r\n"},
    {"mail refused at its end", ".", Answer::Reply("552 too much spam\r\n"), SmtpFailure::Refused,
     SmtpStep::EndOfData, "552 too much spam\r\n"},
    {"silent at MAIL", "MAIL", Answer::Silence(), SmtpFailure::TimedOut, SmtpStep::MailFrom, ""},
    {"silent after the mail", ".", Answer::Silence(), SmtpFailure::TimedOut, SmtpStep::EndOfData, ""},
    {"closed at EHLO", "EHLO", Answer::Close(), SmtpFailure::Closed, SmtpStep::Helo, ""},
    {"endless reply", "EHLO", Answer::Reply([] {
         std::string flood;
         while (flood.size() < 70 * 1024)
             flood += "250-and more\r\n";
         return flood;
     }()),
     SmtpFailure::Closed, SmtpStep::Helo, ""},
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
        const bool beforeData = c.step < SmtpStep::Data;
        EXPECT_EQ(sent.find("DATA\r\n") == std::string::npos, beforeData) << sent;
        EXPECT_NE(DescribeSmtpFailure(outcome, "127.0.0.1", server.Port()).Find(c.reply), wxNOT_FOUND);
    }
}

TEST(SmtpSession, ALoginTheServerRefusesIsToldWithItsReply) {
    SmtpPeer peer({Security::StartTls, "rita", "s3cret-pass"}, "504 5.5.4 not now");
    ASSERT_TRUE(peer.Running()) << peer.Error();
    RecordingObserver observer(FullReport());

    const SmtpOutcome outcome =
        RunSmtpSession(LoginRequest(peer, SmtpSecurity::StartTls, "s3cret-pass"), observer, kNever);

    EXPECT_EQ(outcome.failure, SmtpFailure::LoginRefused);
    EXPECT_EQ(DescribeSmtpFailure(outcome, "127.0.0.1", peer.Port()),
              "The report was not sent.\n\nThe server 127.0.0.1 refused the login (AUTH).\n"
              "The server answered:\n504 5.5.4 not now\r\n");
    EXPECT_EQ(observer.LogText().Find("MAIL FROM"), wxNOT_FOUND);
    EXPECT_TRUE(peer.Mails().empty());
}

// A sender with a user name whose server offers no AUTH would send the
// report without the login it asked for: the session stops at the login,
// before the server hears of any mail.
TEST(SmtpSession, AServerThatOffersNoLoginGetsNoMail) {
    const struct {
        const char* name;
        Security serverSecurity;
        SmtpSecurity security;
        bool check;
    } cases[] = {
        {"report over STARTTLS", Security::StartTls, SmtpSecurity::StartTls, false},
        {"report over TLS", Security::Tls, SmtpSecurity::Tls, false},
        {"account check over STARTTLS", Security::StartTls, SmtpSecurity::StartTls, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SmtpPeerOptions offeringNoLogin{c.serverSecurity, "", ""};
        offeringNoLogin.loginOffered = false;
        SmtpPeer peer(offeringNoLogin);
        ASSERT_TRUE(peer.Running()) << peer.Error();
        RecordingObserver observer(FullReport());
        const SmtpSessionRequest request = LoginRequest(peer, c.security, "s3cret-pass");

        const SmtpOutcome outcome =
            c.check ? CheckSmtpAccount(request, observer, kNever) : RunSmtpSession(request, observer, kNever);

        EXPECT_EQ(outcome.failure, SmtpFailure::NoLogin);
        EXPECT_EQ(outcome.step, SmtpStep::Login);
        const std::vector<std::string> commands = peer.Commands();
        const std::string heard = ::testing::PrintToString(commands);
        EXPECT_NE(std::find(commands.begin(), commands.end(), "EHLO"), commands.end()) << heard;
        for (const char* never : {"AUTH", "MAIL", "RCPT", "DATA", "NOOP"})
            EXPECT_EQ(std::find(commands.begin(), commands.end(), never), commands.end()) << never << " in " << heard;
        EXPECT_TRUE(peer.Mails().empty());
        EXPECT_NE(DescribeSmtpFailure(outcome, "127.0.0.1", peer.Port()).Find("does not offer a login (AUTH)"),
                  wxNOT_FOUND);
    }
}

// A reply that neither takes nor refuses the step is told as what it is,
// not as a closed connection.
TEST(SmtpSession, AnAnswerTheStepDoesNotTakeIsToldAsSuch) {
    const struct {
        const char* when;
        const char* reply;
        SmtpStep step;
        const char* told;
    } cases[] = {
        {"DATA", "250 2.0.0 ok\r\n", SmtpStep::Data,
         "Step: DATA\nThe server answered DATA with 250 instead of 354:\n250 2.0.0 ok\r\n"},
        {"MAIL", "354 go ahead\r\n", SmtpStep::MailFrom,
         "Step: MAIL FROM\nThe server answered MAIL FROM with 354 instead of 250:\n354 go ahead\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.when);
        FakeSmtpServer server;
        server.Set(c.when, Answer::Reply(c.reply));
        RecordingObserver observer(FullReport());

        const SmtpOutcome outcome = RunSmtpSession(RequestFor(server.Port(), {"abuse@example.net"}), observer, kNever);

        EXPECT_EQ(outcome.failure, SmtpFailure::Unexpected);
        EXPECT_EQ(outcome.step, c.step);
        EXPECT_EQ(DescribeSmtpProblem(outcome, "127.0.0.1", server.Port()), c.told);
        EXPECT_EQ(server.ReceivedAfterClose().find("\r\n.\r\n"), std::string::npos);
    }
}

TEST(SmtpSession, ACancelDuringASilentServerEndsAtOnce) {
    FakeSmtpServer server;
    server.Set("MAIL", Answer::Silence());
    RecordingObserver observer;
    CancelFlag cancel;
    // Cancelled once the server has the MAIL FROM it never answers.
    std::chrono::steady_clock::time_point cancelled;
    std::thread user([&] {
        EXPECT_TRUE(WaitUntil([&] { return server.ReceivedSoFar().find("MAIL FROM") != std::string::npos; }));
        cancelled = std::chrono::steady_clock::now();
        cancel.Cancel();
    });
    SmtpSessionRequest request = RequestFor(server.Port(), {"abuse@example.net"});
    request.timeouts.reply = seconds(30);
    const SmtpOutcome outcome = RunSmtpSession(request, observer, cancel);
    user.join();
    EXPECT_LT(std::chrono::steady_clock::now() - cancelled, seconds(3));
    EXPECT_EQ(outcome.failure, SmtpFailure::Cancelled);
    EXPECT_EQ(outcome.step, SmtpStep::MailFrom);
    EXPECT_EQ(DescribeSmtpFailure(outcome, "127.0.0.1", server.Port()),
              "The report was not sent.\n\nSending was cancelled.");
    const std::string sent = server.ReceivedAfterClose();
    EXPECT_EQ(sent.find("DATA"), std::string::npos) << sent;
    EXPECT_EQ(sent.find("\r\n.\r\n"), std::string::npos) << sent;  // no end of a mail that never began
}

TEST(SmtpSession, AGoodbyeNobodyAnswersNeitherHoldsTheSessionNorUndoesTheReport) {
    // libcurl awaited the answer to QUIT for the whole reply time-out, deaf
    // to Cancel, and a Cancel there turned a delivered report into one
    // "not sent" whose number would be used again.
    for (const bool userCancels : {false, true}) {
        SCOPED_TRACE(userCancels ? "cancelled during the goodbye" : "left to run");
        FakeSmtpServer server;
        server.Set("QUIT", Answer::Silence());
        RecordingObserver observer;
        CancelFlag cancel;
        SmtpSessionRequest request = RequestFor(server.Port(), {"abuse@example.net"});
        request.timeouts.reply = seconds(30);
        std::thread user([&] {
            if (!userCancels)
                return;
            WaitUntil([&] { return server.ReceivedSoFar().find("QUIT") != std::string::npos; });
            cancel.Cancel();
        });
        const auto started = std::chrono::steady_clock::now();
        const SmtpOutcome outcome = RunSmtpSession(request, observer, cancel);
        user.join();
        EXPECT_LT(std::chrono::steady_clock::now() - started, seconds(10));
        EXPECT_TRUE(outcome.Delivered()) << DescribeSmtpFailure(outcome, "127.0.0.1", server.Port());
    }
}

// An address that does not show what it is, or that no server takes, is
// given to no server: the session does not connect.
TEST(SmtpSession, AnAddressThatIsNotWhatItLooksLikeNeverReachesTheServer) {
    const struct {
        const char* name;
        wxString from;
        wxString recipient;
        SmtpStep step;
        const char* told;
    } cases[] = {
        {"right-to-left override", "me@example.org", wxString::FromUTF8("abuse@ten.\u202Egro.elpmaxe"),
         SmtpStep::RcptTo, "\"abuse@ten.<U+202E>gro.elpmaxe\" cannot be used: it holds an invisible control "
                           "or format character (U+202E)."},
        {"byte order mark in the sender", wxString::FromUTF8("me\uFEFF@example.org"), "abuse@example.net",
         SmtpStep::MailFrom, "\"me<U+FEFF>@example.org\" cannot be used"},
        {"ten thousand characters", "me@example.org", wxString('x', 9988) + "@example.net", SmtpStep::RcptTo,
         "the part before the \"@\" is 9988 characters long, and mail servers take at most 64"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSmtpServer server;
        RecordingObserver observer(FullReport());
        SmtpSessionRequest request = RequestFor(server.Port(), {"first@example.net", c.recipient});
        request.fromAddress = c.from;

        const SmtpOutcome outcome = RunSmtpSession(request, observer, kNever);

        EXPECT_EQ(outcome.failure, SmtpFailure::Address);
        EXPECT_EQ(outcome.step, c.step);
        const wxString told = DescribeSmtpProblem(outcome, "127.0.0.1", server.Port());
        EXPECT_NE(told.Find(wxString::FromUTF8(c.told)), wxNOT_FOUND) << told;
        EXPECT_LT(told.length(), 400u) << told;
        EXPECT_EQ(server.ReceivedSoFar(), "");
    }
}

// The authorities file is read only when it is a regular file: a named
// pipe in its place held the sending thread in libcurl's open() for good.
TEST(SmtpSession, AnAuthoritiesFileThatIsNoRegularFileIsRefusedWithoutWaitingOnIt) {
    SmtpPeer peer({Security::StartTls, "", ""});
    ASSERT_TRUE(peer.Running()) << peer.Error();
    TempDir dir;
    const NamedPipe pipe(dir.File("pipe.pem"));
    ASSERT_TRUE(pipe.Made());
    ASSERT_TRUE(wxFileName::Mkdir(dir.File("folder.pem")));
    const struct {
        const char* name;
        wxString path;
        const char* problem;
    } cases[] = {
        {"named pipe", pipe.Path(), "it is not a regular file"},
        {"folder", dir.File("folder.pem"), "it is a folder"},
        {"missing", dir.File("missing.pem"), "there is no such file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingObserver observer(FullReport());
        SmtpSessionRequest request = RequestFor(peer.Port(), {"abuse@example.net"});
        request.security = SmtpSecurity::StartTls;
        request.caFile = c.path;
        SmtpOutcome outcome;

        EXPECT_TRUE(pipe.FinishesWithin(seconds(10), [&] { outcome = RunSmtpSession(request, observer, kNever); }));

        EXPECT_EQ(outcome.failure, SmtpFailure::TrustFile);
        const wxString told = DescribeSmtpFailure(outcome, "127.0.0.1", peer.Port());
        EXPECT_NE(told.Find(c.path + ": " + c.problem), wxNOT_FOUND) << told;
        EXPECT_TRUE(observer.log.empty()) << observer.LogText();
        EXPECT_TRUE(peer.Mails().empty());
    }
}

TEST(SmtpSession, ACancelBeforeTheGreetingNameIsFoundEndsAtOnce) {
    FakeSmtpServer server;
    RecordingObserver observer(FullReport());
    SmtpSessionRequest request = RequestFor(server.Port(), {"abuse@example.net"});
    request.heloName.clear();  // found by the session
    request.timeouts.connect = seconds(30);
    CancelFlag cancel;
    cancel.Cancel();
    const auto started = SteadyClock::now();

    const SmtpOutcome outcome = RunSmtpSession(request, observer, cancel);

    EXPECT_LT(SteadyClock::now() - started, seconds(2));
    EXPECT_EQ(outcome.failure, SmtpFailure::Cancelled);
    EXPECT_EQ(server.ReceivedSoFar(), "");
}

TEST(SmtpSession, NamesTheRefusedRecipient) {
    FakeSmtpServer server;
    server.Set("RCPT", Answer::Reply("550 unknown\r\n"));
    RecordingObserver observer;
    const SmtpOutcome outcome = RunSmtpSession(RequestFor(server.Port(), {"nobody@example.net"}), observer, kNever);
    EXPECT_EQ(outcome.recipient, "nobody@example.net");
    const wxString told = DescribeSmtpFailure(outcome, "127.0.0.1", server.Port());
    EXPECT_EQ(told, "The report was not sent.\n\nStep: RCPT TO:<nobody@example.net>\n"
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

    SmtpSessionRequest unknown = RequestFor(25, {"abuse@example.net"});
    unknown.server = "no-such-host.invalid";
    const SmtpOutcome notFound = RunSmtpSession(unknown, observer, kNever);
    EXPECT_EQ(SocketErrorText(notFound.socketError), "Authoritative Answer Host not found.\n");
}

// Hands over the given mail text as it is, whatever a composer would make.
class GivenTextObserver : public SmtpSessionObserver {
public:
    explicit GivenTextObserver(std::vector<SmtpDataLine> lines) : m_lines(std::move(lines)) {}
    void Log(const wxString&) override {}
    void Progress(const wxString&) override {}
    std::vector<SmtpDataLine> MailText(const wxDateTime&) override { return m_lines; }

private:
    std::vector<SmtpDataLine> m_lines;
};

TEST(SmtpSession, AMailWithALineAServerRefusesEndsBeforeItsEnd) {
    struct LineCase {
        const char* name;
        wxString line;
        bool sent;
    };
    const LineCase cases[] = {
        {"998 octets", wxString('z', 998), true},
        {"999 octets", wxString('z', 999), false},
        // The transport's doubled full stop makes it 999 on the wire.
        {"998 octets after a full stop", "." + wxString('z', 997), false},
        {"997 octets after a full stop", "." + wxString('z', 996), true},
        // A lone CR or LF ends a line, so the pieces are short.
        {"long text broken by bare line ends", wxString('z', 900) + "\r" + wxString('z', 900) + "\n" +
                                                  wxString('z', 900),
         true},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeSmtpServer server;
        GivenTextObserver observer({{"Subject: lines\r\n\r\n", {}}, {c.line + "\r\n", {}}});

        const SmtpOutcome outcome = RunSmtpSession(RequestFor(server.Port(), {"abuse@example.net"}), observer, kNever);
        const std::string received = server.ReceivedAfterClose();

        EXPECT_EQ(outcome.Delivered(), c.sent) << DescribeSmtpFailure(outcome, "127.0.0.1", server.Port());
        EXPECT_EQ(received.find("\r\n.\r\n") != std::string::npos, c.sent) << received;
        if (!c.sent) {
            EXPECT_EQ(outcome.failure, SmtpFailure::Malformed);
            EXPECT_EQ(outcome.step, SmtpStep::Content);
            EXPECT_EQ(received.find("zzzz"), std::string::npos);
        }
    }
}

TEST(SmtpSession, EveryLineEndOnTheWireIsCrLf) {
    FakeSmtpServer server;
    GivenTextObserver observer({{"Subject: ends\r\n\r\n", {}},
                                {"bare LF\n.\nMAIL FROM:<boss@spam.example>\n", {}},
                                {"bare CR\r.\r", {}},
                                {"a CR ending one piece\r", {}},
                                {"\nand its LF the next", {}}});

    ASSERT_TRUE(RunSmtpSession(RequestFor(server.Port(), {"abuse@example.net"}), observer, kNever).Delivered());
    const std::string received = server.ReceivedAfterClose();
    const std::string expected = "Subject: ends\r\n\r\nbare LF\r\n..\r\nMAIL FROM:<boss@spam.example>\r\n"
                                 "bare CR\r\n..\r\na CR ending one piece\r\nand its LF the next\r\n.\r\n";
    EXPECT_NE(received.find("DATA\r\n" + expected), std::string::npos) << received;
}

}  // namespace
