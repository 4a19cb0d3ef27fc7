#include "core/whois/AnswerDecoder.h"

#include "core/text/TextBytes.h"
#include "core/text/VisibleText.h"

void AnswerDecoder::Emit(const wxString& decoded) {
    for (wxUniChar u : decoded) {
        const auto c = static_cast<wchar_t>(u.GetValue());
        if (m_pendingCr) {
            m_pendingCr = false;
            m_out += L'\n';
            if (c == L'\n')
                continue;
        }
        if (c == L'\r')
            m_pendingCr = true;
        else
            AppendVisible(m_out, c);
    }
}

wxString AnswerDecoder::Feed(std::string_view bytes) {
    m_pending.append(bytes);
    const size_t whole = m_pending.size() - UnfinishedUtf8Tail(m_pending.data(), m_pending.size());
    m_out.clear();
    Emit(TextFromUtf8Bytes(m_pending.data(), whole));
    m_pending.erase(0, whole);
    return wxString(m_out);
}

wxString AnswerDecoder::Finish() {
    m_out.clear();
    // An unfinished sequence is no UTF-8: its bytes come out as Latin-1.
    Emit(TextFromUtf8Bytes(m_pending.data(), m_pending.size()));
    m_pending.clear();
    if (m_pendingCr) {
        m_pendingCr = false;
        m_out += L'\n';
    }
    return wxString(m_out);
}
