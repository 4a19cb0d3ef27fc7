// The program's single-valued settings: one global table of typed entries,
// each stored in the configuration file under its own group and key.
#pragma once

#include <wx/string.h>

#include <array>
#include <cstdint>

enum PrefType { PREF_BOOL = 0, PREF_LONG = 1, PREF_STRING = 2 };

struct PrefData {
    bool bVal = false;
    int32_t lVal = 0;
    wxString sVal;
};

struct PrefEntry {
    wxString wsPathStr;  // configuration group, directly below the root
    wxString wsKeyStr;   // key inside that group
    PrefType prefType = PREF_BOOL;
    PrefData dataDefault;
    PrefData dataCurrent;
};

// Index of every entry; the order is the order of the configuration file.
enum PrefIndex {
    IE_LOGFILE_WANTED,           // LogFile/Wanted
    IE_LOGFILE_NAME,             // LogFile/Name
    IE_IPLOGFILE_WANTED,         // IpLogFile/Wanted
    IE_IPLOGFILE_NAME,           // IpLogFile/Name
    IE_IPLOGFILE_CSV,            // IpLogFile/CsvFormat
    IE_SHOW_HINTS,               // ShowHints/Wanted
    IE_AUTO_MUNGE_ON_SEND,       // AutoMungeOnSend/Wanted
    IE_INCLUDE_REPORT_NMBR,      // IncludeReportNmbr/Wanted
    IE_DISPLAY_SMTP_MESSAGES,    // DisplaySmtpMessages/Wanted
    IE_ADD_MSG_HEADER_DIVIDER,   // AddMsgHeaderDivider/Wanted
    IE_DIVIDER_TEXT,             // Divider/Text
    IE_LAST_SENDER,              // LastSender/Sender
    IE_LAST_SUBJECT,             // LastSubject/Last
    IE_LAST_PROXY,               // LastProxy/Last
    IE_AUTO_PREAMBLE_WANTED,     // AutoPreamble/Wanted
    IE_AUTO_PREAMBLE_SEL,        // AutoPreamble/Sel
    IE_AUTO_PREAMBLE_STRING,     // AutoPreamble/String
    IE_URL_COLOR,                // IE_URL_COLOR/Color
    IE_EMAIL_COLOR,              // IE_EMAIL_COLOR/Color
    IE_RECVD_COLOR,              // IE_RECVD_COLOR/Color
    IE_UNKNOWN_COLOR,            // IE_UNKNOWN_COLOR/Color
    IE_OVERWRITE_CONFIRM,        // OverWriteConfirm/Wanted
    IE_WORD_WRAP,                // WordWrap/Wanted
    IE_TIMEOUT_CONNECT,          // Timeout/Connect
    IE_TIMEOUT_REPLY,            // Timeout/Reply
    IE_LAST_PREAMBLE,            // LastPreamble/Last
    IE_ABUSE_COLOR,              // IE_ABUSE_COLOR/Color
    IE_IP_ADDRESS_COLOR,         // IE_IP_ADDRESS_COLOR/Color
    IE_HOSTMASTER_COLOR,         // IE_HOSTMASTER_COLOR/Color
    IE_POSTMASTER_COLOR,         // IE_POSTMASTER_COLOR/Color
    IE_WHOIS_EMAIL_COLOR,        // IE_WHOIS_EMAIL_COLOR/Color
    IE_WHOIS_WHOIS_COLOR,        // IE_WHOIS_WHOIS_COLOR/Color
    IE_WHOIS_REFERRAL_COLOR,     // IE_WHOIS_REFERRAL_COLOR/Color
    IE_IANA_DEFAULT,             // IanaDefault/Wanted
    IE_IANA_STARTUP_CHECK,       // IanaStartupCheck/Wanted
    IE_IANA_URL,                 // IANA/URL
    IE_IANA_DATAFILE,            // IANA/DataFile
    IE_OPTIONS_LAST_PAGE,        // Options/LastPage
    IE_MAINFRAME_X,              // MainFrame/x
    IE_MAINFRAME_Y,              // MainFrame/y
    IE_MAINFRAME_W,              // MainFrame/w
    IE_MAINFRAME_H,              // MainFrame/h
    IE_FONT_VANTREL_NAME,        // FONT_VANTREL/Name
    IE_FONT_VANTREL_SIZE,        // FONT_VANTREL/Size
    IE_FONT_VANTREL_WEIGHT,      // FONT_VANTREL/Weight
    IE_FONT_VANTREL_STYLE,       // FONT_VANTREL/Style
    IE_FONT_WHOIS_NAME,          // FONT_WHOIS/Name
    IE_FONT_WHOIS_SIZE,          // FONT_WHOIS/Size
    IE_FONT_WHOIS_WEIGHT,        // FONT_WHOIS/Weight
    IE_FONT_WHOIS_STYLE,         // FONT_WHOIS/Style
    IE_DEBUG_LOG,                // DebugLog/Wanted
    IE_AUTO_RECD_FROM,           // AutoRecdFrom/Wanted
    IE_AUTO_WHOIS_ABUSE,         // AutoWhoisAbuse/Wanted
    IE_MULTIPLE_RECIPIENTS,      // MultipleRecipients/Wanted
    IE_NEW_VERSION_CHECK,        // NewVersionCheck/Wanted
    IE_SITES_LOOK_UP_ON_ARRIVAL, // Sites/LookUpOnArrival
    IE_PREF_COUNT
};

// The version of the table layout that this program writes and expects,
// and the first there was: no program ever wrote a smaller number.
constexpr int32_t kPrefTableVersion = 3;
constexpr int32_t kFirstPrefTableVersion = 1;

class PrefTable {
public:
    PrefTable();  // groups, keys, types and defaults; current values blank
    PrefTable(const PrefTable&) = default;

    // Copies the version and each entry's group, key, type and current value;
    // the target keeps its own defaults. The options dialog edits such a copy.
    PrefTable& operator=(const PrefTable& other);

    // Typed access to current values, for readable call sites.
    bool& Bool(PrefIndex i) { return data[i].dataCurrent.bVal; }
    int32_t& Long(PrefIndex i) { return data[i].dataCurrent.lVal; }
    wxString& String(PrefIndex i) { return data[i].dataCurrent.sVal; }
    bool Bool(PrefIndex i) const { return data[i].dataCurrent.bVal; }
    int32_t Long(PrefIndex i) const { return data[i].dataCurrent.lVal; }
    const wxString& String(PrefIndex i) const { return data[i].dataCurrent.sVal; }

    // "Group/Key" of an entry, as the configuration file names it.
    wxString PathOf(int i) const { return "/" + data[i].wsPathStr + "/" + data[i].wsKeyStr; }

    // Sets every current value to its default.
    void ResetToDefaults();

    int32_t version = 0;
    std::array<PrefEntry, IE_PREF_COUNT> data;
};

extern PrefTable g_iniPrefs;
