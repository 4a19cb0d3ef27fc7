// The one line per sent report that goes into the IP log, built while the
// report is sent: started with the time stamp and report number, extended
// once per recipient with the recipient and the reported address. Whatever
// the fields hold, the line stays one line; in the comma-separated form
// each field stays one field and never starts a spreadsheet formula.
#pragma once

#include <wx/string.h>

class IpLogLine {
public:
    // csv chooses the comma-separated form for the whole line.
    void Start(const wxString& timeStamp, const wxString& reportNumber, bool csv);
    void AddRecipient(const wxString& recipient, const wxString& reportAddress);
    const wxString& Text() const { return m_text; }

private:
    wxString m_text;
    bool m_csv = false;
    bool m_hasRecipient = false;
};
