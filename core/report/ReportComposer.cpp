#include "core/report/ReportComposer.h"

#include <wx/intl.h>

namespace {

const char* const kLineEnd = "\r\n";

class Writer {
public:
    void Line(const wxString& text, bool logged = true) {
        m_lines.push_back({text, logged, m_progress});
        m_progress.clear();
    }
    // Shown before the next line is written.
    void Progress(const wxString& text) { m_progress = text; }
    std::vector<SmtpDataLine> Take() { return std::move(m_lines); }

private:
    std::vector<SmtpDataLine> m_lines;
    wxString m_progress;
};

}  // namespace

std::vector<SmtpDataLine> ComposeReport(const ReportFields& f) {
    Writer out;
    out.Progress(_("Sending headers ..."));
    out.Line(wxString::Format("From: %s <%s>", f.fromName, f.fromAddress) + kLineEnd, false);
    out.Line(wxString::Format("To: <%s>", f.recipients) + kLineEnd);
    if (!f.bcc.empty())
        out.Line(wxString::Format("Bcc: <%s>", f.bcc) + kLineEnd);
    out.Line(wxString::Format("Subject: %s", f.subject) + kLineEnd);
    out.Progress(_("Sending subject ..."));
    out.Line(wxString::Format("X-Mailer: Vantrel - SPAM Reporter - Ver. %d.%d  - Build: %d",
                              f.version.major, f.version.minor, f.version.build) + kLineEnd);
    out.Line(wxString("Mime-Version: 1.0") + kLineEnd);
    out.Line(wxString("Content-Type: text/plain;          charset=us-ascii") + kLineEnd);
    out.Line(wxString::Format("Date: %s", f.dateText) + kLineEnd);
    out.Line(wxString::Format("Organization: %s", f.organization) + kLineEnd);
    if (f.reportNumber)
        out.Line(wxString::Format("X-Report-No: %s", *f.reportNumber) + kLineEnd);
    out.Line(kLineEnd);

    out.Progress(_("Sending preamble ..."));
    if (f.preamble)
        out.Line(wxString(kLineEnd) + kLineEnd + DotStuffed(*f.preamble) + kLineEnd + kLineEnd);
    if (f.divider)
        out.Line(DotStuffed(*f.divider) + kLineEnd);
    for (const wxString& line : SplitLines(f.body))
        out.Line(DotStuffed(line) + kLineEnd);
    return out.Take();
}

wxString DotStuffed(const wxString& line) { return line.StartsWith(".") ? "." + line : line; }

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
