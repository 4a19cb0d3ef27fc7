#include "core/prefs/Preferences.h"

PrefTable g_iniPrefs;

namespace {

struct EntryDefinition {
    const char* group;
    const char* key;
    PrefType type;
    bool b;
    int32_t l;
    const char* s;
};

// Index order is fixed: stored files and the options dialog rely on it.
constexpr EntryDefinition kDefinitions[IE_PREF_COUNT] = {
    {"LogFile", "Wanted", PREF_BOOL, false, 0, ""},
    {"LogFile", "Name", PREF_STRING, false, 0, "VantrelLog.log"},
    {"IpLogFile", "Wanted", PREF_BOOL, true, 0, ""},
    {"IpLogFile", "Name", PREF_STRING, false, 0, "VantrelIpLog.log"},
    {"IpLogFile", "CsvFormat", PREF_BOOL, true, 0, ""},
    {"ShowHints", "Wanted", PREF_BOOL, true, 0, ""},
    {"AutoMungeOnSend", "Wanted", PREF_BOOL, true, 0, ""},
    {"IncludeReportNmbr", "Wanted", PREF_BOOL, true, 0, ""},
    {"DisplaySmtpMessages", "Wanted", PREF_BOOL, false, 0, ""},
    {"AddMsgHeaderDivider", "Wanted", PREF_BOOL, true, 0, ""},
    {"Divider", "Text", PREF_STRING, false, 0, " - - - - - - Begin Attached Message - - - - - "},
    {"LastSender", "Sender", PREF_LONG, false, -1, ""},
    {"LastSubject", "Last", PREF_LONG, false, 0, ""},
    {"LastProxy", "Last", PREF_LONG, false, 0, ""},
    {"AutoPreamble", "Wanted", PREF_BOOL, false, 0, ""},
    {"AutoPreamble", "Sel", PREF_LONG, false, -1, ""},
    {"AutoPreamble", "String", PREF_STRING, false, 0, ""},
    {"IE_URL_COLOR", "Color", PREF_STRING, false, 0, "#0000FF"},
    {"IE_EMAIL_COLOR", "Color", PREF_STRING, false, 0, "#FF4500"},
    {"IE_RECVD_COLOR", "Color", PREF_STRING, false, 0, "#008000"},
    {"IE_UNKNOWN_COLOR", "Color", PREF_STRING, false, 0, "#800080"},
    {"OverWriteConfirm", "Wanted", PREF_BOOL, false, 0, ""},
    {"WordWrap", "Wanted", PREF_BOOL, true, 0, ""},
    {"Timeout", "Connect", PREF_LONG, false, 10, ""},
    {"Timeout", "Reply", PREF_LONG, false, 20, ""},
    {"LastPreamble", "Last", PREF_LONG, false, 0, ""},
    {"IE_ABUSE_COLOR", "Color", PREF_STRING, false, 0, "#FF0000"},
    {"IE_IP_ADDRESS_COLOR", "Color", PREF_STRING, false, 0, "#00FFFF"},
    {"IE_HOSTMASTER_COLOR", "Color", PREF_STRING, false, 0, "#0000FF"},
    {"IE_POSTMASTER_COLOR", "Color", PREF_STRING, false, 0, "#0000FF"},
    {"IE_WHOIS_EMAIL_COLOR", "Color", PREF_STRING, false, 0, "#008000"},
    {"IE_WHOIS_WHOIS_COLOR", "Color", PREF_STRING, false, 0, "#FFD700"},
    {"IE_WHOIS_REFERRAL_COLOR", "Color", PREF_STRING, false, 0, "#A52A2A"},
    {"IanaDefault", "Wanted", PREF_BOOL, true, 0, ""},
    {"IanaStartupCheck", "Wanted", PREF_BOOL, false, 0, ""},
    // https: the registry file decides which WhoIs servers are asked.
    {"IANA", "URL", PREF_STRING, false, 0,
     "https://www.iana.org/assignments/ipv4-address-space/ipv4-address-space.xml"},
    {"IANA", "DataFile", PREF_STRING, false, 0, "ipv4-address-space.xml"},
    {"Options", "LastPage", PREF_LONG, false, 0, ""},
    {"MainFrame", "x", PREF_LONG, false, 10, ""},
    {"MainFrame", "y", PREF_LONG, false, 20, ""},
    {"MainFrame", "w", PREF_LONG, false, 0, ""},
    {"MainFrame", "h", PREF_LONG, false, 0, ""},
    {"FONT_VANTREL", "Name", PREF_STRING, false, 0, "Courier New"},
    {"FONT_VANTREL", "Size", PREF_LONG, false, 8, ""},
    {"FONT_VANTREL", "Weight", PREF_LONG, false, 90, ""},
    {"FONT_VANTREL", "Style", PREF_LONG, false, 90, ""},
    {"FONT_WHOIS", "Name", PREF_STRING, false, 0, "Courier New"},
    {"FONT_WHOIS", "Size", PREF_LONG, false, 8, ""},
    {"FONT_WHOIS", "Weight", PREF_LONG, false, 90, ""},
    {"FONT_WHOIS", "Style", PREF_LONG, false, 90, ""},
    {"DebugLog", "Wanted", PREF_BOOL, false, 0, ""},
    // On: a paste selects the spam's source (its trace path) at once.
    {"AutoRecdFrom", "Wanted", PREF_BOOL, true, 0, ""},
    {"AutoWhoisAbuse", "Wanted", PREF_BOOL, false, 0, ""},
    {"MultipleRecipients", "Wanted", PREF_BOOL, false, 0, ""},
    {"NewVersionCheck", "Wanted", PREF_BOOL, true, 0, ""},
    // On: the sites a pasted or opened spam links to are looked up at once.
    {"Sites", "LookUpOnArrival", PREF_BOOL, true, 0, ""},
};

}  // namespace

PrefTable::PrefTable() {
    for (int i = 0; i < IE_PREF_COUNT; ++i) {
        const EntryDefinition& def = kDefinitions[i];
        PrefEntry& entry = data[i];
        entry.wsPathStr = def.group;
        entry.wsKeyStr = def.key;
        entry.prefType = def.type;
        switch (def.type) {
            case PREF_BOOL: entry.dataDefault.bVal = def.b; break;
            case PREF_LONG: entry.dataDefault.lVal = def.l; break;
            case PREF_STRING: entry.dataDefault.sVal = wxString::FromUTF8(def.s); break;
        }
    }
}

PrefTable& PrefTable::operator=(const PrefTable& other) {
    if (this == &other)
        return *this;
    version = other.version;
    for (int i = 0; i < IE_PREF_COUNT; ++i) {
        PrefEntry& to = data[i];
        const PrefEntry& from = other.data[i];
        to.wsPathStr = from.wsPathStr;
        to.wsKeyStr = from.wsKeyStr;
        to.prefType = from.prefType;
        switch (from.prefType) {
            case PREF_BOOL: to.dataCurrent.bVal = from.dataCurrent.bVal; break;
            case PREF_LONG: to.dataCurrent.lVal = from.dataCurrent.lVal; break;
            case PREF_STRING: to.dataCurrent.sVal = from.dataCurrent.sVal; break;
        }
    }
    return *this;
}

void PrefTable::ResetToDefaults() {
    for (PrefEntry& entry : data)
        entry.dataCurrent = entry.dataDefault;
}
