#include "core/sites/MessageSites.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

const UrlShorteners& Shorteners() {
    static const UrlShorteners list = UrlShorteners::Parse("bit.ly\nt.co\n");
    return list;
}

MessageSites SitesOf(const std::string& message, const SiteLimits& limits = SiteLimits()) {
    return FindMessageSites(wxString::FromUTF8(message.data(), message.size()), Shorteners(), limits);
}

// What a link comes to, in the few words a test states it in.
struct Seen {
    LinkPlace place;
    std::string url;
    std::string asciiHost;
    std::string wrapperName = {};
    bool deceptive = false;
    bool shortener = false;

    bool operator==(const Seen& other) const {
        return place == other.place && url == other.url && asciiHost == other.asciiHost &&
               wrapperName == other.wrapperName && deceptive == other.deceptive && shortener == other.shortener;
    }
};

void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "{place " << static_cast<int>(seen.place) << ", " << seen.url << ", host " << seen.asciiHost
         << ", wrapper '" << seen.wrapperName << "'" << (seen.deceptive ? ", deceptive" : "")
         << (seen.shortener ? ", shortener" : "") << "}";
}

std::vector<Seen> SeenLinks(const MessageSites& sites) {
    std::vector<Seen> seen;
    for (const SiteLink& link : sites.links)
        seen.push_back(Seen{link.place, std::string(link.url.utf8_str()), std::string(link.asciiHost.utf8_str()),
                            std::string(link.wrapperName.utf8_str()), link.deceptive, link.shortener});
    return seen;
}

// Every link is listed under its host, and each host under its links.
void ExpectHostsHoldTheirLinks(const MessageSites& sites) {
    size_t listed = 0;
    for (const SiteHost& host : sites.hosts) {
        EXPECT_FALSE(host.links.empty()) << host.asciiHost;
        for (size_t index : host.links) {
            ASSERT_LT(index, sites.links.size());
            EXPECT_EQ(sites.links[index].asciiHost, host.asciiHost);
        }
        listed += host.links.size();
    }
    EXPECT_EQ(listed, sites.links.size());
}

struct SpamCase {
    const char* name;
    std::string message;
    std::vector<Seen> links;
};

void PrintTo(const SpamCase& spam, std::ostream* out) { *out << spam.name; }

class RealShapedSpam : public testing::TestWithParam<SpamCase> {};

TEST_P(RealShapedSpam, GivesTheLinksAReaderWouldFollow) {
    const MessageSites sites = SitesOf(GetParam().message);
    EXPECT_EQ(SeenLinks(sites), GetParam().links);
    ExpectHostsHoldTheirLinks(sites);
}

const std::string kHeader = "From: \"Deals\" <deals@sender.example>\r\nTo: you@example.org\r\n"
                            "Subject: Offer\r\nMIME-Version: 1.0\r\n";

