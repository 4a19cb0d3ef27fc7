#include "BatchTestRows.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace {

const std::vector<TestEntry> kThree = {
    {"Sun, 3 Jan 2027 10:00:00 +0000", "a@spam.example", "one"},
    {"Sun, 3 Jan 2027 11:00:00 +0000", "b@spam.example", "two"},
    {"Sun, 3 Jan 2027 12:00:00 +0000", "c@spam.example", "three"},
};

// What a row becomes from what is found of its message.
struct RowStateCase {
    const char* name;
    std::optional<MessageSource> source;
    std::optional<NetworkDesk> desk;
    BatchState state;
    bool ticked;
    bool canSend;
};

void PrintTo(const RowStateCase& c, std::ostream* os) { *os << c.name; }

class RowState : public testing::TestWithParam<RowStateCase> {};

TEST_P(RowState, FollowsTheSourceAndTheDesk) {
    const RowStateCase& c = GetParam();
    BatchModel batch(MailboxOf({kThree[0]}));
    if (c.source)
        batch.SetSource(0, *c.source);
    if (c.desk)
        batch.SetDesk(*c.desk);
    EXPECT_EQ(batch.Row(0).state, c.state) << BatchStateName(batch.Row(0).state);
    EXPECT_EQ(batch.Row(0).ticked, c.ticked);
    EXPECT_EQ(batch.CanSend(0), c.canSend);
    EXPECT_EQ(batch.SetTicked(0, true), c.canSend) << "only a row with a source and a desk can be ticked";
    EXPECT_EQ(batch.Row(0).ticked, c.canSend);
}

MessageSource Unreadable() { return MessageSource{std::nullopt, "The file could not be read."}; }

INSTANTIATE_TEST_SUITE_P(
    Cases, RowState,
    testing::Values(
        RowStateCase{"just listed", std::nullopt, std::nullopt, BatchState::New, false, false},
        RowStateCase{"source found", SourceAt("192.0.2.7"), std::nullopt, BatchState::New, false, false},
        RowStateCase{"no source in the Received lines", SourceAt(""), std::nullopt, BatchState::NoSource, false,
                     false},
        RowStateCase{"message unreadable", Unreadable(), std::nullopt, BatchState::NoSource, false, false},
        RowStateCase{"desk found", SourceAt("192.0.2.7"),
                     DeskOf("192.0.2.7", NetworkDeskState::Found, "abuse@net.example"), BatchState::Ready, true,
                     true},
        RowStateCase{"network without contact", SourceAt("192.0.2.7"),
                     DeskOf("192.0.2.7", NetworkDeskState::NoContact), BatchState::NoContact, false, false},
        RowStateCase{"registry kept refusing", SourceAt("192.0.2.7"), DeskOf("192.0.2.7", NetworkDeskState::Refused),
                     BatchState::NoContact, false, false},
        RowStateCase{"lookup cancelled", SourceAt("192.0.2.7"), DeskOf("192.0.2.7", NetworkDeskState::Cancelled),
                     BatchState::New, false, false},
        RowStateCase{"another address's desk", SourceAt("192.0.2.7"),
                     DeskOf("192.0.2.8", NetworkDeskState::Found, "abuse@net.example"), BatchState::New, false,
                     false}),
    CaseName());

TEST(BatchModel, EachSourceAddressIsLookedUpOnceAndItsDeskServesEveryRowOfIt) {
    BatchModel batch(MailboxOf({kThree[0], kThree[1], kThree[2], kThree[0]}));
    batch.SetSource(0, SourceAt("192.0.2.7"));
    batch.SetSource(1, SourceAt("198.51.100.3"));
    batch.SetSource(2, SourceAt(""));
    batch.SetSource(3, SourceAt("192.0.2.7"));

    const std::vector<IpAddress> asked = batch.StartLookups();
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].ToString(), "192.0.2.7");
    EXPECT_EQ(asked[1].ToString(), "198.51.100.3");
    EXPECT_EQ(batch.CountOf(BatchState::LookingUp), 3u);
    EXPECT_EQ(batch.Row(2).state, BatchState::NoSource);
    EXPECT_TRUE(batch.StartLookups().empty()) << "rows being looked up are not asked for again";

    batch.SetDesk(DeskOf("192.0.2.7", NetworkDeskState::Found, "abuse@net.example", "192.0.2.0", "192.0.2.255"));
    EXPECT_EQ(batch.Row(0).state, BatchState::Ready);
    EXPECT_EQ(batch.Row(3).state, BatchState::Ready);
    EXPECT_EQ(NetworkText(batch.Row(3)), "192.0.2.0 - 192.0.2.255");
    EXPECT_EQ(DeskText(batch.Row(3)), "abuse@net.example");
    EXPECT_EQ(batch.Row(1).state, BatchState::LookingUp);
    EXPECT_EQ(batch.TickedRows(), (std::vector<size_t>{0, 3}));

    batch.SetDesk(DeskOf("198.51.100.3", NetworkDeskState::Cancelled));
    EXPECT_EQ(batch.Row(1).state, BatchState::New);
    ASSERT_EQ(batch.StartLookups().size(), 1u) << "a cancelled lookup is asked again by the next Look up all";
}

