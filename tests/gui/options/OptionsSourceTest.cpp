// "My mail hosts" and the report's summary switch in the options dialog:
// shown as stored, checked, stored on OK only, and in force at once for the
// message shown.
#include "OptionsFixture.h"

#include "app/MyApp.h"
#include "core/report/ReportSummary.h"
#include "core/trace/MailHosts.h"
#include "frame/MyFrame.h"

namespace {

// The spam went to the user's old address, which forwards to the new one.
const char* const kForwarded =
    "Received: from fwd.forward.example (fwd.forward.example [198.51.100.7])\n"
    "\tby mx.mailbox.example (Postfix) with ESMTPS id X1; Tue, 5 Mar 2024 10:42:19 +0000\n"
    "Received: from spam.example (unknown [203.0.113.9])\n"
    "\tby fwd.forward.example (Postfix) with ESMTP id Y2; Tue, 5 Mar 2024 10:42:18 +0000\n"
    "\n"
    "Buy now!\n";

}  // namespace

TEST_F(OptionsTest, MyMailHostsAndTheSummarySwitchAreStoredOnOkOnly) {
    wxConfigBase& config = *wxGetApp().GetConfig();
    StoreMailHosts(config, MailHosts::Parse("mx.mailbox.example"));
    Frame()->ShowMessage(kForwarded);
    EXPECT_EQ(Probe().SourceAddress(), "198.51.100.7");

    // Cancel drops what was typed.
    wxTEST_DIALOG(OpenOptions(), ExpectOptions([](OptionsProbe& options) {
                      EXPECT_EQ(options.MailHosts()->GetValue(), "mx.mailbox.example");
                      EXPECT_TRUE(options.ReportSummary()->GetValue());
                      options.MailHosts()->ChangeValue("forward.example");
                      OptionsProbe::Tick(options.ReportSummary(), false);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(ReadMailHosts(config).Text(), "mx.mailbox.example");
    EXPECT_TRUE(ReadSummaryWanted(config));

    // An entry that is no host, address or range keeps the dialog open and
    // is named; once mended, OK stores the list and the switch.
    wxTEST_DIALOG(OpenOptions(), ExpectOptions([](OptionsProbe& options) {
                      options.MailHosts()->ChangeValue("mailbox.example, 198.51.100.0/33, forward.example");
                      OptionsProbe::Tick(options.ReportSummary(), false);
                      EXPECT_FALSE(options.PressOk());
                      options.MailHosts()->ChangeValue("mailbox.example; forward.example 2001:db8:5::/48");
                      EXPECT_TRUE(options.PressOk());
                      return wxID_OK;
                  }),
                  ExpectMessage(wxID_OK, "\"198.51.100.0/33\""));
    EXPECT_EQ(ReadMailHosts(config).Text(), "mailbox.example, forward.example, 2001:db8:5::/48");
    EXPECT_FALSE(ReadSummaryWanted(config));

    // The forwarder is now one of the user's own hosts: the source of the
    // message shown is at once the host that sent to it.
    EXPECT_EQ(Probe().SourceAddress(), "203.0.113.9");
    EXPECT_EQ(Selected(), "203.0.113.9");
    EXPECT_EQ(Controls().StatusText(0), "Source 203.0.113.9 (Received line 2)");
    EXPECT_TRUE(Controls().LogPane()->GetValue().Contains("Source 203.0.113.9: handed to fwd.forward.example at "))
        << Controls().LogPane()->GetValue();

    wxTEST_DIALOG(OpenOptions(), ExpectOptions([](OptionsProbe& options) {
                      EXPECT_EQ(options.MailHosts()->GetValue(), "mailbox.example, forward.example, 2001:db8:5::/48");
                      EXPECT_FALSE(options.ReportSummary()->GetValue());
                      OptionsProbe::Tick(options.ReportSummary(), true);
                      options.MailHosts()->ChangeValue(wxString());
                      EXPECT_TRUE(options.PressOk());
                      return wxID_OK;
                  }));
    EXPECT_TRUE(ReadMailHosts(config).IsEmpty());
    EXPECT_TRUE(ReadSummaryWanted(config));
    EXPECT_EQ(Probe().SourceAddress(), "198.51.100.7");
}