INSTANTIATE_TEST_SUITE_P(
    Messages, RealShapedSpam,
    testing::Values(
        SpamCase{"QuotedPrintableHtmlWithSoftBreaksInHref",
                 kHeader +
                     "Content-Type: text/html; charset=iso-8859-1\r\n"
                     "Content-Transfer-Encoding: quoted-printable\r\n\r\n"
                     "<html><body><p>Caf=E9 deals!</p><a href=3D\"https://offers.example-shop.biz/deal?id=3D12=\r\n"
                     "34&amp;src=3Dmail\">Shop now</a>\r\n"
                     "<img SRC=3D'http://img.example-cdn.net/p.gif' width=3D1>\r\n"
                     "<form method=3Dpost action=3Dhttps://collect.example-forms.info/post>=\r\n"
                     "<input type=3Dsubmit></form></body></html>\r\n",
                 {{LinkPlace::HtmlHref, "https://offers.example-shop.biz/deal?id=1234&src=mail",
                   "offers.example-shop.biz"},
                  {LinkPlace::HtmlSrc, "http://img.example-cdn.net/p.gif", "img.example-cdn.net"},
                  {LinkPlace::HtmlAction, "https://collect.example-forms.info/post", "collect.example-forms.info"}}},
        SpamCase{"Base64PlainTextWithABareHost",
                 // "Visit https://cheap-meds.example/buy now! Or www.pills.example.biz/offer."
                 kHeader + "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                           "VmlzaXQgaHR0cHM6Ly9jaGVhcC1tZWRzLmV4YW1wbGUvYnV5IG5vdyEgT3Igd3d3LnBp\r\n"
                           "bGxzLmV4YW1wbGUuYml6L29mZmVyLg==\r\n",
                 {{LinkPlace::Text, "https://cheap-meds.example/buy", "cheap-meds.example"},
                  {LinkPlace::BareHost, "http://www.pills.example.biz/offer", "www.pills.example.biz"}}},
        SpamCase{"MultipartAlternativeWithBothParts",
                 kHeader + "Content-Type: multipart/alternative; boundary=\"b1\"\r\n\r\n"
                           "--b1\r\nContent-Type: text/plain\r\n\r\nGo to http://a.example.org/x today\r\n"
                           "--b1\r\nContent-Type: text/html\r\n\r\n<a href=\"http://a.example.org/x\">here</a>\r\n"
                           "--b1--\r\n",
                 {{LinkPlace::Text, "http://a.example.org/x", "a.example.org"},
                  {LinkPlace::HtmlHref, "http://a.example.org/x", "a.example.org"}}},
        SpamCase{"AttachedMessageSpam",
                 kHeader + "Content-Type: multipart/mixed; boundary=\"outer\"\r\n\r\n"
                           "--outer\r\nContent-Type: text/plain\r\n\r\nForwarded spam below.\r\n"
                           "--outer\r\nContent-Type: message/rfc822\r\n\r\n"
                           "From: x@spam.example\r\nSubject: inner\r\n"
                           "Content-Type: text/plain\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
                           "Claim at http://inner.example.net/p?a=3D1\r\n"
                           "--outer--\r\n",
                 {{LinkPlace::Text, "http://inner.example.net/p?a=1", "inner.example.net"}}},
        SpamCase{"InternationalisedHostInBothForms",
                 kHeader + "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: 8bit\r\n\r\n"
                           "http://B\xc3\xbc" "cher.example/kaufen and http://xn--bcher-kva.example/x\r\n",
                 {{LinkPlace::Text, "http://B\xc3\xbc" "cher.example/kaufen", "xn--bcher-kva.example"},
                  {LinkPlace::Text, "http://xn--bcher-kva.example/x", "xn--bcher-kva.example"}}},
        SpamCase{"DefangedLinks",
                 kHeader + "Content-Type: text/plain\r\n\r\n"
                           "Seen: hxxp://evil[.]example/login, (hXXps://bad(dot)example(dot)com/p) "
                           "and fxp://files[.]example.net/ and www[.]fake-bank.example/verify.\r\n",
                 {{LinkPlace::Text, "http://evil.example/login", "evil.example"},
                  {LinkPlace::Text, "https://bad.example.com/p", "bad.example.com"},
                  {LinkPlace::Text, "ftp://files.example.net/", "files.example.net"},
                  {LinkPlace::BareHost, "http://www.fake-bank.example/verify", "www.fake-bank.example"}}},
        SpamCase{"Redirectors",
                 kHeader + "Content-Type: text/plain\r\n\r\n"
                           "https://www.google.com/url?sa=t&q=http%3A%2F%2Fg.example.com%2Fa%3Fb%3D1&usg=x\r\n"
                           "https://eur01.safelinks.protection.outlook.com/?url=https%3A%2F%2Fs.example.com%2Fp"
                           "&data=05%7C01&sdata=abc&reserved=0\r\n"
                           "https://urldefense.proofpoint.com/v2/url?u=http-3A__p2.example.com_a-3Fb-3D1&d=DwMF&c=x\r\n"
                           "https://urldefense.com/v3/__http://p3.example.com/a*b__;Iw!!ABC!xyz$\r\n"
                           "https://l.facebook.com/l.php?u=https%3A%2F%2Ff.example.com%2F&h=AT0\r\n"
                           "https://www.google.com/search?q=http://not.example/\r\n"
                           "https://l.facebook.com/l.php?u=HTTPS%3A%2F%2Fcase.example.com%2F\r\n",
                 {{LinkPlace::Text, "http://g.example.com/a?b=1", "g.example.com", "Google"},
                  {LinkPlace::Text, "https://s.example.com/p", "s.example.com", "Safe Links"},
                  {LinkPlace::Text, "http://p2.example.com/a?b=1", "p2.example.com", "Proofpoint"},
                  {LinkPlace::Text, "http://p3.example.com/a#b", "p3.example.com", "Proofpoint"},
                  {LinkPlace::Text, "https://f.example.com/", "f.example.com", "Facebook"},
                  {LinkPlace::Text, "https://www.google.com/search?q=http://not.example/", "www.google.com"},
                  {LinkPlace::Text, "https://case.example.com/", "case.example.com", "Facebook"}}},
        SpamCase{"DeceptiveAnchorText",
                 kHeader + "Content-Type: text/html\r\n\r\n"
                           "<a href=\"http://paypa1-login.example/\"><b>https://www.paypal.com</b></a>\r\n"
                           "<a href=\"https://www.paypal.com/signin\">paypal.com/signin</a>\r\n"
                           "<a href=\"https://eur01.safelinks.protection.outlook.com/?url=https%3A%2F%2Fwww.paypal.com"
                           "%2F&amp;data=1\">https://www.paypal.com/</a>\r\n"
                           "<a href=\"http://track.example.net/c\">Log in now</a>\r\n",
                 {{LinkPlace::HtmlHref, "http://paypa1-login.example/", "paypa1-login.example", "", true},
                  {LinkPlace::HtmlHref, "https://www.paypal.com/signin", "www.paypal.com"},
                  {LinkPlace::HtmlHref, "https://www.paypal.com/", "www.paypal.com", "Safe Links"},
                  {LinkPlace::HtmlHref, "http://track.example.net/c", "track.example.net"}}},
        SpamCase{"ShortLinks",
                 kHeader + "Content-Type: text/plain\r\n\r\nhttps://bit.ly/3xYzAb and http://www.t.co/q and "
                           "https://notbit.ly/x\r\n",
                 {{LinkPlace::Text, "https://bit.ly/3xYzAb", "bit.ly", "", false, true},
                  {LinkPlace::Text, "http://www.t.co/q", "www.t.co", "", false, true},
                  {LinkPlace::Text, "https://notbit.ly/x", "notbit.ly"}}},
        SpamCase{"BareHostsAndWhatIsNoHost",
                 kHeader + "Content-Type: text/plain\r\n\r\n"
                           "Order at www.example.biz/offer or shop.example.co.uk/sale (e.g. today), "
                           "see www.plain.example.com. Not text/plain, 1.5/2, user@mail.example.com/x, or a.b/c.\r\n",
                 {{LinkPlace::BareHost, "http://www.example.biz/offer", "www.example.biz"},
                  {LinkPlace::BareHost, "http://shop.example.co.uk/sale", "shop.example.co.uk"},
                  {LinkPlace::BareHost, "http://www.plain.example.com", "www.plain.example.com"}}},
        SpamCase{"TextThatIsNoMimeMessage",
                 "Dear friend,\n\nclick http://x.example.org/y to win.\n",
                 {{LinkPlace::Text, "http://x.example.org/y", "x.example.org"}}},
        SpamCase{"HtmlPastedWithoutHeaders",
                 "<html><a href='http://pasted.example.org/'>go</a> or https://text.example.org/</html>",
                 {{LinkPlace::HtmlHref, "http://pasted.example.org/", "pasted.example.org"},
                  {LinkPlace::Text, "https://text.example.org/", "text.example.org"}}},
        SpamCase{"AttributesThatGoToNoSite",
                 kHeader + "Content-Type: text/html\r\n\r\n"
                           "<a href=\"mailto:sales@spam.example\">mail</a><a href=\"javascript:go('http://js.example/')\">"
                           "x</a><a href=\"/local/page.html\">y</a><img src=3D\"http://undecoded.example.com/\">"
                           "<img src=\"//cdn.example.com/p.gif\">\r\n",
                 {{LinkPlace::HtmlSrc, "http://cdn.example.com/p.gif", "cdn.example.com"}}},
        SpamCase{"BytesThatAreNoUtf8",
                 // "http://a.example.com/\xff\xfe x https://www.google.com/url?q=http%3A%2F%2Fb.example.com%2F%FF"
                 kHeader + "Content-Type: text/plain; charset=utf-8\r\nContent-Transfer-Encoding: base64\r\n\r\n"
                           "aHR0cDovL2EuZXhhbXBsZS5jb20v//4geCBodHRwczovL3d3dy5nb29nbGUuY29tL3VybD9xPWh0dHAlM0ElMkYl"
                           "MkZiLmV4YW1wbGUuY29tJTJGJUZGCg==\r\n",
                 {{LinkPlace::Text, "http://a.example.com/\xef\xbf\xbd\xef\xbf\xbd", "a.example.com"},
                  {LinkPlace::Text, "http://b.example.com/\xef\xbf\xbd", "b.example.com", "Google"}}},
        SpamCase{"EntitiesInAttributes",
                 kHeader + "Content-Type: text/html\r\n\r\n"
                           "<a href=\"http&#x3A;&#47;&#47;ent.example.com&#x2F;a?x=1&amp;y=2\">x</a>"
                           "<a href=\"  http://spaced.example.com/a\r\n b \">y</a>\r\n",
                 {{LinkPlace::HtmlHref, "http://ent.example.com/a?x=1&y=2", "ent.example.com"},
                  {LinkPlace::HtmlHref, "http://spaced.example.com/a b", "spaced.example.com"}}}),
    [](const testing::TestParamInfo<SpamCase>& info) { return std::string(info.param.name); });

