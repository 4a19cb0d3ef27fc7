#include "core/report/ReportComposer.h"

#include "core/report/ArfReport.h"
#include "core/report/MailEncoding.h"
#include "core/report/ReportContent.h"

#include <wx/intl.h>

namespace {

const char* const kLineEnd = "\r\n";

class Writer {
public:
    void Line(const wxString& text) {
        m_lines.push_back({text, m_progress});
        m_progress.clear();
    }
    // Shown before the next line is written.
    void Progress(const wxString& text) { m_progress = text; }
    std::vector<SmtpDataLine> Take() { return std::move(m_lines); }

private:
    std::vector<SmtpDataLine> m_lines;
    wxString m_progress;
};

// The body's lines as text: the summary block, the preamble with its empty
// lines around it, the divider, then the message.
std::vector<wxString> BodyLines(const ReportFields& f, const ReportContent& content) {
    std::vector<wxString> lines = content.LeadingLines();
    if (f.divider)
        lines.push_back(*f.divider);
    for (const wxString& line : SplitLines(f.body))
        lines.push_back(line);
    return lines;
}

}  // namespace

std::vector<SmtpDataLine> ComposeReport(const ReportFields& f) {
    if (f.format == ReportFormat::Arf)
        return ComposeArfReport(f);
    const ReportContent content = ReportContentOf(f);
    const std::vector<wxString> body = BodyLines(f, content);
    const bool sevenBit = IsSevenBitSafe(body);

    Writer out;
    out.Progress(_("Sending headers ..."));
    out.Line("From: " + NamedAddress(f.fromName, f.fromAddress) + kLineEnd);
    out.Line("To: " + JoinedAddresses(f.to) + kLineEnd);
    out.Line("Subject: " + EncodedHeaderText(content.subject) + kLineEnd);
    out.Progress(_("Sending subject ..."));
    out.Line("X-Mailer: " + MailerName(f.version) + kLineEnd);
    out.Line(wxString("Mime-Version: 1.0") + kLineEnd);
    out.Line(wxString("Content-Type: text/plain; charset=UTF-8") + kLineEnd);
    out.Line(wxString("Content-Transfer-Encoding: ") + (sevenBit ? "7bit" : "quoted-printable") + kLineEnd);
    out.Line("Date: " + MailDate(f.date) + kLineEnd);
    out.Line("Message-ID: " + f.messageId + kLineEnd);
    if (!f.organization.empty())
        out.Line("Organization: " + EncodedHeaderText(f.organization) + kLineEnd);
    if (f.reportNumber)
        out.Line("X-Report-No: " + EncodedHeaderText(*f.reportNumber) + kLineEnd);
    out.Line(kLineEnd);

    out.Progress(_("Sending preamble ..."));
    for (const wxString& line : body) {
        if (sevenBit)
            out.Line(line + kLineEnd);
        else
            out.Line(wxString::FromUTF8(QuotedPrintableLine(line)));
    }
    return out.Take();
}

wxString JoinedAddresses(const std::vector<wxString>& addresses) {
    wxString joined;
    for (const wxString& address : addresses)
        joined += (joined.empty() ? "" : ", ") + address;
    return joined;
}

wxString MailerName(const ProgramVersion& version) {
    return wxString::Format("Vantrel - SPAM Reporter - Ver. %d.%d  - Build: %d", version.major, version.minor,
                            version.build);
}

std::vector<wxString> SplitLines(const wxString& text) {
    std::vector<wxString> lines;
    wxString current;
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c != '\r' && c != '\n') {
            current += c;
            continue;
        }
        if (c == '\r' && i + 1 < text.length() && text[i + 1] == '\n')
            ++i;
        lines.push_back(current);
        current.clear();
    }
    lines.push_back(current);
    return lines;
}

bool IsBlankMessage(const wxString& body) { return body.find_first_not_of(" \t\r\n") == wxString::npos; }
