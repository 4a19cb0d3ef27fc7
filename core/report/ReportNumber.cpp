#include "core/report/ReportNumber.h"

#include <cstdint>
#include <limits>

namespace {

bool IsDecimalDigit(wxUniChar c) { return c >= '0' && c <= '9'; }

}  // namespace

bool EndsWithDigit(const wxString& number) {
    return !number.empty() && IsDecimalDigit(number.Last());
}

std::optional<wxString> NextReportNumber(const wxString& current) {
    if (!EndsWithDigit(current))
        return std::nullopt;
    size_t digitsStart = current.length();
    while (digitsStart > 0 && IsDecimalDigit(current[digitsStart - 1]))
        --digitsStart;

    int64_t value = 0;
    for (size_t i = digitsStart; i < current.length(); ++i) {
        value = value * 10 + (current[i].GetValue() - '0');
        if (value > std::numeric_limits<int32_t>::max())
            return std::nullopt;
    }
    const int width = static_cast<int>(current.length() - digitsStart);
    return current.Left(digitsStart) + wxString::Format("%0*lld", width, static_cast<long long>(value + 1));
}