TEST(BatchModel, AMessageReportedBeforeIsUntickedAndSaysWhenAndToWhom) {
    BatchModel batch(MailboxOf({kThree[0]}));
    batch.SetSource(0, SourceAt("192.0.2.7"));
    batch.SetDesk(DeskOf("192.0.2.7", NetworkDeskState::Found, "abuse@net.example"));
    wxDateTime when(3, wxDateTime::Jan, 2027, 12, 0, 0);
    batch.SetReportedBefore(0, PriorReport{when.GetTicks(), "abuse@net.example"});

    EXPECT_EQ(batch.Row(0).state, BatchState::ReportedBefore);
    EXPECT_FALSE(batch.Row(0).ticked);
    EXPECT_EQ(batch.Row(0).note, "reported on 2027-01-03 to abuse@net.example");
    batch.SetDesk(DeskOf("192.0.2.7", NetworkDeskState::Found, "abuse@net.example"));
    EXPECT_EQ(batch.Row(0).state, BatchState::ReportedBefore) << "a desk found again keeps the mark";
    EXPECT_TRUE(batch.SetTicked(0, true)) << "the user may report it again on purpose";
}

struct OutcomeCase {
    const char* name;
    DeskSendState sent;
    BatchState state;
    bool ticked;
    const char* note;
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class Outcome : public testing::TestWithParam<OutcomeCase> {};

TEST_P(Outcome, LandsInItsRow) {
    const OutcomeCase& c = GetParam();
    BatchModel batch(MailboxOf({kThree[0]}));
    batch.SetSource(0, SourceAt("192.0.2.7"));
    batch.SetDesk(DeskOf("192.0.2.7", NetworkDeskState::Found, "abuse@net.example"));
    DeskOutcome outcome;
    outcome.state = c.sent;
    outcome.reportNumber = "ABC123";
    outcome.words = c.sent == DeskSendState::Sent ? "" : "550 no such user";
    batch.SetOutcome(0, outcome);
    EXPECT_EQ(batch.Row(0).state, c.state);
    EXPECT_EQ(batch.Row(0).ticked, c.ticked);
    EXPECT_EQ(batch.Row(0).note, c.note);
    batch.SetDesk(DeskOf("192.0.2.7", NetworkDeskState::Found, "abuse@other.example"));
    if (c.state == BatchState::Sent) {
        EXPECT_EQ(batch.Row(0).state, BatchState::Sent) << "what was sent stays sent";
        EXPECT_FALSE(batch.SetTicked(0, true)) << "a sent row is not sent twice";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Outcome,
    testing::Values(OutcomeCase{"sent", DeskSendState::Sent, BatchState::Sent, false, "ABC123"},
                    OutcomeCase{"refused", DeskSendState::Refused, BatchState::Failed, true, "550 no such user"},
                    OutcomeCase{"failed", DeskSendState::Failed, BatchState::Failed, true, "550 no such user"},
                    OutcomeCase{"cancelled before it", DeskSendState::NotSent, BatchState::Ready, true, ""}),
    CaseName());

TEST(BatchModel, TheSelectionIsOneDraftPerTickedMessageToItsNetworksDesk) {
    BatchModel batch(MailboxOf({kThree[0], kThree[1], kThree[2], kThree[0]}));
    batch.SetSource(0, SourceAt("192.0.2.7"));
    batch.SetSource(1, SourceAt("198.51.100.3"));
    batch.SetSource(2, SourceAt(""));
    batch.SetSource(3, SourceAt("203.0.113.9"));
    batch.SetDesk(DeskOf("192.0.2.7", NetworkDeskState::Found, "abuse@one.example"));
    batch.SetDesk(DeskOf("198.51.100.3", NetworkDeskState::Found, "abuse@two.example"));
    batch.SetDesk(DeskOf("203.0.113.9", NetworkDeskState::Found, "abuse@three.example"));
    batch.SetTicked(1, false);

    BatchReportSettings settings;
    settings.profile.fromAddress = "me@example.org";
    settings.subject = "Spam from your network";
    settings.preamble = wxString("Please act.");
    settings.choices.reportNumbersWanted = true;
    std::vector<uint64_t> read;
    const std::vector<BatchDraft> drafts =
        batch.DraftsOfSelection(settings, [&](size_t row) -> std::optional<wxString> {
            const MailboxEntry& entry = batch.Entry(row);
            read.push_back(entry.offset);
            if (entry.offset == 3000)
                return std::nullopt;
            return wxString::Format("Subject: spam at %llu\n\nbody\n", static_cast<unsigned long long>(entry.offset));
        });

    EXPECT_EQ(read, (std::vector<uint64_t>{0, 3000})) << "only the ticked messages are read";
    ASSERT_EQ(drafts.size(), 1u);
    const BatchDraft& draft = drafts[0];
    EXPECT_EQ(draft.row, 0u);
    EXPECT_EQ(draft.draft.to, (std::vector<wxString>{"abuse@one.example"}));
    EXPECT_EQ(draft.draft.reportAddress, "192.0.2.7");
    EXPECT_EQ(draft.draft.desk.kind, ReportKind::SourceNetwork);
    EXPECT_EQ(draft.draft.message, "Subject: spam at 0\n\nbody\n");
    EXPECT_EQ(draft.draft.subject, "Spam from your network");
    EXPECT_EQ(draft.draft.preamble, wxString("Please act."));
    EXPECT_EQ(draft.draft.profile.fromAddress, "me@example.org");
    EXPECT_TRUE(draft.draft.choices.reportNumbersWanted);
    EXPECT_EQ(batch.Row(3).state, BatchState::Failed) << "a message gone from its mailbox is not reported";
    EXPECT_FALSE(batch.Row(3).ticked);
}

}  // namespace