TEST(MessageSites, HostsAreDistinctInOrderOfFirstAppearanceWithTheirRegisteredDomains) {
    const MessageSites sites = SitesOf(kHeader + "Content-Type: text/plain; charset=utf-8\r\n\r\n"
                                                 "http://b.shop.example.co.uk/1 http://WWW.Example.com/2 "
                                                 "http://b.shop.example.co.uk/3 http://b\xc3\xbc" "cher.example/ "
                                                 "http://[2001:db8::1]/x http://192.0.2.7/y\r\n");
    ASSERT_EQ(sites.hosts.size(), 5u);
    EXPECT_EQ(sites.hosts[0].asciiHost, "b.shop.example.co.uk");
    EXPECT_EQ(sites.hosts[0].registeredDomain, "example.co.uk");
    EXPECT_EQ(sites.hosts[0].links, (std::vector<size_t>{0, 2}));
    EXPECT_EQ(sites.hosts[1].asciiHost, "www.example.com");
    EXPECT_EQ(sites.hosts[1].registeredDomain, "example.com");
    EXPECT_EQ(sites.hosts[2].host, wxString::FromUTF8("b\xc3\xbc" "cher.example"));
    EXPECT_EQ(sites.hosts[2].asciiHost, "xn--bcher-kva.example");
    EXPECT_EQ(sites.hosts[3].asciiHost, "[2001:db8::1]");
    EXPECT_EQ(sites.hosts[4].asciiHost, "192.0.2.7");
    EXPECT_EQ(sites.hosts[4].registeredDomain, "");
    EXPECT_EQ(sites.links[1].written, "http://WWW.Example.com/2");
}

