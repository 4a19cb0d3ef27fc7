// The preferences table: its 55 entries as the configuration file names
// them, and the copy the options dialog works on.
#include "core/prefs/Preferences.h"

#include <gtest/gtest.h>

namespace {

struct ExpectedEntry {
    const char* group;
    const char* key;
    PrefType type;
    const char* defaultValue;  // bools as "0"/"1", numbers in decimal
};

// The table as users' files hold it: index order, names, types, defaults.
const ExpectedEntry kExpected[] = {
    {"LogFile", "Wanted", PREF_BOOL, "0"},
    {"LogFile", "Name", PREF_STRING, "VantrelLog.log"},
    {"IpLogFile", "Wanted", PREF_BOOL, "1"},
    {"IpLogFile", "Name", PREF_STRING, "VantrelIpLog.log"},
    {"IpLogFile", "CsvFormat", PREF_BOOL, "1"},
    {"ShowHints", "Wanted", PREF_BOOL, "1"},
    {"AutoMungeOnSend", "Wanted", PREF_BOOL, "1"},
    {"IncludeReportNmbr", "Wanted", PREF_BOOL, "1"},
    {"DisplaySmtpMessages", "Wanted", PREF_BOOL, "0"},
    {"AddMsgHeaderDivider", "Wanted", PREF_BOOL, "1"},
    {"Divider", "Text", PREF_STRING, " - - - - - - Begin Attached Message - - - - - "},
    {"LastSender", "Sender", PREF_LONG, "-1"},
    {"LastSubject", "Last", PREF_LONG, "0"},
    {"LastProxy", "Last", PREF_LONG, "0"},
    {"AutoPreamble", "Wanted", PREF_BOOL, "0"},
    {"AutoPreamble", "Sel", PREF_LONG, "-1"},
    {"AutoPreamble", "String", PREF_STRING, ""},
    {"IE_URL_COLOR", "Color", PREF_STRING, "#0000FF"},
    {"IE_EMAIL_COLOR", "Color", PREF_STRING, "#FF4500"},
    {"IE_RECVD_COLOR", "Color", PREF_STRING, "#008000"},
    {"IE_UNKNOWN_COLOR", "Color", PREF_STRING, "#800080"},
    {"OverWriteConfirm", "Wanted", PREF_BOOL, "0"},
    {"WordWrap", "Wanted", PREF_BOOL, "1"},
    {"Timeout", "Connect", PREF_LONG, "10"},
    {"Timeout", "Reply", PREF_LONG, "20"},
    {"LastPreamble", "Last", PREF_LONG, "0"},
    {"IE_ABUSE_COLOR", "Color", PREF_STRING, "#FF0000"},
    {"IE_IP_ADDRESS_COLOR", "Color", PREF_STRING, "#00FFFF"},
    {"IE_HOSTMASTER_COLOR", "Color", PREF_STRING, "#0000FF"},
    {"IE_POSTMASTER_COLOR", "Color", PREF_STRING, "#0000FF"},
    {"IE_WHOIS_EMAIL_COLOR", "Color", PREF_STRING, "#008000"},
    {"IE_WHOIS_WHOIS_COLOR", "Color", PREF_STRING, "#FFD700"},
    {"IE_WHOIS_REFERRAL_COLOR", "Color", PREF_STRING, "#A52A2A"},
    {"IanaDefault", "Wanted", PREF_BOOL, "1"},
    {"IanaStartupCheck", "Wanted", PREF_BOOL, "0"},
    {"IANA", "URL", PREF_STRING, "https://www.iana.org/assignments/ipv4-address-space/ipv4-address-space.xml"},
    {"IANA", "DataFile", PREF_STRING, "ipv4-address-space.xml"},
    {"Options", "LastPage", PREF_LONG, "0"},
    {"MainFrame", "x", PREF_LONG, "10"},
    {"MainFrame", "y", PREF_LONG, "20"},
    {"MainFrame", "w", PREF_LONG, "0"},
    {"MainFrame", "h", PREF_LONG, "0"},
    {"FONT_VANTREL", "Name", PREF_STRING, "Courier New"},
    {"FONT_VANTREL", "Size", PREF_LONG, "8"},
    {"FONT_VANTREL", "Weight", PREF_LONG, "90"},
    {"FONT_VANTREL", "Style", PREF_LONG, "90"},
    {"FONT_WHOIS", "Name", PREF_STRING, "Courier New"},
    {"FONT_WHOIS", "Size", PREF_LONG, "8"},
    {"FONT_WHOIS", "Weight", PREF_LONG, "90"},
    {"FONT_WHOIS", "Style", PREF_LONG, "90"},
    {"DebugLog", "Wanted", PREF_BOOL, "0"},
    {"AutoRecdFrom", "Wanted", PREF_BOOL, "1"},
    {"AutoWhoisAbuse", "Wanted", PREF_BOOL, "0"},
    {"MultipleRecipients", "Wanted", PREF_BOOL, "0"},
    {"NewVersionCheck", "Wanted", PREF_BOOL, "1"},
    {"Sites", "LookUpOnArrival", PREF_BOOL, "1"},
};

wxString DefaultText(const PrefEntry& entry) {
    switch (entry.prefType) {
        case PREF_BOOL: return entry.dataDefault.bVal ? "1" : "0";
        case PREF_LONG: return wxString::Format("%d", entry.dataDefault.lVal);
        case PREF_STRING: return entry.dataDefault.sVal;
    }
    return wxString();
}

}  // namespace

