// "Check Now!" in the options dialog: the registry check runs from there,
// and the file it installs is what the dialog shows and what OK keeps.
#include "UpdateFixture.h"

#include "options/OptionsFixture.h"

#include "core/prefs/Preferences.h"

namespace {

const char* const kDatedName = "ipv4-address-space-2015-03-11.xml";

void Click(wxWindow* button) {
    wxCommandEvent click(wxEVT_BUTTON, button->GetId());
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
}

}  // namespace

class CheckNowTest : public UpdateFixture {
protected:
    // The options window, as the Options menu opens it.
    void OpenOptions() {
        wxCommandEvent command(wxEVT_MENU, Controls().OptionsItem()->GetId());
        Frame()->ProcessWindowEvent(command);
    }
};

TEST_F(CheckNowTest, TheInstalledFileIsShownAndKeptByOkAndByCancel) {
    UseRegistryPath("/registry/2015-03-11");
    for (const int end : {wxID_OK, wxID_CANCEL}) {
        SCOPED_TRACE(end == wxID_OK ? "OK" : "Cancel");
        RemoveConfigFile(kDatedName);
        g_iniPrefs.String(IE_IANA_DATAFILE) = "ipv4-address-space.xml";
        PlaceLocalRegistry("2015-01-06");
        wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                          wxWindow* checkNow = options.d->FindWindow(ID_CHECK_IANA_NOW);
                          EXPECT_EQ(checkNow->GetLabel(), "Check Now!");
                          wxCommandEvent click(wxEVT_BUTTON, ID_CHECK_IANA_NOW);
                          click.SetEventObject(checkNow);
                          checkNow->ProcessWindowEvent(click);
                          EXPECT_TRUE(WaitFor([&] { return !FrameProbe(Frame()).Updates().IsChecking(); },
                                              std::chrono::seconds(30)));
                          EXPECT_EQ(options.IanaFile()->GetValue(), kDatedName);
                          EXPECT_EQ(options.IanaPath()->GetLabel(), ConfigDir());
                          if (end == wxID_OK) {
                              EXPECT_TRUE(options.PressOk());
                          }
                          return end;
                      }),
                      ExpectMessage(wxID_YES, "A new version of the IANA data file is available!"),
                      ExpectMessage(wxID_OK, "Updated IANA data"));
        EXPECT_EQ(g_iniPrefs.String(IE_IANA_DATAFILE), kDatedName);
        EXPECT_TRUE(ConfigHasFile(kDatedName));
    }
}

// A check that installs nothing leaves the file chosen with "..." as it is:
// the dialog takes the name of an installed file only.
TEST_F(CheckNowTest, ACheckThatInstallsNothingKeepsTheFileChosenInTheDialog) {
    g_iniPrefs.String(IE_IANA_DATAFILE) = "ipv4-address-space.xml";
    PlaceLocalRegistry("2015-03-11");
    UseRegistryPath("/registry/2015-03-11");
    const wxString chosen = ConfigDir() + "/my-registry.xml";
    ASSERT_TRUE(WriteFileText(chosen, ReadFileText(ConfigDir() + "/ipv4-address-space.xml")));
    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      Click(options.SelectIanaFile());
                      EXPECT_EQ(options.IanaFile()->GetValue(), "my-registry.xml");
                      wxWindow* checkNow = options.d->FindWindow(ID_CHECK_IANA_NOW);
                      Click(checkNow);
                      EXPECT_TRUE(WaitFor([&] { return !FrameProbe(Frame()).Updates().IsChecking(); },
                                          std::chrono::seconds(30)));
                      EXPECT_EQ(options.IanaFile()->GetValue(), "my-registry.xml");
                      EXPECT_TRUE(options.PressOk());
                      return wxID_OK;
                  }),
                  ExpectChooser("Select IANA data File", ConfigDir(), chosen),
                  ExpectMessage(wxID_OK, "You have the latest IANA data file!"));
    EXPECT_EQ(g_iniPrefs.String(IE_IANA_DATAFILE), "my-registry.xml");
}

// The IPv6 file's field: an installed update shows there and OK keeps it;
// the IPv4 file chosen with "..." stays as chosen.
TEST_F(CheckNowTest, AnInstalledIpv6FileShowsInItsOwnField) {
    const wxString dated6 = "ipv6-unicast-address-assignments-2020-02-02.xml";
    g_iniPrefs.String(IE_IANA_DATAFILE) = "ipv4-address-space.xml";
    PlaceLocalRegistry("2015-03-11");
    UseRegistryPath("/registry/2015-03-11");
    UseRegistry6Path("/registry6/2020-02-02");
    const wxString chosen = ConfigDir() + "/my-registry.xml";
    ASSERT_TRUE(WriteFileText(chosen, ReadFileText(ConfigDir() + "/ipv4-address-space.xml")));
    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      EXPECT_EQ(options.IanaFile6()->GetValue(), "ipv6-unicast-address-assignments.xml");
                      Click(options.SelectIanaFile());
                      Click(options.d->FindWindow(ID_CHECK_IANA_NOW));
                      EXPECT_TRUE(WaitFor([&] { return !FrameProbe(Frame()).Updates().IsChecking(); },
                                          std::chrono::seconds(30)));
                      EXPECT_EQ(options.IanaFile6()->GetValue(), dated6);
                      EXPECT_EQ(options.IanaFile()->GetValue(), "my-registry.xml");
                      EXPECT_TRUE(options.PressOk());
                      return wxID_OK;
                  }),
                  ExpectChooser("Select IANA data File", ConfigDir(), chosen),
                  ExpectMessage(wxID_YES, "A new version of the IANA IPv6 data file is available!"),
                  ExpectMessage(wxID_OK, "Updated IANA IPv6 data"));
    EXPECT_EQ(g_iniPrefs.String(IE_IANA_DATAFILE), "my-registry.xml");
    EXPECT_EQ(ConfigValue("/IANA/DataFile6"), dated6);
}
