#include "core/log/IpLogLine.h"

void IpLogLine::Start(const wxString& timeStamp, const wxString& reportNumber, bool csv) {
    m_csv = csv;
    m_hasRecipient = false;
    m_text = csv ? timeStamp + "," + reportNumber + "," : timeStamp + reportNumber + " ";
}

void IpLogLine::AddRecipient(const wxString& recipient, const wxString& reportAddress) {
    if (m_csv)
        m_text << (m_hasRecipient ? "," : "") << recipient << "," << reportAddress;
    else
        m_text << " - " << recipient << " - " << reportAddress;
    m_hasRecipient = true;
}
