#include "core/config/ConfigFile.h"

#include <wx/intl.h>

#include <algorithm>
#include <climits>

const char* const kPrefVersionKey = "/PrefVersion";

namespace {

struct DefaultServer {
    const char* name;
    const char* host;
};

// Written in this order on a first run; the file lists them by name.
constexpr DefaultServer kDefaultWhoisServers[] = {
    {"geektools", "whois.geektools.com"}, {"internic", "whois.internic.net"},
    {"arin", "whois.arin.net"},           {"lacnic", "whois.lacnic.net"},
    {"ripe", "whois.ripe.net"},           {"apnic", "whois.apnic.net"},
    {"afrinic", "whois.afrinic.net"},
};

// Reads a whole number without letting the configuration class log about
// text it cannot convert: a bad value simply counts as missing.
bool ReadInt32(wxConfigBase& cfg, const wxString& key, int32_t* value) {
    wxString text;
    long number = 0;
    if (!cfg.Read(key, &text) || !text.Trim().Trim(false).ToLong(&number) || number < INT32_MIN ||
        number > INT32_MAX)
        return false;
    *value = static_cast<int32_t>(number);
    return true;
}

void WriteEntryValue(wxConfigBase& cfg, const PrefEntry& entry, const PrefData& value) {
    const wxString key = "/" + entry.wsPathStr + "/" + entry.wsKeyStr;
    switch (entry.prefType) {
        case PREF_BOOL: cfg.Write(key, value.bVal); break;
        case PREF_LONG: cfg.Write(key, static_cast<long>(value.lVal)); break;
        case PREF_STRING: cfg.Write(key, value.sVal); break;
    }
}

wxString EntryKey(const NamedList& list, const wxString& entry) {
    return wxString(list.group) + "/" + entry + "/" + list.key;
}

void SeedSubjects(wxConfigBase& cfg) { cfg.Write(EntryKey(kSubjectList, "0"), _("SPAM from your network???")); }

void SeedWhoisServers(wxConfigBase& cfg) {
    for (const DefaultServer& server : kDefaultWhoisServers)
        cfg.Write(EntryKey(kProxyList, server.name), wxString(server.host));
}

void SeedAbuseStrings(wxConfigBase& cfg) { cfg.Write(EntryKey(kAbuseStringList, "0"), _("abuse")); }

bool IsListNumber(const wxString& name) {
    return !name.empty() && name.find_first_not_of("0123456789") == wxString::npos;
}

// A group named by a number of any length, without its leading zeros.
wxString Digits(const wxString& name) {
    const size_t first = name.find_first_not_of('0');
    return first == wxString::npos ? wxString() : name.Mid(first);
}

// Numbers first, by value ("007" and "7" by name); other names after them,
// in the order they came in.
bool NumberedFirst(const wxString& a, const wxString& b) {
    const bool aNumber = IsListNumber(a), bNumber = IsListNumber(b);
    if (aNumber != bNumber)
        return aNumber;
    if (!aNumber)
        return false;
    const wxString aDigits = Digits(a), bDigits = Digits(b);
    if (aDigits.length() != bDigits.length())
        return aDigits.length() < bDigits.length();
    if (aDigits != bDigits)
        return aDigits < bDigits;
    return a < b;
}

}  // namespace

ConfigState InspectConfig(wxConfigBase& cfg, int32_t* version) {
    *version = 0;
    ConfigPathScope keep(cfg);
    cfg.SetPath("/");
    if (cfg.GetNumberOfEntries(false) == 0 && cfg.GetNumberOfGroups(false) == 0)
        return ConfigState::Empty;
    if (cfg.Exists(kPrefVersionKey) && ReadInt32(cfg, kPrefVersionKey, version) && *version <= kPrefTableVersion)
        return ConfigState::Usable;
    return ConfigState::Unusable;
}

void WriteFirstRunDefaults(wxConfigBase& cfg, PrefTable& prefs) {
    ConfigPathScope keep(cfg);
    cfg.SetPath("/");
    prefs.version = kPrefTableVersion;
    cfg.Write(kPrefVersionKey, static_cast<long>(kPrefTableVersion));
    for (const PrefEntry& entry : prefs.data) {
        wxASSERT_MSG(!entry.wsPathStr.empty() && !entry.wsKeyStr.empty(), "NULL entries in iniPrefs.data[]");
        WriteEntryValue(cfg, entry, entry.dataDefault);
    }
    SeedSubjects(cfg);
    prefs.Long(IE_LAST_SUBJECT) = 0;
    SeedWhoisServers(cfg);
    prefs.Long(IE_LAST_PROXY) = 0;
    SeedAbuseStrings(cfg);
    cfg.Flush();
}

