// The "Colors" page: a chosen colour is stored in hex and paints the next
// paste; custom colours are shared by the choosers of one run; stored
// colours the parser rejects fall back to the defaults.
#include "OptionsFixture.h"

#include "core/message/MessageColoring.h"
#include "core/prefs/Preferences.h"
#include "gui/ThemeColours.h"

namespace {

const wxString kMessage = "Received: from x ([192.0.2.1])\nSee http://spam.example/offer now\n";

wxColour Grey(int i) { return wxColour(16 * i, 16 * i, 16 * i, wxALPHA_OPAQUE); }

}  // namespace

TEST_F(OptionsTest, AChosenColourIsStoredInHexAndPaintsTheNextPaste) {
    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      wxButton* url = options.ColourButton(COLOUR_URL);
                      EXPECT_EQ(url->GetForegroundColour(), wxColour("#0000FF"));
                      Click(url);
                      EXPECT_EQ(url->GetForegroundColour(), *wxRED);
                      EXPECT_EQ(options.Copy().String(IE_URL_COLOR), "#FF0000");
                      Click(options.ColourButton(COLOUR_EMAIL));  // cancelled
                      EXPECT_EQ(options.Copy().String(IE_EMAIL_COLOR), g_iniPrefs.String(IE_EMAIL_COLOR));
                      EXPECT_TRUE(options.PressOk());
                      return wxID_OK;
                  }),
                  ExpectColour("Choose the \"URL\" color",
                               [](wxColourData& data) {
                                   EXPECT_EQ(data.GetColour(), wxColour("#0000FF"));
                                   EXPECT_TRUE(data.GetChooseFull());
                                   for (int i = 0; i < wxColourData::NUM_CUSTOM; ++i)
                                       EXPECT_EQ(data.GetCustomColour(i), Grey(i)) << i;
                                   data.SetCustomColour(3, wxColour(1, 2, 3));
                                   data.SetColour(wxColour(255, 0, 0));
                                   return wxID_OK;
                               }),
                  ExpectColour("Choose the \"E-Mail Address\" color", [](wxColourData& data) {
                      EXPECT_EQ(data.GetCustomColour(3), wxColour(1, 2, 3)) << "offered by the next chooser";
                      data.SetColour(wxColour(0, 255, 0));
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(g_iniPrefs.String(IE_URL_COLOR), "#FF0000");
    EXPECT_EQ(g_iniPrefs.String(IE_EMAIL_COLOR), "#FF4500");

    PutTextOnClipboard(kMessage);
    Click(Controls().PasteMessageButton());
    wxStyledTextCtrl* pane = Controls().Message();
    EXPECT_EQ(StyleOf("http://spam.example/offer"), static_cast<int>(ColorSlot::Url));
    // The chosen red, as far darkened as the pane needs to read it as text.
    EXPECT_EQ(pane->StyleGetForeground(StyleOf("http://spam.example/offer")),
              ReadableColour(*wxRED, pane->StyleGetBackground(wxSTC_STYLE_DEFAULT)));

    // The custom colours lived for that run only.
    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      Click(options.ColourButton(COLOUR_REFERRAL));
                      return wxID_CANCEL;
                  }),
                  ExpectColour("Choose the \"Referral URL\" color", [](wxColourData& data) {
                      EXPECT_EQ(data.GetColour(), wxColour("#A52A2A"));
                      EXPECT_EQ(data.GetCustomColour(3), Grey(3));
                      return wxID_CANCEL;
                  }));
}

TEST_F(OptionsTest, StoredColoursTheParserRejectsFallBackToTheDefaults) {
    const PrefIndex colours[] = {IE_URL_COLOR,         IE_EMAIL_COLOR,         IE_RECVD_COLOR,
                                 IE_UNKNOWN_COLOR,     IE_IP_ADDRESS_COLOR,    IE_ABUSE_COLOR,
                                 IE_WHOIS_EMAIL_COLOR, IE_POSTMASTER_COLOR,    IE_HOSTMASTER_COLOR,
                                 IE_WHOIS_WHOIS_COLOR, IE_WHOIS_REFERRAL_COLOR};
    const char* const rejected[] = {"", "#12", "#GGHHII", "no such colour", "#FF00001", "#", "rgb(", "0000FF"};
    for (size_t i = 0; i < std::size(colours); ++i)
        g_iniPrefs.String(colours[i]) = rejected[i % std::size(rejected)];
    const PrefTable fresh;
    const auto defaultOf = [&](PrefIndex i) { return wxColour(fresh.data[i].dataDefault.sVal); };

    wxTEST_DIALOG(OpenOptions(), ExpectOptions([&](OptionsProbe& options) {
                      for (int b = 0; b < COLOUR_BUTTON_COUNT; ++b) {
                          const wxColour shown = options.ColourButton(static_cast<ColourButton>(b))->GetForegroundColour();
                          EXPECT_EQ(shown, defaultOf(colours[b])) << b;
                      }
                      Click(options.ColourButton(COLOUR_IP_ADDRESS));
                      return wxID_CANCEL;
                  }),
                  ExpectColour("Choose the \"Ip Address\" color", [&](wxColourData& data) {
                      EXPECT_EQ(data.GetColour(), defaultOf(IE_IP_ADDRESS_COLOR));
                      return wxID_CANCEL;
                  }));

    PutTextOnClipboard(kMessage);
    Click(Controls().PasteMessageButton());
    EXPECT_EQ(Controls().Message()->StyleGetForeground(StyleOf("http://spam.example/offer")),
              defaultOf(IE_URL_COLOR));
}
