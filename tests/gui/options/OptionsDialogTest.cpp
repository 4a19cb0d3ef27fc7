// The options dialog as a whole: it shows the preferences in force, OK
// publishes what was changed and Cancel drops it, the page shown last comes
// back, and the automatic preamble finds its entry.
#include "OptionsFixture.h"

#include "core/app/Version.h"
#include "core/prefs/Preferences.h"

namespace {

// Every current value, for comparing whole tables.
std::vector<wxString> Values(const PrefTable& prefs) {
    std::vector<wxString> values;
    for (const PrefEntry& entry : prefs.data)
        values.push_back(wxString::Format("%s/%s=%d,%d,%s", entry.wsPathStr, entry.wsKeyStr,
                                          entry.dataCurrent.bVal, entry.dataCurrent.lVal, entry.dataCurrent.sVal));
    return values;
}

// The check boxes by their labels, and the preference each one shows.
const struct {
    const char* label;
    PrefIndex preference;
} kSwitches[] = {
    {"Automatic 'Munge' on Send", IE_AUTO_MUNGE_ON_SEND},
    {"Include Report Number in Header", IE_INCLUDE_REPORT_NMBR},
    {"SMTP Debug Messages", IE_DISPLAY_SMTP_MESSAGES},
    {"Confirm overwrite of 'To:'", IE_OVERWRITE_CONFIRM},
    {"Enable Auto 'Received from\"", IE_AUTO_RECD_FROM},
    {"Enable Auto WhoIs 'abuse' string", IE_AUTO_WHOIS_ABUSE},
    {"Multiple Recipients", IE_MULTIPLE_RECIPIENTS},
    {"Debug Log", IE_DEBUG_LOG},
    {"Check for new version at startup.", IE_NEW_VERSION_CHECK},
    {"Insert", IE_ADD_MSG_HEADER_DIVIDER},
    {"Enable", IE_AUTO_PREAMBLE_WANTED},
    {"Make IANA default", IE_IANA_DEFAULT},
    {"Auto-check for IANA updates at start up", IE_IANA_STARTUP_CHECK},
    {"Enable logging to File", IE_LOGFILE_WANTED},
    {"Enable logging of IP addresses to File", IE_IPLOGFILE_WANTED},
    {"Use CSV format for IP log", IE_IPLOGFILE_CSV},
};

wxCheckBox* CheckBoxLabelled(wxWindow* dialog, const char* label) {
    auto* box = wxDynamicCast(wxWindow::FindWindowByLabel(label, dialog), wxCheckBox);
    EXPECT_TRUE(box) << "no check box " << label;
    return box;
}

}  // namespace

TEST_F(OptionsTest, OkPublishesTheCopyAndCancelDropsIt) {
    // The report log off, the IP log on: switching them over decides
    // whether the name typed for each is taken.
    g_iniPrefs.Bool(IE_LOGFILE_WANTED) = false;
    g_iniPrefs.Bool(IE_IPLOGFILE_WANTED) = true;
    g_iniPrefs.Bool(IE_IPLOGFILE_CSV) = false;
    const PrefTable before = g_iniPrefs;

    // What the user changes, the same in both runs.
    const auto edit = [&](OptionsProbe& options) {
        for (const auto& s : kSwitches) {
            wxCheckBox* box = CheckBoxLabelled(options.d, s.label);
            if (!box)
                continue;
            EXPECT_EQ(box->GetValue(), g_iniPrefs.Bool(s.preference)) << s.label;
            OptionsProbe::Tick(box, !box->GetValue());
        }
        options.ReportLog().name->ChangeValue("other.log");
        options.IpLog().name->ChangeValue("ignored.log");  // its log is now off
        EXPECT_EQ(options.DividerText()->GetValue(), g_iniPrefs.String(IE_DIVIDER_TEXT));
        options.DividerText()->ChangeValue("== cut here ==");
        options.Pages()->SetSelection(2);
    };

    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      edit(options);
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(Values(g_iniPrefs), Values(before));

    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      edit(options);
                      EXPECT_TRUE(options.PressOk());
                      return wxID_OK;
                  }));
    PrefTable expected = before;
    for (const auto& s : kSwitches)
        expected.Bool(s.preference) = !before.Bool(s.preference);
    expected.String(IE_LOGFILE_NAME) = "other.log";
    expected.String(IE_DIVIDER_TEXT) = "== cut here ==";
    expected.Long(IE_OPTIONS_LAST_PAGE) = 2;
    EXPECT_EQ(Values(g_iniPrefs), Values(expected));
    // The defaults are the table's own, whatever the copy held.
    const PrefTable fresh;
    for (int i = 0; i < IE_PREF_COUNT; ++i) {
        EXPECT_EQ(g_iniPrefs.data[i].dataDefault.sVal, fresh.data[i].dataDefault.sVal) << i;
        EXPECT_EQ(g_iniPrefs.data[i].dataDefault.lVal, fresh.data[i].dataDefault.lVal) << i;
        EXPECT_EQ(g_iniPrefs.data[i].dataDefault.bVal, fresh.data[i].dataDefault.bVal) << i;
    }
}

