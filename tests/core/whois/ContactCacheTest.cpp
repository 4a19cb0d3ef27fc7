// The desks found, kept for their networks while they are fresh, handed out
// and taken back as plain values, and shared by lookups running at once.
#include "core/whois/ContactCache.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace std::chrono_literals;

NetworkRange Range(const char* text) { return *ParseNetworkRange(text); }
IpAddress Address(const char* text) { return *ParseIpAddress(text); }

class ContactCacheTest : public testing::Test {
protected:
    WallClock::time_point m_now = WallClock::time_point(1767225600s);  // 2026-01-01
    ContactCache m_cache{1h, [this] { return m_now; }};

    wxString ContactOf(const char* address) const {
        const std::optional<CachedContact> entry = m_cache.Find(Address(address));
        return entry ? entry->contact : wxString();
    }
};

TEST_F(ContactCacheTest, GivesTheNarrowestNetworkThatHoldsTheAddress) {
    m_cache.Store(Range("198.51.0.0/16"), "abuse@provider.example", m_now);
    m_cache.Store(Range("198.51.100.16/28"), "abuse@customer.example", m_now);
    m_cache.Store(Range("2001:db8::/32"), "abuse@v6.example", m_now);

    EXPECT_EQ(ContactOf("198.51.100.20"), "abuse@customer.example");
    EXPECT_EQ(ContactOf("198.51.100.32"), "abuse@provider.example");
    EXPECT_EQ(ContactOf("198.51.0.0"), "abuse@provider.example");
    EXPECT_EQ(ContactOf("2001:db8:1::1"), "abuse@v6.example");
    EXPECT_EQ(ContactOf("198.52.0.1"), "");
    EXPECT_EQ(ContactOf("::ffff:198.51.100.20"), "abuse@customer.example");  // the same address
    const std::optional<CachedContact> entry = m_cache.Find(Address("198.51.100.20"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->range, Range("198.51.100.16/28"));
    EXPECT_EQ(entry->found, m_now);
}

TEST_F(ContactCacheTest, AnEntryIsFreshForItsLifetimeOnly) {
    m_cache.Store(Range("192.0.2.0/24"), "abuse@old.example", m_now);
    m_now += 59min;
    EXPECT_EQ(ContactOf("192.0.2.1"), "abuse@old.example");
    m_now += 1min;
    EXPECT_EQ(ContactOf("192.0.2.1"), "");
    EXPECT_TRUE(m_cache.Entries().empty());

    // Found "later" than now: the clock was set back, and the entry is not trusted.
    m_cache.Store(Range("192.0.2.0/24"), "abuse@future.example", m_now + 1min);
    EXPECT_EQ(ContactOf("192.0.2.1"), "");
}

TEST_F(ContactCacheTest, ANewDeskForARangeTakesThePlaceOfTheOldOne) {
    m_cache.Store(Range("192.0.2.0/24"), "abuse@old.example", m_now);
    m_now += 10min;
    m_cache.Store(Range("192.0.2.0/24"), "abuse@new.example", m_now);
    EXPECT_EQ(ContactOf("192.0.2.1"), "abuse@new.example");
    ASSERT_EQ(m_cache.Entries().size(), 1u);
    m_now += 55min;  // past the old entry's lifetime, within the new one's
    EXPECT_EQ(ContactOf("192.0.2.1"), "abuse@new.example");
}

TEST_F(ContactCacheTest, EntriesGoToTheNextRunAndComeBackWithoutTheUnusableOnes) {
    m_cache.Store(Range("192.0.2.0/24"), "abuse@kept.example", m_now - 10min);
    m_cache.Store(Range("203.0.113.0/24"), "abuse@stale.example", m_now - 2h);
    const std::vector<CachedContact> kept = m_cache.Entries();
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept[0].contact, "abuse@kept.example");

    std::vector<CachedContact> file = kept;
    const IpAddress first = Address("198.51.100.255");
    const IpAddress last = Address("198.51.100.0");
    file.push_back({{first, last}, "abuse@backwards.example", m_now});               // the wrong way round
    file.push_back({Range("0.0.0.0/0"), "abuse@everyone.example", m_now});           // no network is that wide
    file.push_back({Range("198.51.100.0/24"), "not a mail address", m_now});          // no desk
    file.push_back({Range("203.0.113.0/24"), "abuse@stale.example", m_now - 2h});    // stale
    file.push_back({Range("192.0.2.0/24"), "abuse@older.example", m_now - 20min});   // the same range, older
    ContactCache next(1h, [this] { return m_now; });
    next.Restore(file);

    const std::vector<CachedContact> restored = next.Entries();
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0].contact, "abuse@kept.example");
    EXPECT_EQ(restored[0].range, Range("192.0.2.0/24"));
    EXPECT_EQ(restored[0].found, m_now - 10min);
    EXPECT_FALSE(next.Find(Address("198.51.100.7")));
    EXPECT_FALSE(next.Find(Address("8.8.8.8")));
}

// Site lookups run a few at a time, each storing what it found.
TEST_F(ContactCacheTest, LookupsAtOnceLoseNoDesk) {
    constexpr int kThreads = 4;
    constexpr int kEach = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([this, t] {
            for (int i = 0; i < kEach; ++i) {
                const IpAddress first = IpAddress::FromV4(0x0A000000u + static_cast<uint32_t>((t * kEach + i) << 8));
                const IpAddress last = IpAddress::FromV4(first.V4() + 255);
                m_cache.Store({first, last}, "abuse@net.example", m_now);
                EXPECT_TRUE(m_cache.Find(IpAddress::FromV4(first.V4() + 7)));
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(m_cache.Entries().size(), size_t{kThreads * kEach});
}

}  // namespace