std::string NestedMultiparts(size_t depth, const std::string& inner) {
    std::string message = kHeader;
    for (size_t i = 0; i < depth; ++i)
        message += "Content-Type: multipart/mixed; boundary=\"b" + std::to_string(i) + "\"\r\n\r\n--b" +
                   std::to_string(i) + "\r\n";
    message += "Content-Type: text/plain\r\n\r\n" + inner + "\r\n";
    for (size_t i = depth; i-- > 0;)
        message += "--b" + std::to_string(i) + "--\r\n";
    return message;
}

TEST(MessageSites, HostileMessagesEndWithinTheirBounds) {
    // Ten thousand multiparts within each other: the links of the text.
    EXPECT_EQ(SeenLinks(SitesOf(NestedMultiparts(10000, "http://deep.example.com/"))),
              (std::vector<Seen>{{LinkPlace::Text, "http://deep.example.com/", "deep.example.com"}}));
    // A URL of 1 MiB is no link; the one after it is.
    EXPECT_EQ(SeenLinks(SitesOf("http://long.example.com/" + std::string(1 << 20, 'a') + " http://ok.example.com/")),
              (std::vector<Seen>{{LinkPlace::Text, "http://ok.example.com/", "ok.example.com"}}));
    // Unterminated tags, quotes, comments and anchors.
    EXPECT_EQ(SeenLinks(SitesOf(kHeader + "Content-Type: text/html\r\n\r\n<a href='http://open.example.com/'>go"
                                          "<img src=\"http://img.example.com/x")),
              (std::vector<Seen>{{LinkPlace::HtmlHref, "http://open.example.com/", "open.example.com"},
                                 {LinkPlace::HtmlSrc, "http://img.example.com/x", "img.example.com"}}));
    EXPECT_TRUE(SitesOf(kHeader + "Content-Type: text/html\r\n\r\n<!-- http://hidden.example.com/ <a href=")
                    .links.empty());
    // NUL bytes end a link as a blank does.
    EXPECT_EQ(SeenLinks(SitesOf(std::string("http://a.example.com/\0http://b.example.com/\0", 44))),
              (std::vector<Seen>{{LinkPlace::Text, "http://a.example.com/", "a.example.com"},
                                 {LinkPlace::Text, "http://b.example.com/", "b.example.com"}}));
}

