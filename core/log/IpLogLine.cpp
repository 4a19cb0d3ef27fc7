#include "core/log/IpLogLine.h"

namespace {

bool IsLineBreak(wxUniChar c) {
    switch (c.GetValue()) {
        case '\r':
        case '\n':
        case '\v':
        case '\f':
        case 0x85:    // next line
        case 0x2028:  // line separator
        case 0x2029:  // paragraph separator
            return true;
        default:
            return false;
    }
}

// A recipient or an address may hold anything the user pasted; a line
// break in it would forge a second line of the log.
wxString OnOneLine(wxString text) {
    for (wxString::iterator c = text.begin(); c != text.end(); ++c)
        if (IsLineBreak(*c))
            *c = ' ';
    return text;
}

// One field of the comma-separated form (RFC 4180). A leading character
// that makes a spreadsheet read the field as a formula gets an apostrophe
// in front, so the cell shows the text instead of running it.
wxString CsvField(const wxString& text) {
    wxString field = OnOneLine(text);
    if (!field.empty() && wxString("=+-@\t").Find(field[0]) != wxNOT_FOUND)
        field.Prepend("'");
    if (field.find_first_of(",\"") == wxString::npos)
        return field;
    field.Replace("\"", "\"\"");
    return "\"" + field + "\"";
}

}  // namespace

void IpLogLine::Start(const wxString& timeStamp, const wxString& reportNumber, bool csv) {
    m_csv = csv;
    m_hasRecipient = false;
    m_text = csv ? CsvField(timeStamp) + "," + CsvField(reportNumber) + ","
                 : OnOneLine(timeStamp) + OnOneLine(reportNumber) + " ";
}

void IpLogLine::AddRecipient(const wxString& recipient, const wxString& reportAddress) {
    if (m_csv)
        m_text << (m_hasRecipient ? "," : "") << CsvField(recipient) << "," << CsvField(reportAddress);
    else
        m_text << " - " << OnOneLine(recipient) << " - " << OnOneLine(reportAddress);
    m_hasRecipient = true;
}
