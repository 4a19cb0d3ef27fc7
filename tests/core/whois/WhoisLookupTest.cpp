// The whole lookup against responders on loopback playing the registries:
// RDAP over HTTPS from servers with the tests' own authority, port 43 with
// referrals between WhoIs responders at host:port entries, and what the
// lookup says when a source refuses, breaks off or has no contact.
#include "core/whois/WhoisLookup.h"

#include "core/log/IpLogLine.h"
#include "core/whois/SelectionTrim.h"
#include "support/LoopbackSocket.h"
#include "support/RdapPeer.h"
#include "support/WaitUntil.h"
#include "support/WhoisPeer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <thread>

namespace {

using namespace std::chrono_literals;

// Keeps what the lookup reports in three records: the log text joined into one string, and the
// progress lines and connection states in order of arrival. A test can then compare log text by
// position and the open and close calls by plain vector equality.
class RecordingObserver : public WhoisLookupObserver {
public:
    // The parameter hides the member of the same name; without `this->` the text would be added to
    // itself and lost.
    void Append(const wxString& text) override { this->text += text; }
    void Progress(const wxString& text) override { progress.push_back(text); }
    void ConnectionOpen(bool open) override { connection.push_back(open); }
    wxString text;
    std::vector<wxString> progress;
    std::vector<bool> connection;
};

// A test fills the one request step by step: responders through Registry, a plan through AskServer
// or AskRegistry, then Run. The request lasts for the whole test, so a second Run starts with the
// time-outs, CA file and registries the first one had, unless the test sets them again.
class WhoisLookupTest : public testing::Test {
protected:
    WhoisLookupTest() {
        // The reply time-out keeps its default here; tests that depend on it set their own.
        m_request.timeouts.connect = 5s;
        m_request.abuseStrings.Add("abuse");
    }

    // A responder playing the registry `name`, entered in the registries'
    // table in its place; every name of `rewrites` in its answers becomes
    // the entry of the responder already playing that registry.
    WhoisPeer& Registry(const std::string& name, WhoisPeerOptions options,
                        const std::map<std::string, std::string>& rewrites = {}) {
        // The peer a rewrite refers to has to be registered first: its port is known once it runs,
        // and `at` throws for a name not yet in m_peers. That is why the referral tests set up the
        // last server of a chain before the one that refers to it. `options` is a copy, so the
        // caller's options stay as they were.
        for (const auto& [host, registry] : rewrites)
            options.Rewriting(host, m_peers.at(registry)->Entry());
        auto peer = std::make_unique<WhoisPeer>(options);
        // An ASSERT would not compile here, as it returns without a value and this method has to
        // return a reference.
        EXPECT_TRUE(peer->Running()) << peer->Error();
        m_request.registries.Set(name, {"127.0.0.1", peer->Port()});
        // Registering a name again replaces and destroys the earlier responder, which leaves
        // references from the earlier call dangling. Loops therefore take a new reference in each
        // round.
        return *(m_peers[name] = std::move(peer));
    }

    // The plan of a server the user added: port 43 only.
    void AskServer(const WhoisPeer& peer, const wxString& typed = "198.51.100.23") {
        // With empty registries the plan has no block to look up, so the server comes from the
        // peer's entry alone.
        const IanaRegistry none;
        m_request.plan = PlanWhoisLookup(typed, peer.Entry(), {none, "v4.xml", none, "v6.xml"}, true);
        // A failed ASSERT leaves this helper but not the calling test, which goes on to Run with
        // the plan as it stands.
        ASSERT_EQ(m_request.plan.action, WhoisLookupPlan::Action::Query) << m_request.plan.text;
    }

    // The plan of "Default - IANA" with a registry naming rdapBase (empty
    // for none) for every block, and the port-43 server moved to port43's port.
    void AskRegistry(const wxString& rdapBase, const WhoisPeer* port43, const wxString& typed = "198.51.100.23") {
        // An empty base leaves out the whole element rather than writing one with an empty server,
        // so the record looks like that of a registry without RDAP.
        const wxString rdap = rdapBase.empty() ? wxString() : "<rdap><server>" + rdapBase + "</server></rdap>";
        // The RDAP part is joined into the format string before Format fills in the prefix, so
        // rdapBase must not contain a percent sign.
        const wxString record = "<record><prefix>%s</prefix><description>TEST-RIR</description>"
                                "<whois>127.0.0.1</whois><status>ALLOCATED</status>" + rdap + "</record>";
        ASSERT_TRUE(WriteFileText(m_dir.File("v4.xml"), "<registry>" + wxString::Format(record, "198/8") + "</registry>"));
        ASSERT_TRUE(WriteFileText(m_dir.File("v6.xml"),
                                  "<registry>" + wxString::Format(record, "2a00:0000::/12") + "</registry>"));
        IanaRegistry v4, v6;
        ASSERT_TRUE(v4.Load(m_dir.File("v4.xml")));
        ASSERT_TRUE(v6.Load(m_dir.File("v6.xml")));
        m_request.plan = PlanWhoisLookup(typed, kDefaultIanaEntry, {v4, "v4.xml", v6, "v6.xml"}, true);
        ASSERT_EQ(m_request.plan.action, WhoisLookupPlan::Action::Query) << m_request.plan.text;
        // The record's whois element gives a host without a port, so the port is set after
        // planning. Without a responder it is a port where nothing listens, and a contact can then
        // come from RDAP alone.
        m_request.plan.server.port = port43 ? port43->Port() : FreeLoopbackPort();
    }