TEST(MessageSites, LimitsBoundWhatIsTaken) {
    std::string many;
    for (int i = 0; i < 30; ++i)
        many += "http://h" + std::to_string(i % 3) + ".example.com/" + std::to_string(i) + "\n";
    SiteLimits limits;
    limits.links = 10;
    const MessageSites sites = SitesOf(many, limits);
    EXPECT_EQ(sites.links.size(), 10u);
    EXPECT_EQ(sites.hosts.size(), 3u);
    ExpectHostsHoldTheirLinks(sites);

    limits = SiteLimits();
    limits.urlLength = 24;
    EXPECT_EQ(SeenLinks(SitesOf("http://short.example/ http://much-longer.example.com/", limits)),
              (std::vector<Seen>{{LinkPlace::Text, "http://short.example/", "short.example"}}));

    // Parts past the bound of parts, or of decoded bytes, are left.
    const std::string twoParts = kHeader + "Content-Type: multipart/mixed; boundary=\"m\"\r\n\r\n"
                                           "--m\r\nContent-Type: text/plain\r\n\r\nhttp://first.example.com/\r\n"
                                           "--m\r\nContent-Type: text/plain\r\n\r\nhttp://second.example.com/\r\n--m--\r\n";
    limits = SiteLimits();
    limits.parts = 2;
    EXPECT_EQ(SitesOf(twoParts, limits).links.size(), 1u);
    limits = SiteLimits();
    limits.decodedBytes = 40;
    EXPECT_EQ(SitesOf(twoParts, limits).links.size(), 1u);
    EXPECT_EQ(SitesOf(twoParts).links.size(), 2u);

    // Latin-1 grows in its conversion to UTF-8: the first part decodes to
    // more than the whole bound, and nothing is taken after it.
    std::string accents;
    for (int i = 0; i < 30; ++i)
        accents += "\xc3\xa9";
    const std::string growing = kHeader + "Content-Type: multipart/mixed; boundary=\"m\"\r\n\r\n"
                                          "--m\r\nContent-Type: text/plain; charset=iso-8859-1\r\n\r\n"
                                          "http://first.example.com/ " + accents + "\r\n"
                                          "--m\r\nContent-Type: text/plain\r\n\r\nhttp://second.example.com/\r\n--m--\r\n";
    limits = SiteLimits();
    limits.decodedBytes = 100;
    EXPECT_EQ(SeenLinks(SitesOf(growing, limits)),
              (std::vector<Seen>{{LinkPlace::Text, "http://first.example.com/", "first.example.com"}}));
}

// Past the first few links the list grows: each link stays as it is found
// alone, every text and mark of it.
TEST(MessageSites, ManyLinksStayAsEachIsFoundAlone) {
    const std::vector<std::string> kinds = {
        "<a href=\"https://eur01.safelinks.protection.outlook.com/?url=https%3A%2F%2Fwrapped.example.com%2Fa\">x</a>",
        "<a href=\"https://bit.ly/abc\">short</a>",
        "<a href=\"http://paypa1-login.example/\">https://www.paypal.com</a>",
        "<img src=\"//xn--bcher-kva.example/pic.png\">",
        "<a href=\"hxxp://defanged[.]example[.]com/x\">y</a>",
    };
    const auto message = [](const std::string& html) {
        return kHeader + "Content-Type: text/html\r\n\r\n" + html;
    };
    std::string html;
    for (int i = 0; i < 100; ++i)
        html += kinds[static_cast<size_t>(i) % kinds.size()] + "\n";
    const MessageSites sites = SitesOf(message(html));
    ASSERT_EQ(sites.links.size(), 100u);
    ExpectHostsHoldTheirLinks(sites);
    for (size_t i = 0; i < sites.links.size(); ++i) {
        const MessageSites alone = SitesOf(message(kinds[i % kinds.size()]));
        ASSERT_EQ(alone.links.size(), 1u);
        const SiteLink& expected = alone.links[0];
        const SiteLink& link = sites.links[i];
        EXPECT_EQ(link.written, expected.written) << i;
        EXPECT_EQ(link.url, expected.url) << i;
        EXPECT_EQ(link.host, expected.host) << i;
        EXPECT_EQ(link.asciiHost, expected.asciiHost) << i;
        EXPECT_EQ(link.place, expected.place) << i;
        EXPECT_EQ(link.wrapper, expected.wrapper) << i;
        EXPECT_EQ(link.wrapperName, expected.wrapperName) << i;
        EXPECT_EQ(link.deceptive, expected.deceptive) << i;
        EXPECT_EQ(link.shortener, expected.shortener) << i;
    }
    // The kinds differ in every mark, so a mark lost in growing shows.
    const MessageSites first = SitesOf(message(kinds[0] + kinds[1] + kinds[2]));
    ASSERT_EQ(first.links.size(), 3u);
    EXPECT_FALSE(first.links[0].wrapper.empty());
    EXPECT_TRUE(first.links[1].shortener);
    EXPECT_TRUE(first.links[2].deceptive);
}

}  // namespace
