#include "core/trace/TraceDate.h"

#include <array>
#include <cstdlib>
#include <vector>

namespace {

constexpr std::array<const wchar_t*, 12> kMonths = {L"jan", L"feb", L"mar", L"apr", L"may", L"jun",
                                                    L"jul", L"aug", L"sep", L"oct", L"nov", L"dec"};
constexpr std::array<const wchar_t*, 7> kWeekdays = {L"Thu", L"Fri", L"Sat", L"Sun", L"Mon", L"Tue", L"Wed"};
constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct ZoneName {
    const wchar_t* name;
    int offsetMinutes;
};
// RFC 5322's names (military letters other than Z mean "unknown", as
// -0000 does), and the few others servers are seen to write alone.
constexpr ZoneName kZoneNames[] = {
    {L"ut", 0},        {L"utc", 0},       {L"gmt", 0},       {L"z", 0},         {L"est", -5 * 60},
    {L"edt", -4 * 60}, {L"cst", -6 * 60}, {L"cdt", -5 * 60}, {L"mst", -7 * 60}, {L"mdt", -6 * 60},
    {L"pst", -8 * 60}, {L"pdt", -7 * 60}, {L"cet", 60},      {L"cest", 2 * 60}, {L"bst", 60},
    {L"eet", 2 * 60},  {L"eest", 3 * 60}, {L"jst", 9 * 60},
};

wchar_t Lower(wchar_t c) { return c >= L'A' && c <= L'Z' ? static_cast<wchar_t>(c - L'A' + L'a') : c; }
bool IsDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }
bool IsLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

bool SameLetters(std::wstring_view word, const wchar_t* name) {
    const std::wstring_view expected(name);
    if (word.size() != expected.size())
        return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (Lower(word[i]) != expected[i])
            return false;
    return true;
}

bool AllDigits(std::wstring_view word) {
    if (word.empty())
        return false;
    for (wchar_t c : word)
        if (!IsDigit(c))
            return false;
    return true;
}

int Number(std::wstring_view digits) {
    int value = 0;
    for (wchar_t c : digits)
        value = value * 10 + (c - L'0');
    return value;
}

// "Mar", "march", "MAR.": the month's index, or -1.
int MonthOf(std::wstring_view word) {
    while (!word.empty() && word.back() == L'.')
        word.remove_suffix(1);
    if (word.size() < 3 || word.size() > 9)
        return -1;
    for (wchar_t c : word)
        if (!IsLetter(c))
            return -1;
    for (size_t m = 0; m < kMonths.size(); ++m)
        if (SameLetters(word.substr(0, 3), kMonths[m]))
            return static_cast<int>(m);
    return -1;
}

// The words of the date: blanks and commas part them, comments go.
std::vector<std::wstring_view> Words(std::wstring_view text) {
    std::vector<std::wstring_view> words;
    int depth = 0;
    size_t start = std::wstring_view::npos;
    auto close = [&](size_t end) {
        if (start != std::wstring_view::npos && depth == 0)
            words.push_back(text.substr(start, end - start));
        start = std::wstring_view::npos;
    };
    for (size_t i = 0; i < text.size() && words.size() < 16; ++i) {
        const wchar_t c = text[i];
        if (c == L'(') {
            close(i);
            ++depth;
        } else if (c == L')') {
            if (depth > 0)
                --depth;
        } else if (c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L',') {
            close(i);
        } else if (depth == 0 && start == std::wstring_view::npos) {
            start = i;
        }
    }
    close(text.size());
    return words;
}

struct TimeOfDay {
    int hour = 0, minute = 0, second = 0;
};

// "10:42", "10:42:18", "10:42:18.123".
std::optional<TimeOfDay> ParseTime(std::wstring_view word) {
    int parts[3] = {0, 0, 0};
    size_t count = 0;
    size_t i = 0;
    while (count < 3) {
        size_t digits = 0;
        while (i + digits < word.size() && IsDigit(word[i + digits]))
            ++digits;
        if (digits < 1 || digits > 2)
            return std::nullopt;
        parts[count++] = Number(word.substr(i, digits));
        i += digits;
        if (i == word.size() || word[i] != L':')
            break;
        ++i;
    }
    if (i < word.size()) {
        // Fractions of a second, as a few hosts write them.
        if (count != 3 || word[i] != L'.' || !AllDigits(word.substr(i + 1)))
            return std::nullopt;
    }
    if (count < 2 || parts[0] > 23 || parts[1] > 59 || parts[2] > 60)
        return std::nullopt;
    return TimeOfDay{parts[0], parts[1], parts[2] == 60 ? 59 : parts[2]};
}

// "+0100", "-0530", "+01:00", "GMT", "UTC+01:00" is not taken.
std::optional<int> ParseZone(std::wstring_view word) {
    if (!word.empty() && (word[0] == L'+' || word[0] == L'-')) {
        std::wstring digits;
        for (wchar_t c : word.substr(1))
            if (c != L':')
                digits += c;
        if (digits.size() != 4 || !AllDigits(digits))
            return std::nullopt;
        const int hours = Number(std::wstring_view(digits).substr(0, 2));
        const int minutes = Number(std::wstring_view(digits).substr(2, 2));
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        const int offset = hours * 60 + minutes;
        return word[0] == L'-' ? -offset : offset;
    }
    for (const ZoneName& zone : kZoneNames)
        if (SameLetters(word, zone.name))
            return zone.offsetMinutes;
    if (word.size() == 1 && IsLetter(word[0]))
        return 0;  // a military zone: unknown
    return std::nullopt;
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar
// (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t year, unsigned month, unsigned day) {
    year -= month <= 2;
    const int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<int64_t>(dayOfEra) - 719468;
}

