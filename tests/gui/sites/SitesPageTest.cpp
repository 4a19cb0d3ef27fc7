// The "Sites" page after a paste: each host of the spam with its addresses
// and marks, the network that hosts it and the registrar of its domain
// with their abuse contacts, looked up from peers on loopback.
#include "sites/SitesFixture.h"

#include "frame/MyFrame.h"

namespace {

// What the list says of a row, for one comparison.
struct Listed {
    wxString contact;
    wxString state;
    bool reportable;

    bool operator==(const Listed& other) const {
        return contact == other.contact && state == other.state && reportable == other.reportable;
    }
};

std::ostream& operator<<(std::ostream& out, const Listed& listed) {
    return out << "{" << listed.contact.utf8_string() << ", " << listed.state.utf8_string() << ", "
               << listed.reportable << "}";
}

}  // namespace

TEST_F(SitesTest, APastedHtmlSpamListsItsHostsWithTheirNetworksAndRegistrars) {
    ASSERT_NO_FATAL_FAILURE(AimLookups(Peers()));
    ASSERT_NO_FATAL_FAILURE(PasteFromClipboard(SitesSpam()));
    ASSERT_TRUE(WaitForLookups());

    const struct {
        const char* site;  // the beginning of the row's site
        Listed listed;
    } kRows[] = {
        // Behind Google's redirector, under a link that shows another host.
        {"pharma-deals.example [behind Google, deceptive link]", {"198.51.100.20", "found", false}},
        {"    Hosting network 198.51.100.0 - 198.51.100.255",
         {"security-team@samplehosting.example", "found", true}},
        {"    Registrar of pharma-deals.example: MarkMonitor Inc.", {"abusecomplaints@markmonitor.com", "found", true}},
        {"shop.pill-store.test [behind Safe Links]", {"203.0.113.80", "found", false}},
        {"    Hosting network 203.0.113.0 - 203.0.113.255", {"abuse@samplenet-au.example", "found", true}},
        // Only a web form: shown, and no report goes there.
        {"    Registrar of pill-store.test: NameCheap, Inc.",
         {"web form https://www.registrar.example/abuse/report", "found", false}},
        // In Unicode, looked up in its ASCII form; its network is the first
        // host's, listed once.
        {"b\xc3\xbc" "cher-angebot.example (xn--bcher-angebot-wob.example)", {"198.51.100.21", "found", false}},
        {"    Registrar of b\xc3\xbc" "cher-angebot.example (xn--bcher-angebot-wob.example): MarkMonitor Inc.",
         {"abusecomplaints@markmonitor.com", "found", true}},
        {"bit.ly [URL shortener]", {"192.168.7.7 (private)", "private", false}},
        {"    Registrar of bit.ly", {"no RDAP service is known for the domains under .ly", "none", false}},
    };
    const std::vector<SiteRow>& rows = Panel()->Rows();
    ASSERT_EQ(rows.size(), std::size(kRows));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(kRows[i].site);
        EXPECT_TRUE(rows[i].site.StartsWith(wxString::FromUTF8(kRows[i].site))) << rows[i].site;
        EXPECT_EQ((Listed{rows[i].contact, rows[i].state, rows[i].reportable}), kRows[i].listed);
    }
    // Two hosts in one network: it was asked once.
    EXPECT_EQ(Network198().Requests().size(), 1u);
    EXPECT_EQ(Network203().Requests().size(), 1u);
    EXPECT_EQ(Panel()->Progress(), "4 desks found");
    EXPECT_EQ(Panel()->TickedDesks().size(), 4u);

    // The web form opens in the browser, from its link; the program never asks it.
    const SiteRow* namecheap = Row("    Registrar of pill-store.test");
    ASSERT_TRUE(namecheap);
    Panel()->SelectRow(static_cast<size_t>(namecheap - rows.data()));
    EXPECT_EQ(Panel()->FormShown(), "https://www.registrar.example/abuse/report");
    Panel()->SelectRow(0);
    EXPECT_EQ(Panel()->FormShown(), "");
}

// A registry's web form that is no link as it stands (a blank, a line end)
// is never handed to the browser.
TEST_F(SitesTest, AWebFormThatIsNoWholeLinkIsNotOffered) {
    const TempDir dir;
    const wxString answer = dir.File("webform-blank.json");
    ASSERT_TRUE(WriteFileText(
        answer, "{\"objectClassName\": \"domain\", \"ldhName\": \"pill-store.test\", \"entities\": [{"
                "\"objectClassName\": \"entity\", \"roles\": [\"registrar\"], \"vcardArray\": [\"vcard\", "
                "[[\"version\", {}, \"text\", \"4.0\"], [\"fn\", {}, \"text\", \"Form Registrar\"]]], "
                "\"entities\": [{\"objectClassName\": \"entity\", \"roles\": [\"abuse\"], \"vcardArray\": "
                "[\"vcard\", [[\"version\", {}, \"text\", \"4.0\"], [\"contact-uri\", {}, \"uri\", "
                "\"https://forms.example/abuse --new-window\\nfile:///etc/passwd\"]]]}]}]}"));
    Peers peers;
    peers.domainTest = RdapPeerOptions::Answering(answer.utf8_string());
    ASSERT_NO_FATAL_FAILURE(AimLookups(peers));
    ASSERT_NO_FATAL_FAILURE(PasteFromClipboard(SitesSpam()));
    ASSERT_TRUE(WaitForLookups());

    const SiteRow* registrar = Row("    Registrar of pill-store.test: Form Registrar");
    ASSERT_TRUE(registrar);
    EXPECT_EQ(registrar->form, "");
    EXPECT_EQ(registrar->contact, "a web form whose link no browser can open");
    EXPECT_FALSE(registrar->reportable);
    Panel()->SelectRow(static_cast<size_t>(registrar - Panel()->Rows().data()));
    EXPECT_EQ(Panel()->FormShown(), "");
}
