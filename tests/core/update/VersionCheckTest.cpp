/*
 * Tests the version check in two layers. ParseVersionAnswer and IsNewerVersion are fed fixed
 * answers, then RunVersionCheck fetches answers from an HTTP test peer and compares them with the
 * program's own version. The fixture builds those answers from the version constants, so the tests
 * keep working when the version is raised.
 */
#include "core/update/VersionCheck.h"

#include "core/app/Version.h"
#include "support/HttpPeer.h"

#include <gtest/gtest.h>

namespace {

// One answer and the version it is compared with; newer is looked at only when readable is true.
struct AnswerCase {
    const char* answer;
    ProgramVersion own;
    bool readable;
    bool newer;
};

// The answers of the version-check address, as the program reads them.
TEST(VersionAnswer, IsReadAfterItsLabelAndComparedMajorFirst) {
    // The parts are compared as numbers from the left, and the first difference decides: 0.10.0
    // beats 0.9.99 because 10 > 9, and 0.6.99 loses to 0.7.19 although 99 > 19.
    const AnswerCase cases[] = {
        {"<p><b>Latest Version: 0.7.20</b></p>", {0, 7, 19}, true, true},
        {"<p><b>Latest Version: 0.7.20</b></p>", {0, 7, 20}, true, false},
        {"Latest Version: 1.0.0", {0, 9, 99}, true, true},
        {"Latest Version: 0.10.0<br>", {0, 9, 99}, true, true},
        {"Latest Version: 0.7.18<", {0, 7, 19}, true, false},
        {"Latest Version: 0.6.99<", {0, 7, 19}, true, false},
        {"news\nLatest Version  :   0.7.21   </b>", {0, 7, 19}, true, true},  // blanks do not matter
        {"Latest Version:0.7.21", {0, 7, 19}, true, true},
        // What is not three whole numbers never names a newer version.
        {"1.0.0", {0, 7, 19}, false, false},
        {"Latest Version 1.0.0", {0, 7, 19}, false, false},
        {"Latest Version: 1.0</b>", {0, 7, 19}, false, false},
        {"Latest Version: 1.0.0.1</b>", {0, 7, 19}, false, false},
        {"Latest Version: 1.x.0</b>", {0, 7, 19}, false, false},
        {"Latest Version: 9.-1.0</b>", {0, 7, 19}, false, false},
        {"Latest Version: +9.0.0</b>", {0, 7, 19}, false, false},
        {"Latest Version: 9. 0.0</b>", {0, 7, 19}, false, false},
        {"Latest Version: 99999999999.0.0</b>", {0, 7, 19}, false, false},
        {"Latest Version: </b>", {0, 7, 19}, false, false},
        {"<html>garbage \xff\xfe</html>", {0, 7, 19}, false, false},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.answer);
        // From8BitData turns each byte into one character, so the bytes \xff\xfe, which are not
        // valid UTF-8, still reach the parser.
        const std::optional<ProgramVersion> offered = ParseVersionAnswer(wxString::From8BitData(c.answer));
        ASSERT_EQ(offered.has_value(), c.readable);
        if (offered) {
            EXPECT_EQ(IsNewerVersion(*offered, c.own), c.newer);
        }
    }
}

class VersionCheckTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(m_peer.Running()) << m_peer.Error(); }

    VersionCheckOutcome Check(const wxString& path, const HttpLimits& limits = {}) {
        return RunVersionCheck(m_peer.Url(path), limits, OwnProgramVersion(), m_cancel);
    }
    // The answer holds blanks and angle brackets, so it is encoded before it goes into the query
    // of the address.
    static wxString Answer(int32_t major, int32_t minor, int32_t build) {
        return UrlEncoded(wxString::Format("<b>Latest Version: %d.%d.%d</b>", major, minor, build));
    }

    HttpPeer m_peer;
    CancelFlag m_cancel;
};

TEST_F(VersionCheckTest, ComparesTheAnswerWithTheProgramsOwnVersion) {
    // One build more is the smallest step that counts as newer.
    const VersionCheckOutcome newer = Check("/text?body=" + Answer(g_versionMajor, g_versionMinor, g_versionBuild + 1));
    EXPECT_EQ(newer.end, VersionCheckEnd::Newer);
    EXPECT_EQ(newer.offered.build, g_versionBuild + 1);
    EXPECT_EQ(Check("/text?body=" + Answer(g_versionMajor, g_versionMinor, g_versionBuild)).end,
              VersionCheckEnd::NotNewer);
    EXPECT_EQ(Check("/text?body=" + UrlEncoded("<html>garbage</html>")).end, VersionCheckEnd::Unreadable);
    // Asserted first because the next line reads the first request.
    ASSERT_FALSE(m_peer.Requests().empty());
    EXPECT_EQ(m_peer.Requests()[0].userAgent, "Vantrel");
}

// An error page is no answer, even one that names a version.
TEST_F(VersionCheckTest, AnErrorPageNeverReportsANewerVersion) {
    // The body offers a higher major version, which would be reported as newer if it were read.
    // The status has to end the check first.
    for (const int status : {404, 500}) {
        SCOPED_TRACE(status);
        const VersionCheckOutcome outcome =
            Check(wxString::Format("/status/%d?body=", status) + Answer(g_versionMajor + 1, 0, 0));
        EXPECT_EQ(outcome.end, VersionCheckEnd::HttpError);
        EXPECT_EQ(outcome.httpStatus, status);
    }
}

// With no HTTP answer at all the end is Failed and curlCode holds the reason, whereas HttpError
// carries a status.
TEST_F(VersionCheckTest, AServerThatRunsOutIsLibcurlsError) {
    HttpLimits limits;
    limits.stall = std::chrono::seconds(1);
    const VersionCheckOutcome outcome = Check("/silent", limits);
    EXPECT_EQ(outcome.end, VersionCheckEnd::Failed);
    EXPECT_EQ(outcome.curlCode, CURLE_OPERATION_TIMEDOUT);
}

}  // namespace
