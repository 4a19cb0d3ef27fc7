#include "core/report/FillIns.h"

#include <wx/intl.h>

namespace {

wxString OrUnknown(const wxString& value) { return value.empty() ? wxString(_("unknown")) : value; }

}  // namespace

FillInValues FillInValuesOf(const SourceFinding& finding, const std::optional<wxString>& reportNumber) {
    FillInValues values;
    if (finding.source) {
        values.ip = finding.source->address.ToString();
        values.host = finding.source->receivedBy;
        if (finding.source->date)
            values.date = UtcDateText(*finding.source->date);
    }
    values.number = reportNumber.value_or(wxString());
    values.ip = OrUnknown(values.ip);
    values.date = OrUnknown(values.date);
    values.number = OrUnknown(values.number);
    values.host = OrUnknown(values.host);
    return values;
}

wxString ApplyFillIns(const wxString& text, const FillInValues& values) {
    const std::pair<const char*, const wxString*> kFillIns[] = {
        {"{ip}", &values.ip}, {"{date}", &values.date}, {"{number}", &values.number}, {"{host}", &values.host}};
    wxString result;
    size_t copied = 0;
    for (size_t open = text.find('{'); open != wxString::npos; open = text.find('{', open + 1)) {
        for (const auto& [name, value] : kFillIns) {
            const size_t length = strlen(name);
            if (text.compare(open, length, name) != 0)
                continue;
            result += text.substr(copied, open - copied) + *value;
            copied = open + length;
            open = copied - 1;
            break;
        }
    }
    return result + text.substr(copied);
}
