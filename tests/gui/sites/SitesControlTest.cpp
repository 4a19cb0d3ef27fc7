// How the lookups of the "Sites" page run: on their own after a paste or
// only on "Look up sites", stopped by "Stop", dropped for a new message,
// and never holding the window.
#include "sites/SitesFixture.h"

#include "core/prefs/Preferences.h"
#include "frame/MyFrame.h"
#include "gui/Ids.h"
#include "support/WaitUntil.h"

namespace {

// One link, to a host whose network answers at once.
const char* const kOtherSpam =
    "Received: from relay.spam.test ([203.0.113.45]) by mx.home.example\n"
    "Subject: Last chance\n"
    "\n"
    "Buy at https://shop.pill-store.test/cart?id=9 today\n";

}  // namespace

TEST_F(SitesTest, StopEndsTheLookupsAtOnceAndKeepsWhatTheyFound) {
    Peers peers;
    peers.network198 = RdapPeerOptions::Silent();
    peers.domainTest = RdapPeerOptions::WithStatus(403);
    ASSERT_NO_FATAL_FAILURE(AimLookups(peers));
    ASSERT_NO_FATAL_FAILURE(PasteFromClipboard(SitesSpam()));

    // The network that never answers holds its lookup; the window goes on.
    ASSERT_TRUE(WaitFor([this] { return Network198().Requests().size() == 1; }, std::chrono::seconds(20)));
    ASSERT_TRUE(WaitFor([this] {
        const SiteRow* refused = Row("    Registrar of pill-store.test");
        return refused && refused->state == "refused";
    }));
    EXPECT_TRUE(FrameProbe(Frame()).Sites().IsRunning());
    EXPECT_TRUE(Frame()->IsEnabled());
    EXPECT_TRUE(Panel()->Progress().StartsWith("Looking up sites: ")) << Panel()->Progress();
    EXPECT_TRUE(Probe().StatusText(1).StartsWith("Looking up sites: ")) << Probe().StatusText(1);
    const SiteRow* waiting = Row("    Hosting network 198.51.100.");
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->state, "looking up");

    Press(ShownButton(ID_STOP_SITES));
    // Far sooner than the network's time-out of 20 seconds.
    ASSERT_TRUE(WaitFor([this] { return !FrameProbe(Frame()).Sites().IsRunning(); }, std::chrono::seconds(10)));
    EXPECT_EQ(Row("    Hosting network 198.51.100.")->state, "stopped");
    EXPECT_EQ(Row("    Hosting network 203.0.113.")->state, "found");
    EXPECT_EQ(Row("    Registrar of pill-store.test")->state, "refused");
    EXPECT_TRUE(Panel()->Progress().StartsWith("Stopped: ")) << Panel()->Progress();
    EXPECT_EQ(Probe().StatusText(1), Panel()->Progress());
}

TEST_F(SitesTest, WithTheSettingOffTheSitesWaitForLookUpSites) {
    ASSERT_NO_FATAL_FAILURE(AimLookups(Peers()));
    g_iniPrefs.Bool(IE_SITES_LOOK_UP_ON_ARRIVAL) = false;
    ASSERT_NO_FATAL_FAILURE(PasteFromClipboard(SitesSpam()));

    EXPECT_FALSE(FrameProbe(Frame()).Sites().IsRunning());
    ASSERT_EQ(Panel()->Rows().size(), 8u);  // four hosts, four domains, no network yet
    EXPECT_EQ(Row("pharma-deals.example")->state, "waiting");
    EXPECT_EQ(Panel()->Progress(), "4 sites, not looked up");
    EXPECT_TRUE(Panel()->TickedDesks().empty());
    EXPECT_TRUE(Network198().Requests().empty());
    EXPECT_TRUE(DomainExample().Requests().empty());

    Press(ShownButton(ID_LOOK_UP_SITES));
    EXPECT_FALSE(ShownButton(ID_LOOK_UP_SITES));  // while they run
    ASSERT_TRUE(WaitForLookups());
    EXPECT_EQ(Row("pharma-deals.example")->state, "found");
    EXPECT_EQ(Panel()->Progress(), "4 desks found");
    EXPECT_EQ(Network198().Requests().size(), 1u);
    EXPECT_TRUE(ShownButton(ID_LOOK_UP_SITES));  // to look them up again
}

TEST_F(SitesTest, ANewMessageDropsTheLookupsOfTheOneBefore) {
    Peers peers;
    peers.network198 = RdapPeerOptions::Silent();
    ASSERT_NO_FATAL_FAILURE(AimLookups(peers));
    ASSERT_NO_FATAL_FAILURE(PasteFromClipboard(SitesSpam()));
    ASSERT_TRUE(WaitFor([this] { return Network198().Requests().size() == 1; }, std::chrono::seconds(20)));

    ASSERT_NO_FATAL_FAILURE(PasteFromClipboard(kOtherSpam));
    ASSERT_TRUE(WaitForLookups());
    const std::vector<SiteRow>& rows = Panel()->Rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].site, "shop.pill-store.test");
    EXPECT_EQ(rows[1].state, "found");
    EXPECT_EQ(rows[2].state, "found");
    EXPECT_EQ(Panel()->Progress(), "1 desk found");
    // Nothing of the first message's lookups comes back.
    EXPECT_FALSE(Row("pharma-deals.example"));

    // An empty pane has no sites.
    Press(wxWindow::FindWindowByLabel(" Clear ", Frame()));
    EXPECT_TRUE(Panel()->Rows().empty());
    EXPECT_EQ(Panel()->Progress(), "No sites in this message");
}

TEST_F(SitesTest, ANetworkFoundForOneMessageIsNotAskedAgainForTheNext) {
    ASSERT_NO_FATAL_FAILURE(AimLookups(Peers()));
    ASSERT_NO_FATAL_FAILURE(PasteFromClipboard(SitesSpam()));
    ASSERT_TRUE(WaitForLookups());
    ASSERT_EQ(Network203().Requests().size(), 1u);

    ASSERT_NO_FATAL_FAILURE(PasteFromClipboard(kOtherSpam));
    ASSERT_TRUE(WaitForLookups());
    const SiteRow* network = Row("    Hosting network 203.0.113.");
    ASSERT_TRUE(network);
    EXPECT_EQ(network->contact, "abuse@samplenet-au.example");
    EXPECT_TRUE(network->reportable);
    EXPECT_EQ(Network203().Requests().size(), 1u);
}
