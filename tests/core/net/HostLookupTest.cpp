#include "core/net/HostLookup.h"

#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <netdb.h>
#include <netinet/in.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace {

// Lookups on several threads at once (a WhoIs lookup while a report is
// sent), each given up at its deadline while the resolver still works on
// it: they all keep their given-up lookups on one list and free them from
// it. Without a lock the list was torn apart, and a lookup read a freed or
// emptied entry (AddressSanitizer: SEGV in gai_error, in about one round
// of three here). The name the resolver must ask a name server about is
// the one given up most often; without a name server the rounds are
// quicker, and fewer lookups are given up.
TEST(HostLookup, LookupsGivenUpOnSeveralThreadsAtOnceDoNotTearTheirSharedList) {
    const CancelFlag never;
    for (int round = 0; round < 4; ++round) {
        std::vector<std::thread> threads;
        for (int t = 0; t < 16; ++t) {
            threads.emplace_back([&never, t] {
                for (int i = 0; i < 3000; ++i) {
                    const wxString host = i % 3 ? "vantrel-no-such-host.invalid" : "localhost";
                    const SteadyClock::time_point deadline = SteadyClock::now();  // given up at once
                    SocketError error;
                    if ((i + t) % 2 == 0) {
                        sockaddr_in address{};
                        error = LookUpIPv4(host, deadline, never, address);
                    } else {
                        wxString name;
                        error = LookUpCanonicalName(host, deadline, never, name);
                    }
                    // Found, not found, or given up: never anything else.
                    EXPECT_TRUE(error.source != SocketError::Source::System || error.code == ETIMEDOUT)
                        << error.code;
                    EXPECT_FALSE(error.IsCancelled());
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
    }
    // The resolver finishes what was given up and each is freed; the
    // lookups that come after do not wait behind them.
    EXPECT_TRUE(WaitUntil([] { return GivenUpLookupsRunning() == 0; }, std::chrono::seconds(90)))
        << GivenUpLookupsRunning() << " still running";
}

TEST(HostLookup, FindsTheCanonicalNameAndTheAddressOfAHost) {
    const CancelFlag never;
    const SteadyClock::time_point deadline = SteadyClock::now() + std::chrono::seconds(5);
    wxString name;
    ASSERT_FALSE(LookUpCanonicalName("localhost", deadline, never, name).IsError());
    EXPECT_TRUE(name.StartsWith("localhost")) << name;  // as the hosts file names it
    sockaddr_in address{};
    ASSERT_FALSE(LookUpIPv4("127.0.0.1", deadline, never, address).IsError());
    EXPECT_EQ(ntohl(address.sin_addr.s_addr), INADDR_LOOPBACK);
}

// Every address of a name, each once, as the site lookups resolve the hosts
// a spam links to: the names the resolver answers here from the hosts file
// or as written, and a name no resolver knows.
TEST(HostLookup, FindsEveryAddressOfAHostOnce) {
    const struct {
        const char* name;
        const char* host;
        std::vector<wxString> addresses;  // empty: not found
    } cases[] = {
        {"an IPv4 address as written", "127.0.0.1", {"127.0.0.1"}},
        {"an IPv6 address as written", "::1", {"::1"}},
        {"an IPv4 address written as IPv6", "::ffff:127.0.0.2", {"127.0.0.2"}},
        {"a name of the hosts file", "localhost", {"127.0.0.1"}},
        {"a name nobody knows", "vantrel-no-such-host.invalid", {}},
    };
    const CancelFlag never;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<IpAddress> found;
        const SocketError error =
            LookUpAddresses(c.host, SteadyClock::now() + std::chrono::seconds(10), never, found);
        if (c.addresses.empty()) {
            EXPECT_EQ(error.source, SocketError::Source::Resolver);
            EXPECT_TRUE(error.code == EAI_NONAME || error.code == EAI_NODATA) << error.code;
            EXPECT_TRUE(found.empty());
            continue;
        }
        ASSERT_FALSE(error.IsError()) << SocketErrorText(error);
        std::vector<wxString> texts;
        for (const IpAddress& address : found)
            texts.push_back(address.ToString());
        if (wxString(c.host) == "localhost") {  // ::1 too where the hosts file names it
            texts.erase(std::remove(texts.begin(), texts.end(), "::1"), texts.end());
        }
        EXPECT_EQ(texts, c.addresses);  // once, though the resolver names each for every socket type
    }
}

TEST(HostLookup, ARaisedCancelFlagEndsAnAddressLookupBeforeItStarts) {
    CancelFlag cancel;
    cancel.Cancel();
    std::vector<IpAddress> found;
    EXPECT_TRUE(LookUpAddresses("localhost", SteadyClock::now() + std::chrono::seconds(10), cancel, found).IsCancelled());
    EXPECT_TRUE(found.empty());
}

}  // namespace