void RepairConfig(wxConfigBase& cfg, PrefTable& prefs) {
    ConfigPathScope keep(cfg);
    cfg.SetPath("/");
    prefs.version = kPrefTableVersion;
    cfg.DeleteEntry(kPrefVersionKey, false);
    cfg.Write(kPrefVersionKey, static_cast<long>(kPrefTableVersion));
    for (const PrefEntry& entry : prefs.data) {
        if (!cfg.Exists("/" + entry.wsPathStr + "/" + entry.wsKeyStr))
            WriteEntryValue(cfg, entry, entry.dataDefault);
    }
    if (!cfg.HasGroup(kSubjectList.group))
        SeedSubjects(cfg);
    if (!cfg.HasGroup(kProxyList.group))
        SeedWhoisServers(cfg);
    if (!cfg.HasGroup(kAbuseStringList.group))
        SeedAbuseStrings(cfg);
    cfg.Flush();
}

void LoadPrefs(wxConfigBase& cfg, PrefTable& prefs) {
    for (int i = 0; i < IE_PREF_COUNT; ++i) {
        PrefEntry& entry = prefs.data[i];
        wxASSERT_MSG(!entry.wsPathStr.empty() && !entry.wsKeyStr.empty(), wxString::Format("for i = %d", i));
        const wxString key = prefs.PathOf(i);
        entry.dataCurrent = entry.dataDefault;
        switch (entry.prefType) {
            case PREF_BOOL: {
                int32_t number = 0;
                if (ReadInt32(cfg, key, &number))
                    entry.dataCurrent.bVal = number != 0;
                break;
            }
            case PREF_LONG: ReadInt32(cfg, key, &entry.dataCurrent.lVal); break;
            case PREF_STRING: cfg.Read(key, &entry.dataCurrent.sVal); break;
        }
    }
}

void SavePrefs(wxConfigBase& cfg, const PrefTable& prefs) {
    ConfigPathScope keep(cfg);
    cfg.SetPath("/");
    for (const PrefEntry& entry : prefs.data)
        WriteEntryValue(cfg, entry, entry.dataCurrent);
    cfg.Flush();
}

wxArrayString ConfigGroupNames(wxConfigBase& cfg, const wxString& path) {
    ConfigPathScope keep(cfg);
    cfg.SetPath(path);
    wxArrayString names;
    wxString name;
    long cookie = 0;
    for (bool more = cfg.GetFirstGroup(name, cookie); more; more = cfg.GetNextGroup(name, cookie))
        names.Add(name);
    return names;
}

wxArrayString EntryTexts(const std::vector<NamedListEntry>& entries) {
    wxArrayString texts;
    texts.reserve(entries.size());
    for (const NamedListEntry& entry : entries)
        texts.Add(entry.text);
    return texts;
}

int ListEntryNumber(const wxString& group) {
    long number = -1;
    if (!group.ToLong(&number) || number < 0 || number > INT32_MAX || wxString::Format("%ld", number) != group)
        return -1;
    return static_cast<int>(number);
}

std::vector<NamedListEntry> ReadNamedList(wxConfigBase& cfg, const NamedList& list) {
    const wxArrayString names = ConfigGroupNames(cfg, list.group);
    std::vector<NamedListEntry> entries;
    entries.reserve(names.size());
    for (const wxString& group : names)
        entries.push_back(NamedListEntry{group, cfg.Read(EntryKey(list, group), wxString())});
    std::stable_sort(entries.begin(), entries.end(), [](const NamedListEntry& a, const NamedListEntry& b) {
        return NumberedFirst(a.group, b.group);
    });
    return entries;
}

void WriteNamedList(wxConfigBase& cfg, const NamedList& list, const wxArrayString& items) {
    ConfigPathScope keep(cfg);
    // Surplus groups go in ascending order: the toolkit's configuration
    // looks a group's whole family over when its last group goes.
    std::vector<wxString> surplus;
    for (const NamedListEntry& entry : ReadNamedList(cfg, list)) {
        const int number = ListEntryNumber(entry.group);
        if (number < 0 || static_cast<size_t>(number) >= items.size())
            surplus.push_back(entry.group);
    }
    for (const wxString& group : surplus)
        cfg.DeleteGroup(wxString(list.group) + "/" + group);
    for (size_t n = 0; n < items.size(); ++n) {
        const wxString key = EntryKey(list, wxString::Format("%zu", n));
        wxString stored;
        if (!cfg.Read(key, &stored) || stored != items[n])
            cfg.Write(key, items[n]);
    }
    cfg.Flush();
}