    // Starts each run with an empty recorder, so text, progress and connection states belong to
    // the last run only. The cancel flag is not reset: once a test has cancelled, later runs in it
    // would start cancelled.
    WhoisLookupOutcome Run() {
        m_observer = RecordingObserver();
        const WhoisLookupOutcome outcome = RunWhoisLookup(m_request, m_observer, m_cancel);
        if (outcome.contact) {  // the window selects the contact where the outcome places it
            EXPECT_EQ(m_observer.text.Mid(outcome.contact->pos, outcome.contact->len), outcome.contact->address);
        }
        EXPECT_FALSE(m_observer.text.Contains("\r"));
        return outcome;
    }

    // Gives an empty string when there is no contact, so that a failed comparison is reported as a
    // mismatch instead of reading an absent value.
    static wxString Contact(const WhoisLookupOutcome& outcome) {
        return outcome.contact ? outcome.contact->address : wxString();
    }
    const wxString& Text() const { return m_observer.text; }

    // Members are destroyed in reverse order, so the responders in m_peers go first and the
    // directory and the authority outlast them.
    TempDir m_dir;
    RdapAuthority m_authority;
    WhoisLookupRequest m_request;
    RecordingObserver m_observer;
    CancelFlag m_cancel;
    // Owns the responders under the registry names they play; Registry looks up the targets of
    // rewrites here.
    std::map<std::string, std::unique_ptr<WhoisPeer>> m_peers;
};

TEST_F(WhoisLookupTest, APort43LookupWritesTheSessionsLinesAndFindsTheContact) {
    WhoisPeer& ripe = Registry("RIPE", WhoisPeerOptions::Answering("ripe-noc.txt"));
    // Typed with the "IPv6:" prefix and in capitals. The query and `lookedUp` below must both have
    // the bare address in lower case.
    AskServer(ripe, "IPv6:2A00:1450:4864:20::52E");

    const WhoisLookupOutcome outcome = Run();

    EXPECT_EQ(outcome.end, WhoisLookupEnd::Finished);
    EXPECT_EQ(Contact(outcome), "noc-reports@carrier-de.example");
    EXPECT_EQ(outcome.lookedUp, "2a00:1450:4864:20::52e");
    // The peer records line ends in escaped form: the backslashes are characters of the recorded
    // string, so a query sent without CR LF would not match.
    EXPECT_EQ(ripe.Queries(), std::vector<std::string>{"2a00:1450:4864:20::52e\\r\\n"});
    const wxString waiting = "Waiting for Whois server " + ripe.Entry() + " ...";
    // The waiting text has no line break of its own, so the session's first line follows directly
    // after its dots.
    EXPECT_TRUE(Text().StartsWith(waiting + "WhoIs Session started: ")) << Text();
    EXPECT_TRUE(Text().Contains(". +++++++++++++++\nContacting Whois proxy: 127.0.0.1 at 127.0.0.1\nConnected: "));
    // The fixture must appear whole and unchanged, followed by one line break and the closing
    // lines.
    EXPECT_TRUE(Text().Contains(wxString::FromUTF8(WhoisFixture("ripe-noc.txt")) + "\nClosing connection\n"
                                "WhoIs Session Closed: "));
    EXPECT_TRUE(Text().EndsWith(". +++++++++++++++\n"));
    // Progress is reported once, in the same words the log begins with.
    EXPECT_EQ(m_observer.progress, std::vector<wxString>{waiting});
    EXPECT_EQ(outcome.statusText, "Abuse contact: noc-reports@carrier-de.example (from " + ripe.Entry() + ")");
    // Open from the connection to the session's end: what Stop stops.
    EXPECT_EQ(m_observer.connection, (std::vector<bool>{true, false}));
}

// ARIN is asked in its full form and refers to the registry that holds the
// block; the contact is that registry's answer's, never ARIN's mailbox for
// other registries' space.
TEST_F(WhoisLookupTest, ReferralsLeadFromArinToTheRegistryOfTheBlock) {
    // In each case ARIN's answer names a host, which is rewritten to the loopback entry of the
    // registry in `registry`. The expected contact is in the fixture of that registry, so finding
    // it shows that the referral was followed and the second answer was used.
    const struct {
        const char* name;
        const char* registry;  // the one ARIN refers to
        const char* host;      // its server's name in ARIN's answer
        const char* registryFixture;
        const char* arinFixture;
        const char* contact;
    } cases[] = {
        {"ReferralServer and NetType", "APNIC", "whois.apnic.net", "apnic.txt", "arin-transferred.txt",
         "abuse@netsample.test"},
        {"NetType alone", "RIPE", "whois.ripe.net", "ripe.txt", "arin-allocated.txt", "abuse@provider.example"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set up before ARIN because ARIN's answer has to carry this peer's port. Both peers are
        // new in each round, so their query lists start empty.
        WhoisPeer& target = Registry(c.registry, WhoisPeerOptions::Answering(c.registryFixture));
        // The short answer is what any other form of query would get, and it holds no contact and
        // leads nowhere. A lookup that left out "n + " would fail here, not pass by chance.
        WhoisPeer& arin = Registry("ARIN", WhoisPeerOptions::Answering("arin-short.txt").When("n + ", c.arinFixture),
                                   {{c.host, c.registry}});
        AskServer(arin, "198.51.100.23");

        const WhoisLookupOutcome outcome = Run();

        EXPECT_EQ(Contact(outcome), c.contact);
        EXPECT_EQ(arin.Queries(), std::vector<std::string>{"n + 198.51.100.23\\r\\n"});
        // The "n + " form is ARIN's own; the registry it refers to gets the bare address.
        EXPECT_EQ(target.Queries(), std::vector<std::string>{"198.51.100.23\\r\\n"});
        const wxString following = "Following referral to " + target.Entry();
        EXPECT_TRUE(Text().Contains("WhoIs Session Closed: ")) << Text();
        // The referral line stands between the end of the first session and the start of the
        // second, with nothing else in between.
        EXPECT_TRUE(Text().Contains(". +++++++++++++++\n" + following + "\nWhoIs Session started: ")) << Text();
        // The progress text ends in dots where the log line ends in a line break, so the two are
        // compared separately.
        EXPECT_EQ(m_observer.progress.back(), following + " ...");
        EXPECT_EQ(outcome.statusText, wxString("Abuse contact: ") + c.contact + " (from " + target.Entry() + ")");
    }
}

TEST_F(WhoisLookupTest, ArinsFullFormNamesTheMostSpecificNetworksContact) {
    WhoisPeer& arin = Registry("ARIN", WhoisPeerOptions::Answering("arin-short.txt").When("n + ", "arin-full.txt"));
    AskServer(arin);
    const WhoisLookupOutcome outcome = Run();
    EXPECT_EQ(Contact(outcome), "security-team@samplehosting.example");
    ASSERT_TRUE(outcome.range);
    EXPECT_EQ(outcome.range->ToString(), "198.51.100.16 - 198.51.100.31");
    EXPECT_EQ(arin.Queries(), std::vector<std::string>{"n + 198.51.100.23\\r\\n"});
}

// An answer whose range does not hold the address names no network for it.
TEST_F(WhoisLookupTest, AContactWhoseAnswerNamesAnotherRangeStandsForNoNetwork) {
    WhoisPeer& ripe = Registry("RIPE", WhoisPeerOptions::Answering("ripe.txt"));
    AskServer(ripe, "198.51.100.23");  // ripe.txt describes 192.0.2.0 - 192.0.2.255

    const WhoisLookupOutcome outcome = Run();

    EXPECT_EQ(Contact(outcome), "abuse@provider.example");
    EXPECT_FALSE(outcome.range) << outcome.range->ToString();
}

// Two hops: IANA refers to ARIN, and ARIN to the network's rwhois
// server, which answers for the customer. It keeps its connection open; its
// answer ends at its status line. The contact stands for the customer's
// network, not for IANA's /8 or ARIN's /24.
TEST_F(WhoisLookupTest, AnRwhoisReferralGivesTheCustomersContact) {
    WhoisPeer& rwhois = Registry("SHC", WhoisPeerOptions::Behaving("open", "rwhois.txt"));
    WhoisPeer& arin =
        Registry("ARIN", WhoisPeerOptions::Answering("arin-rwhois.txt")
                             .Rewriting("rwhois://rwhois.samplehosting.example:4321", "rwhois://" + rwhois.Entry()));
    WhoisPeer iana(WhoisPeerOptions::Answering("iana.txt").Rewriting("whois.arin.net", arin.Entry()));
    AskServer(iana);
    m_request.timeouts.reply = 30s;
    const auto start = SteadyClock::now();

    const WhoisLookupOutcome outcome = Run();

    EXPECT_LT(SteadyClock::now() - start, 10s);
    EXPECT_EQ(Contact(outcome), "abuse-reports@dentalpractice.example");
    ASSERT_TRUE(outcome.range);
    EXPECT_EQ(outcome.range->ToString(), "198.51.100.16 - 198.51.100.31");
    EXPECT_EQ(iana.Queries(), std::vector<std::string>{"198.51.100.23\\r\\n"});
    EXPECT_EQ(arin.Queries(), std::vector<std::string>{"n + 198.51.100.23\\r\\n"});
    EXPECT_EQ(rwhois.Queries(), std::vector<std::string>{"198.51.100.23\\r\\n"});
    EXPECT_TRUE(Text().Contains("Following referral to " + arin.Entry() + "\n"));
    EXPECT_TRUE(Text().Contains("Following referral to " + rwhois.Entry() + "\n"));
}

// Each server once, and at most three referrals.
TEST_F(WhoisLookupTest, ReferralsEndAtTheHopLimitAndNeverReturnToAServer) {
    // chain[0] is the end of the chain and chain[4] its start. Starting at 4, the three referrals
    // lead to 3, 2 and 1; the answer of 1 names 0, which would be the fourth referral and is
    // refused.
    std::vector<std::unique_ptr<WhoisPeer>> chain;
    std::string next;
    for (int i = 0; i < 5; ++i) {  // the last first, so each knows the next
        const wxString answer = m_dir.File(wxString::Format("hop%d.txt", i));
        ASSERT_TRUE(WriteFileText(answer, next.empty() ? "remarks: the end\n" : "ReferralServer: whois://" + next + "\n"));
        // Answering is given the full path of a file written by the test here, not the name of a
        // fixture.
        chain.push_back(std::make_unique<WhoisPeer>(WhoisPeerOptions::Answering(answer.utf8_string())));
        ASSERT_TRUE(chain.back()->Running());
        next = chain.back()->Entry();
    }
    AskServer(*chain.back());
    const WhoisLookupOutcome outcome = Run();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(chain[i]->Queries().size(), i >= 1 ? 1u : 0u) << i;  // the first four asked, the fifth not
    EXPECT_TRUE(Text().Contains("Not following the referral to " + chain[0]->Entry() +
                                ": at most 3 referrals are followed\n"));
    EXPECT_FALSE(outcome.contact);

    // Two servers referring to each other (answers are read at each query).
    const wxString answerA = m_dir.File("a.txt"), answerB = m_dir.File("b.txt");
    // Both peers start before their answers exist, because each answer needs the other's port. The
    // files must be written before the first query.
    WhoisPeer a(WhoisPeerOptions::Answering(answerA.utf8_string()));
    WhoisPeer b(WhoisPeerOptions::Answering(answerB.utf8_string()));
    ASSERT_TRUE(WriteFileText(answerA, "refer: " + wxString(b.Entry()) + "\n"));
    ASSERT_TRUE(WriteFileText(answerB, "refer: " + wxString(a.Entry()) + "\n"));
    AskServer(a);
    // The path is a, then b, whose answer leads back to a and is stopped there. One referral was
    // followed, so it is the repeated server that ends the lookup, not the limit of three.
    Run();
    EXPECT_EQ(a.Queries().size(), 1u);
    EXPECT_EQ(b.Queries().size(), 1u);
    EXPECT_TRUE(Text().Contains("Not following the referral to " + a.Entry() + ": it was asked already\n")) << Text();
}

// An answer may name any host and port: the query goes to WhoIs services
// only, and one server is asked once whatever name leads to it.
TEST_F(WhoisLookupTest, ReferralsReachWhoisServicesOnlyAndEachServerOnce) {
    const wxString answer = m_dir.File("referring.txt");
    WhoisPeer peer(WhoisPeerOptions::Answering(answer.utf8_string()));
    ASSERT_TRUE(peer.Running()) << peer.Error();
    const wxString port = wxString::Format("%u", unsigned{peer.Port()});
    const wxString notWhois = " is no WhoIs service (only 43, 4321 and ports above 1023 are followed)\n";
    const struct {
        const char* name;
        wxString referral;
        wxString said;
    } cases[] = {
        {"a mail server", "refer: 127.0.0.1:25",
         "Not following the referral to 127.0.0.1:25: port 25" + notWhois},
        {"rwhois on a mail server's port", "ReferralServer: rwhois://127.0.0.1:25",
         "Not following the referral to 127.0.0.1:25: port 25" + notWhois},
        {"the highest system port", "ReferralServer: whois://127.0.0.1:1023",
         "Not following the referral to 127.0.0.1:1023: port 1023" + notWhois},
        {"the server by its name", "refer: LOCALHOST:" + port,
         "Not asking LOCALHOST:" + port + ": it is 127.0.0.1:" + port + ", which was asked already\n"},
        {"the server in short", "refer: 127.1:" + port,
         "Not asking 127.1:" + port + ": it is 127.0.0.1:" + port + ", which was asked already\n"},
        {"the server as a number", "refer: 2130706433:" + port,
         "Not asking 2130706433:" + port + ": it is 127.0.0.1:" + port + ", which was asked already\n"},
    };
    size_t queries = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileText(answer, "inetnum: 198.51.100.0 - 198.51.100.255\n" + c.referral + "\n"));
        AskServer(peer);

        Run();

        EXPECT_EQ(peer.Queries().size(), ++queries);  // asked once, as the first server
        EXPECT_TRUE(Text().EndsWith(c.said + "No abuse contact found in the answer of " + peer.Entry() + "\n"))
            << Text();
        EXPECT_EQ(Text().Freq('+') / 15, 3u) << Text();  // one session: started, connected, closed
    }
}