struct CivilDate {
    int64_t year;
    unsigned month, day;
};

CivilDate CivilFromDays(int64_t days) {
    days += 719468;
    const int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const auto dayOfEra = static_cast<unsigned>(days - era * 146097);
    const unsigned yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const unsigned dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const unsigned mp = (5 * dayOfYear + 2) / 153;
    const unsigned day = dayOfYear - (153 * mp + 2) / 5 + 1;
    const unsigned month = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<int64_t>(yearOfEra) + era * 400 + (month <= 2), month, day};
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 1 && IsLeapYear(year) ? 29 : kDays[month];
}

// Two-digit years as RFC 5322 reads them: 00-49 are 2000-2049.
int FullYear(std::wstring_view digits) {
    const int value = Number(digits);
    if (digits.size() == 2)
        return value < 50 ? 2000 + value : 1900 + value;
    if (digits.size() == 3)
        return 1900 + value;
    return value;
}

// The moment in the host's own zone, split into its parts.
struct LocalParts {
    CivilDate date;
    int weekday;  // 0 Thursday, as 1970-01-01 was
    int hour, minute, second;
};

LocalParts PartsOf(const TraceDate& date) {
    const int64_t local = date.utcSeconds + int64_t{date.offsetMinutes} * 60;
    int64_t days = local / 86400;
    int64_t seconds = local % 86400;
    if (seconds < 0) {
        seconds += 86400;
        --days;
    }
    const int weekday = static_cast<int>(((days % 7) + 7) % 7);
    return {CivilFromDays(days), weekday, static_cast<int>(seconds / 3600), static_cast<int>(seconds / 60 % 60),
            static_cast<int>(seconds % 60)};
}

wxString ZoneText(int offsetMinutes) {
    const int size = std::abs(offsetMinutes);
    return wxString::Format("%c%02d%02d", offsetMinutes < 0 ? '-' : '+', size / 60, size % 60);
}

}  // namespace

std::optional<TraceDate> ParseTraceDate(std::wstring_view text) {
    const std::vector<std::wstring_view> words = Words(text);
    int month = -1;
    size_t monthWord = 0;
    for (size_t i = 0; i < words.size() && month < 0; ++i) {
        month = MonthOf(words[i]);
        monthWord = i;
    }
    if (month < 0)
        return std::nullopt;

    // "5 Mar 2024 10:42:18 +0000" has the day before the month; asctime's
    // "Mar  5 10:42:18 2024" after it, and the year after the time.
    std::optional<int> day, year;
    std::optional<TimeOfDay> time;
    std::optional<int> zone;
    if (monthWord > 0 && AllDigits(words[monthWord - 1]) && words[monthWord - 1].size() <= 2)
        day = Number(words[monthWord - 1]);
    for (size_t i = monthWord + 1; i < words.size(); ++i) {
        const std::wstring_view word = words[i];
        if (!time && word.find(L':') != std::wstring_view::npos && IsDigit(word[0])) {
            time = ParseTime(word);
            if (!time)
                return std::nullopt;
        } else if (AllDigits(word) && !day && word.size() <= 2) {
            day = Number(word);
        } else if (AllDigits(word) && !year && word.size() >= 2 && word.size() <= 4) {
            year = FullYear(word);
        } else if (time && !zone) {
            zone = ParseZone(word);
            if (!zone && (word[0] == L'+' || word[0] == L'-'))
                return std::nullopt;  // an offset, but none that exists
            if (!zone)
                break;  // what follows is no part of the date
        }
    }
    if (!day || !year || !time || *year < 1900 || *day < 1 || *day > DaysInMonth(*year, month))
        return std::nullopt;
    const int64_t days = DaysFromCivil(*year, static_cast<unsigned>(month + 1), static_cast<unsigned>(*day));
    const int offset = zone.value_or(0);
    TraceDate date;
    date.offsetMinutes = offset;
    date.utcSeconds = days * 86400 + time->hour * 3600 + time->minute * 60 + time->second - int64_t{offset} * 60;
    return date;
}

wxString TimeAsWritten(const TraceDate& date) {
    const LocalParts parts = PartsOf(date);
    return wxString::Format("%02d:%02d:%02d ", parts.hour, parts.minute, parts.second) +
           ZoneText(date.offsetMinutes);
}

wxString DateAsWritten(const TraceDate& date) {
    const LocalParts parts = PartsOf(date);
    return wxString::Format("%s, %02u %s %04lld ", wxString(kWeekdays[parts.weekday]), parts.date.day,
                            kMonthNames[parts.date.month - 1], static_cast<long long>(parts.date.year)) +
           TimeAsWritten(date);
}

wxString UtcDateText(const TraceDate& date) {
    const LocalParts parts = PartsOf(TraceDate{date.utcSeconds, 0});
    return wxString::Format("%04lld-%02u-%02u %02d:%02d:%02d UTC", static_cast<long long>(parts.date.year),
                            parts.date.month, parts.date.day, parts.hour, parts.minute, parts.second);
}
