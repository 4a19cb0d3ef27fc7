#include "core/smtp/HeloName.h"

#include <gtest/gtest.h>

#include <wx/log.h>

#include <vector>

namespace {

using std::chrono::seconds;

// Keeps what the toolkit's log is told while it lives; the toolkit shows
// an error logged on a worker thread later, as a box of its own.
class LogCapture : public wxLog {
public:
    LogCapture() : m_previous(wxLog::SetActiveTarget(this)) {}
    ~LogCapture() override { wxLog::SetActiveTarget(m_previous); }
    std::vector<wxString> texts;

protected:
    void DoLogTextAtLevel(wxLogLevel, const wxString& text) override { texts.push_back(text); }

private:
    wxLog* m_previous;
};

TEST(HeloName, GivesTheFullNameOrElseTheAddressTheConnectionComesFrom) {
    EXPECT_EQ(ChooseHeloName("reporter.example.org", "192.0.2.1"), "reporter.example.org");
    for (const char* bare : {"vm", "localhost", "localhost.localdomain", "", "192.0.2.9", "vm."})
        EXPECT_EQ(ChooseHeloName(bare, "192.0.2.1"), "[192.0.2.1]") << bare;
    EXPECT_EQ(ChooseHeloName("vm", ""), "[127.0.0.1]");
}

TEST(HeloName, TowardALoopbackServerIsAFullNameOrTheLoopbackAddress) {
    const CancelFlag never;
    const wxString name = HeloNameToward("127.0.0.1", 25, SteadyClock::now() + seconds(5), never);
    EXPECT_TRUE(name == "[127.0.0.1]" || (name.Contains(".") && !name.StartsWith("["))) << name;
}

// A machine name without a domain is looked up (as the toolkit's
// wxGetFullHostName did, without bound and with an error box when it
// failed): bounded, ended by Cancel, and failing silently to the address.
TEST(HeloName, TheMachinesNameIsLookedUpWithinBoundsAndFailsSilentlyToTheAddress) {
    CancelFlag cancelled;
    cancelled.Cancel();
    const CancelFlag never;
    const struct {
        const char* name;
        const char* machine;
        const CancelFlag& cancel;
        seconds bound;
        const char* helo;
    } cases[] = {
        {"fully qualified: no lookup", "reporter.example.org", never, seconds(5), "reporter.example.org"},
        {"not found", "vantrel-no-such-machine", never, seconds(1), "[127.0.0.1]"},
        {"cancelled", "vantrel-no-such-machine", cancelled, seconds(60), "[127.0.0.1]"},
        {"no time left", "vantrel-no-such-machine", never, seconds(0), "[127.0.0.1]"},
        {"no name at all", "", never, seconds(5), "[127.0.0.1]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const auto started = SteadyClock::now();
        EXPECT_EQ(HeloNameFor(c.machine, "127.0.0.1", 25, started + c.bound, c.cancel), c.helo);
        EXPECT_LT(SteadyClock::now() - started, seconds(2));
        EXPECT_TRUE(log.texts.empty()) << log.texts.front();
    }
}

}  // namespace