// APNIC's answer mirrored from a national registry leads to that
// registry's server (JPNIC asked for its English answer), whose contact
// wins; when it cannot be asked or names none, the network's own address
// in APNIC's answer stands.
TEST_F(WhoisLookupTest, AnswersMirroredFromANationalRegistryLeadToIt) {
    const struct {
        const char* name;
        const char* registry;
        const char* host;  // its server in APNIC's answer
        const char* apnicFixture;
        const char* registryBehaviour;  // "" for a registry nobody answers for
        const char* registryFixture;
        const char* query;  // what the national registry is asked
        const char* contact;
        const char* from;  // "APNIC" or "registry", with ", in its remarks" after
    } cases[] = {
        {"KRNIC answers", "KRNIC", "whois.kisa.or.kr", "apnic-krnic.txt", "answer", "krnic.txt",
         "198.51.100.23\\r\\n", "abuse@sampletel-kr.example", "registry"},
        {"JPNIC answers in English", "JPNIC", "whois.nic.ad.jp", "apnic-jpnic.txt", "answer", "arin-short.txt",
         "198.51.100.23/e\\r\\n", "abuse@sample-isp.example", "registry"},
        {"KRNIC cannot be reached", "KRNIC", "whois.kisa.or.kr", "apnic-krnic.txt", "", "",
         "", "ipadmin@sampletel-kr.example", "APNIC"},
        {"TWNIC names none", "TWNIC", "whois.twnic.net", "apnic-twnic.txt", "answer", "arin-short.txt",
         "198.51.100.23\\r\\n", "abuse@sampletel-tw.example", "APNIC, in its remarks"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_peers.clear();
        std::string registryEntry = "127.0.0.1:" + std::to_string(FreeLoopbackPort());
        if (*c.registryBehaviour) {
            WhoisPeerOptions options = WhoisPeerOptions::Behaving(c.registryBehaviour, c.registryFixture);
            if (std::string(c.registry) == "JPNIC")
                options.When("198.51.100.23/e", "jpnic-en.txt");
            registryEntry = Registry(c.registry, options).Entry();
        } else {
            m_request.registries.Set(c.registry, *ParseServerEntry(registryEntry));
        }
        WhoisPeer& apnic =
            Registry("APNIC", WhoisPeerOptions::Answering(c.apnicFixture).Rewriting(c.host, registryEntry));
        AskServer(apnic);

        const WhoisLookupOutcome outcome = Run();

        EXPECT_EQ(Contact(outcome), c.contact);
        if (*c.registryBehaviour) {
            EXPECT_EQ(m_peers.at(c.registry)->Queries(), std::vector<std::string>{c.query});
        }
        EXPECT_TRUE(Text().Contains(". +++++++++++++++\nFollowing referral to " + registryEntry + "\n")) << Text();
        const std::string from = std::string(c.from);
        const wxString source = from.rfind("APNIC", 0) == 0 ? apnic.Entry() + from.substr(5) : registryEntry;
        EXPECT_EQ(outcome.statusText, wxString("Abuse contact: ") + c.contact + " (from " + source + ")");
    }
}

// A remark names the contact where the registry has none; an address that
// cannot be given to a mail server is named and refused, never cut, also
// where a Latin-1 byte stands in it.
TEST_F(WhoisLookupTest, TheContactOfARemarkIsSaidSoAndAnAddressBeyondAsciiIsRefused) {
    WhoisPeer ripe(WhoisPeerOptions::Answering("ripe-remark-contact.txt"));
    AskServer(ripe);
    const WhoisLookupOutcome remark = Run();
    EXPECT_EQ(remark.statusText,
              "Abuse contact: abuse-desk@broadband-de.example (from " + ripe.Entry() + ", in its remarks)");

    const wxString answer = m_dir.File("latin1.txt");
    {
        std::ofstream out(answer.utf8_string(), std::ios::binary);
        out << "inetnum: 198.51.100.0 - 198.51.100.255\nabuse-mailbox: r\xe9seau-abuse@isp.example\n";
    }
    WhoisPeer latin1(WhoisPeerOptions::Answering(answer.utf8_string()));
    AskServer(latin1);
    const WhoisLookupOutcome refused = Run();
    EXPECT_FALSE(refused.contact);
    const wxString said = wxString::FromUTF8("The abuse contact \"r\u00e9seau-abuse@isp.example\" of ") +
                          latin1.Entry() + " cannot be used: it holds a character outside ASCII (U+00E9";
    EXPECT_TRUE(refused.statusText.StartsWith(said)) << refused.statusText;
    EXPECT_TRUE(Text().Contains("+++++++++++++++\n" + refused.statusText + "\n")) << Text();
}

// No contact, and the registry's own words in a results line and the status.
TEST_F(WhoisLookupTest, RefusalsAndEmptyAnswersAreSaidInPlainWords) {
    // The first five answers carry words of the registry, which the result quotes; the last has
    // none, and the result says only that no contact was found.
    const struct {
        const char* fixture;
        const char* said;  // %s: the server
    } cases[] = {
        {"ripe-denied.txt", "%s refused the query: \"ERROR:201: access denied for 203.0.113.99\""},
        {"lacnic-limit.txt", "%s refused the query: \"Query rate limit exceeded. Reduced information.\""},
        {"registro-br-denied.txt", "%s refused the query: \"Permission denied.\""},
        {"afrinic.txt", "No abuse contact: %s says \"No abuse contact registered for 192.0.2.0 - 192.0.2.255\""},
        {"ripe-not-managed.txt", "%s does not manage this address: \"IPv4 address block not managed by the RIPE NCC\""},
        {"arin-short.txt", "No abuse contact found in the answer of %s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fixture);
        WhoisPeer peer(WhoisPeerOptions::Answering(c.fixture));
        AskServer(peer);
        const WhoisLookupOutcome outcome = Run();
        // A refusal is still a finished lookup. `end` tells how the lookup ran, and the status
        // text tells what came of it, so callers must not read Finished as success.
        EXPECT_EQ(outcome.end, WhoisLookupEnd::Finished);
        EXPECT_FALSE(outcome.contact);
        const wxString said = wxString::Format(c.said, peer.Entry());
        EXPECT_EQ(outcome.statusText, said);
        // The result is the last line of the log, after the session's closing line, and has the
        // same words as the status text.
        EXPECT_TRUE(Text().EndsWith("+++++++++++++++\n" + said + "\n")) << Text().Right(300);
    }
}

TEST_F(WhoisLookupTest, ACutAnswerGivesNoContactAndSaysSo) {
    WhoisPeer peer(WhoisPeerOptions::Behaving("reset", "ripe.txt"));
    AskServer(peer);
    const WhoisLookupOutcome outcome = Run();
    EXPECT_FALSE(outcome.contact);
    // The received text stays in the log, and the explanation comes before the closing line, so it
    // reads as part of the session.
    EXPECT_TRUE(Text().Contains(wxString::FromUTF8(WhoisFixture("ripe.txt")) +
                                "\nThe connection broke (Connection reset by peer): the answer was cut off, and no "
                                "contact is taken from it.\n\nClosing connection\n"))
        << Text().Right(400);
    EXPECT_EQ(outcome.statusText, "The answer of " + peer.Entry() + " was cut off: the connection broke");
}

TEST_F(WhoisLookupTest, AServerThatCannotBeFoundOrReachedIsNamed) {
    m_request.plan = PlanWhoisLookup("198.51.100.23", "no-such-host.invalid", {IanaRegistry(), "", IanaRegistry(), ""},
                                     true);
    const WhoisLookupOutcome notFound = Run();
    EXPECT_EQ(notFound.end, WhoisLookupEnd::ServerNotFound);
    EXPECT_EQ(notFound.alert, "Can't find WhoIs Server: 'no-such-host.invalid'");
    EXPECT_EQ(notFound.statusText, "The WhoIs server no-such-host.invalid was not found");
    EXPECT_EQ(Text(), "Waiting for Whois server no-such-host.invalid ...Can't find WhoIs Server: 'no-such-host.invalid'\n");

    m_request.plan.server = {"127.0.0.1", FreeLoopbackPort()};
    const WhoisLookupOutcome refused = Run();
    EXPECT_EQ(refused.end, WhoisLookupEnd::Finished);
    // The box says it in words, as the status bar does.
    EXPECT_EQ(refused.alert, wxString::Format("127.0.0.1:%u could not be reached: The attempt to connect was "
                                              "forcefully rejected.",
                                              unsigned{m_request.plan.server.port}));
    EXPECT_EQ(refused.statusText, refused.alert);
}

// The total bound holds while the connection is tried, too.
TEST_F(WhoisLookupTest, AConnectionNeverAcceptedEndsAtTheSourcesBound) {
    WhoisPeer peer(WhoisPeerOptions::Behaving("unaccepted"));
    ASSERT_TRUE(peer.Running()) << peer.Error();
    AskServer(peer);
    m_request.timeouts.connect = 30s;
    m_request.timeouts.total = 1s;
    const auto start = SteadyClock::now();

    const WhoisLookupOutcome outcome = Run();

    EXPECT_LT(SteadyClock::now() - start, 10s);
    EXPECT_TRUE(Text().Contains("\nNo connection within 1 seconds.\n")) << Text();
    EXPECT_FALSE(outcome.contact);
}

TEST_F(WhoisLookupTest, RdapAnswersFirstAndPort43IsNotAsked) {
    RdapPeer rdap(m_authority, RdapPeerOptions::Answering("ripe-top.json"));
    ASSERT_TRUE(rdap.Running()) << rdap.Error();
    WhoisPeer& ripe = Registry("RIPE", WhoisPeerOptions::Answering("ripe.txt"));
    AskRegistry(rdap.Base(), &ripe, "IPv6:2a00:1450:4864:20::52e");
    m_request.caFile = m_authority.CaFile();

    const WhoisLookupOutcome outcome = Run();

    EXPECT_EQ(Contact(outcome), "noc-reports@carrier-de.example");
    ASSERT_EQ(rdap.Requests().size(), 1u);
    EXPECT_EQ(rdap.Requests()[0].path, "/rdap/ip/2a00:1450:4864:20::52e");
    EXPECT_EQ(rdap.Requests()[0].accept, "application/rdap+json");
    EXPECT_TRUE(ripe.Queries().empty());
    EXPECT_TRUE(Text().StartsWith("Waiting for Whois server Default - IANA ...\nAsking RDAP: " + rdap.Base() +
                                  "ip/2a00:1450:4864:20::52e\nRange:    2a00:1450:4864:: - "))
        << Text();
    EXPECT_EQ(outcome.statusText, "Abuse contact: noc-reports@carrier-de.example (from RDAP, 127.0.0.1)");
    ASSERT_TRUE(outcome.range);
    EXPECT_EQ(outcome.range->ToString(), "2a00:1450:4864:: - 2a00:1450:4864:ffff:ffff:ffff:ffff:ffff");
    EXPECT_EQ(m_observer.connection, (std::vector<bool>{true, false}));
}

TEST_F(WhoisLookupTest, ARedirectBetweenRdapServersIsFollowedOverHttps) {
    RdapPeer arin(m_authority, RdapPeerOptions::Answering("arin-nested.json"));
    // Created second because it needs the address of the server it redirects to.
    RdapPeer first(m_authority, RdapPeerOptions::RedirectingTo(arin.Base()));
    ASSERT_TRUE(arin.Running() && first.Running());
    // No port-43 responder, so the contact can only be that of the redirected answer.
    AskRegistry(first.Base(), nullptr);
    m_request.caFile = m_authority.CaFile();

    const WhoisLookupOutcome outcome = Run();

    EXPECT_EQ(Contact(outcome), "security-team@samplehosting.example");
    EXPECT_EQ(first.Requests().size(), 1u);
    EXPECT_EQ(arin.Requests().size(), 1u);
    // The log names the server that answered in the end, not the one that was asked first.
    EXPECT_TRUE(Text().Contains("Answered by: " + arin.Base() + "ip/198.51.100.23\nRange:    198.51.100.0 - ")) << Text();
}

// RDAP without an answer to use: one line says why, and port 43 answers.
TEST_F(WhoisLookupTest, WithoutAnRdapContactPort43IsAsked) {
    RdapPeer tooMany(m_authority, RdapPeerOptions::WithStatus(429));
    RdapPeer noAbuse(m_authority, RdapPeerOptions::Answering("no-abuse.json"));
    RdapPeer plain(m_authority, RdapPeerOptions::Answering("arin-nested.json").OverPlainHttp());
    RdapPeer toPlain(m_authority, RdapPeerOptions::RedirectingTo(plain.Base()));
    RdapPeer silent(m_authority, RdapPeerOptions::Silent());
    RdapPeer noLocation(m_authority, RdapPeerOptions::WithStatus(302));
    RdapPeer toMail(m_authority, RdapPeerOptions::RedirectingTo("https://127.0.0.1:25/rdap/"));
    WhoisPeer& ripe = Registry("RIPE", WhoisPeerOptions::Answering("ripe.txt"));
    const wxString port43 = wxString::Format(" 127.0.0.1:%u on port 43\n", unsigned{ripe.Port()});
    const wxString noService = "\nRDAP: the registry names no https service for this address; asking" + port43;
    const struct {
        const char* name;
        wxString base;
        wxString said;  // the line, or the start of its reason (libcurl's words follow)
        bool trusted;
    } cases[] = {
        {"429", tooMany.Base(), "RDAP gave no abuse contact (HTTP status 429): asking" + port43, true},
        {"no abuse entity", noAbuse.Base(),
         "RDAP gave no abuse contact (no entity has the role \"abuse\"): asking" + port43, true},
        {"a redirect to plain http", toPlain.Base(), "RDAP gave no abuse contact (", true},
        {"a server not trusted", noAbuse.Base(), "RDAP gave no abuse contact (", false},
        {"a silent server", silent.Base(), "RDAP gave no abuse contact (", true},
        {"a redirect without a Location", noLocation.Base(),
         "RDAP gave no abuse contact (HTTP status 302 without a Location): asking" + port43, true},
        {"a redirect to a mail server's port", toMail.Base(),
         "RDAP gave no abuse contact (HTTP status 302: the redirect to https://127.0.0.1:25/rdap/ip/198.51.100.23 is "
         "not followed, as port 25 is no web port): asking" + port43,
         true},
        {"an http server in the registry", plain.Base(), noService, true},
        {"no server in the registry", "", noService, true},
    };
    m_request.timeouts.reply = 1s;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AskRegistry(c.base, &ripe);
        m_request.caFile = c.trusted ? m_authority.CaFile() : wxString();
        const auto start = SteadyClock::now();

        const WhoisLookupOutcome outcome = Run();

        EXPECT_LT(SteadyClock::now() - start, 5s);
        EXPECT_EQ(Contact(outcome), "abuse@provider.example");
        EXPECT_TRUE(Text().Contains(c.said)) << Text();
        // One line says why, after the answer's lines when there is one.
        int reasons = 0;
        for (const char* reason : {"RDAP gave no abuse contact (", "RDAP: the registry names no https service"})
            for (size_t at = Text().find(reason); at != wxString::npos; at = Text().find(reason, at + 1))
                ++reasons;
        EXPECT_EQ(reasons, 1) << Text();
        EXPECT_TRUE(Text().Contains("): asking" + port43 + "WhoIs Session started: ") ||
                    Text().Contains(noService + "WhoIs Session started: "))
            << Text();
    }
    // Nor a plain-http service put into a plan by other means.
    AskRegistry(noAbuse.Base(), &ripe);
    m_request.plan.rdapBase = plain.Base();
    EXPECT_EQ(Contact(Run()), "abuse@provider.example");
    EXPECT_TRUE(Text().Contains(noService)) << Text();
    EXPECT_TRUE(plain.Requests().empty());  // never asked over plain http
}

// A server that sends a byte now and then never falls silent for the
// reply time-out: each source ends at its total bound, and the next is asked.
TEST_F(WhoisLookupTest, ADrippingSourceEndsAtItsTotalBound) {
    RdapPeer rdap(m_authority, RdapPeerOptions::Dripping(400));
    WhoisPeer& dripping = Registry("RIPE", WhoisPeerOptions::Behaving("drip", "ripe.txt"));
    ASSERT_TRUE(rdap.Running()) << rdap.Error();
    AskRegistry(rdap.Base(), &dripping);
    m_request.caFile = m_authority.CaFile();
    m_request.timeouts.reply = 2s;
    m_request.timeouts.total = 3s;
    const auto start = SteadyClock::now();

    const WhoisLookupOutcome outcome = Run();

    EXPECT_LT(SteadyClock::now() - start, 20s);
    EXPECT_EQ(outcome.end, WhoisLookupEnd::Finished);
    EXPECT_TRUE(Text().Contains("RDAP gave no abuse contact (")) << Text();
    EXPECT_EQ(dripping.Queries(), std::vector<std::string>{"198.51.100.23\\r\\n"});
    EXPECT_TRUE(Text().Contains("\nThe server took longer than 3 seconds, the most one source may take: the session "
                                "ends here.\n\nClosing connection\n"))
        << Text();
    // What came before the drip is read as an answer.
    EXPECT_EQ(Contact(outcome), "abuse@provider.example");
}

TEST_F(WhoisLookupTest, CancellingEndsTheRdapWaitAtOnce) {
    RdapPeer silent(m_authority, RdapPeerOptions::Silent());
    AskRegistry(silent.Base(), nullptr);
    m_request.caFile = m_authority.CaFile();
    m_request.timeouts.reply = 30s;
    // Cancelled once the server has the request it never answers.
    SteadyClock::time_point cancelled;
    std::thread stopper([&] {
        EXPECT_TRUE(WaitUntil([&] { return !silent.Requests().empty(); }));
        cancelled = SteadyClock::now();
        m_cancel.Cancel();
    });
    const WhoisLookupOutcome outcome = Run();
    stopper.join();
    EXPECT_EQ(outcome.end, WhoisLookupEnd::Cancelled);
    EXPECT_LT(SteadyClock::now() - cancelled, 3s);
}

// From the address as a mail server writes it to the IP log's line.
TEST_F(WhoisLookupTest, AnIpv6AddressGoesFromTheReceivedLineToTheIpLog) {
    RdapPeer rdap(m_authority, RdapPeerOptions::Answering("ripe-top.json"));
    // The closing bracket and parenthesis are cut off before planning. The "IPv6:" prefix must be
    // gone by the time the address reaches the log line, as the last check shows.
    AskRegistry(rdap.Base(), nullptr, TrimToIpAddress("[IPv6:2a00:1450:4864:20::52e])"));
    m_request.caFile = m_authority.CaFile();

    const WhoisLookupOutcome outcome = Run();

    // An ASSERT, because the lines below read the contact.
    ASSERT_TRUE(outcome.contact);
    IpLogLine line;
    line.Start("15/12/26 07:08:45 ", "JJ-001", false);
    // Logs the address as it was looked up rather than the text as typed, which is what keeps the
    // prefix out.
    line.AddRecipient(outcome.contact->address, outcome.lookedUp);
    EXPECT_TRUE(line.Text().Contains("noc-reports@carrier-de.example")) << line.Text();
    EXPECT_TRUE(line.Text().Contains("2a00:1450:4864:20::52e")) << line.Text();
    EXPECT_FALSE(line.Text().Contains("IPv6:"));
}

}  // namespace