TEST_F(OptionsTest, TheVersionLineAndTheFoldersAreShown) {
    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      EXPECT_EQ(options.VersionText()->GetLabel(),
                                wxString::Format("Vantrel - SPAM Reporter - Ver. %d.%d  - Build: %d", g_versionMajor,
                                                 g_versionMinor, g_versionBuild));
                      EXPECT_EQ(options.ReportLog().path->GetLabel(), ConfigDir());
                      EXPECT_EQ(options.IpLog().path->GetLabel(), ConfigDir());
                      EXPECT_EQ(options.IanaPath()->GetLabel(), ConfigDir());
                      EXPECT_EQ(options.IanaUrl()->GetValue(), g_iniPrefs.String(IE_IANA_URL));
                      EXPECT_EQ(options.IanaFile()->GetValue(), g_iniPrefs.String(IE_IANA_DATAFILE));
                      return wxID_CANCEL;
                  }));
}

TEST_F(OptionsTest, TheDialogReopensOnThePageShownAtTheLastOk) {
    const auto openOn = [&](int shown, int choose, int end) {
        wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                          EXPECT_EQ(options.Pages()->GetSelection(), shown);
                          options.Pages()->SetSelection(choose);
                          if (end == wxID_OK) {
                              EXPECT_TRUE(options.PressOk());
                          }
                          return end;
                      }));
    };
    openOn(0, 1, wxID_OK);
    EXPECT_EQ(g_iniPrefs.Long(IE_OPTIONS_LAST_PAGE), 1);
    openOn(1, 2, wxID_CANCEL);
    openOn(1, 2, wxID_OK);
    openOn(2, 0, wxID_CANCEL);
    EXPECT_EQ(g_iniPrefs.Long(IE_OPTIONS_LAST_PAGE), 2);
    // A page number no page has (a hand-edited file) opens the first.
    g_iniPrefs.Long(IE_OPTIONS_LAST_PAGE) = 7;
    openOn(0, 0, wxID_CANCEL);
}

TEST_F(OptionsTest, TheAutomaticPreambleFindsItsEntryOrSaysItIsGone) {
    Controls().Preambles()->Set(wxSplit("one two three", ' '));
    g_iniPrefs.Bool(IE_AUTO_PREAMBLE_WANTED) = true;
    g_iniPrefs.Long(IE_AUTO_PREAMBLE_SEL) = 1;

    // Found whatever the letter case; OK stores the entry as the list has it.
    g_iniPrefs.String(IE_AUTO_PREAMBLE_STRING) = "TWO";
    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      EXPECT_TRUE(options.AutoPreambleChoice()->IsEnabled());
                      EXPECT_EQ(options.AutoPreambleChoice()->GetStringSelection(), "two");
                      options.AutoPreambleChoice()->SetSelection(2);
                      EXPECT_TRUE(options.PressOk());
                      return wxID_OK;
                  }));
    EXPECT_EQ(g_iniPrefs.Long(IE_AUTO_PREAMBLE_SEL), 2);
    EXPECT_EQ(g_iniPrefs.String(IE_AUTO_PREAMBLE_STRING), "three");

    // A preamble deleted since: said so, nothing selected, OK stores none.
    g_iniPrefs.String(IE_AUTO_PREAMBLE_STRING) = "deleted since";
    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      EXPECT_EQ(options.AutoPreambleChoice()->GetSelection(), wxNOT_FOUND);
                      EXPECT_TRUE(options.PressOk());
                      return wxID_OK;
                  }),
                  ExpectMessage(wxID_OK, "Default preamble not found"));
    EXPECT_EQ(g_iniPrefs.Long(IE_AUTO_PREAMBLE_SEL), -1);
    EXPECT_EQ(g_iniPrefs.String(IE_AUTO_PREAMBLE_STRING), "");

    // Off: the choice is disabled but offers the preambles, so ticking
    // "Enable" lets the user pick one at once.
    g_iniPrefs.Bool(IE_AUTO_PREAMBLE_WANTED) = false;
    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      EXPECT_FALSE(options.AutoPreambleChoice()->IsEnabled());
                      EXPECT_EQ(options.AutoPreambleChoice()->GetCount(), 3u);
                      OptionsProbe::Tick(options.AutoPreamble(), true);
                      EXPECT_TRUE(options.AutoPreambleChoice()->IsEnabled());
                      options.AutoPreambleChoice()->SetSelection(0);
                      EXPECT_TRUE(options.PressOk());
                      return wxID_OK;
                  }));
    EXPECT_TRUE(g_iniPrefs.Bool(IE_AUTO_PREAMBLE_WANTED));
    EXPECT_EQ(g_iniPrefs.String(IE_AUTO_PREAMBLE_STRING), "one");
}