TEST(PreferencesTable, HoldsEveryEntryInItsPlace) {
    const PrefTable table;
    ASSERT_EQ(std::size(kExpected), static_cast<size_t>(IE_PREF_COUNT));
    for (int i = 0; i < IE_PREF_COUNT; ++i) {
        SCOPED_TRACE(i);
        const PrefEntry& entry = table.data[i];
        EXPECT_EQ(entry.wsPathStr, kExpected[i].group);
        EXPECT_EQ(entry.wsKeyStr, kExpected[i].key);
        EXPECT_EQ(entry.prefType, kExpected[i].type);
        EXPECT_EQ(DefaultText(entry), kExpected[i].defaultValue);
        // Current values stay blank until the file is loaded.
        EXPECT_FALSE(entry.dataCurrent.bVal);
        EXPECT_EQ(entry.dataCurrent.lVal, 0);
        EXPECT_TRUE(entry.dataCurrent.sVal.empty());
    }
    EXPECT_EQ(table.data[IE_AUTO_PREAMBLE_SEL].wsKeyStr, "Sel");
    EXPECT_EQ(IE_AUTO_PREAMBLE_SEL, 15);
}

TEST(PreferencesTable, CopyCarriesCurrentValuesAndKeepsTheTargetsDefaults) {
    PrefTable source;
    source.ResetToDefaults();
    source.version = 3;
    source.Bool(IE_LOGFILE_WANTED) = true;
    source.Long(IE_MAINFRAME_W) = 777;
    source.String(IE_DIVIDER_TEXT) = " changed ";

    PrefTable copy;
    copy.data[IE_MAINFRAME_W].dataDefault.lVal = 5;  // the target's own default
    copy = source;
    EXPECT_EQ(copy.version, 3);
    EXPECT_TRUE(copy.Bool(IE_LOGFILE_WANTED));
    EXPECT_EQ(copy.Long(IE_MAINFRAME_W), 777);
    EXPECT_EQ(copy.String(IE_DIVIDER_TEXT), " changed ");
    EXPECT_EQ(copy.data[IE_MAINFRAME_W].dataDefault.lVal, 5);

    // Editing the copy leaves the source alone (a cancelled options dialog).
    copy.Long(IE_MAINFRAME_W) = 1;
    EXPECT_EQ(source.Long(IE_MAINFRAME_W), 777);
    // Only the member of the entry's own type travels.
    source.data[IE_MAINFRAME_W].dataCurrent.sVal = "stray";
    copy = source;
    EXPECT_TRUE(copy.data[IE_MAINFRAME_W].dataCurrent.sVal.empty());
}
