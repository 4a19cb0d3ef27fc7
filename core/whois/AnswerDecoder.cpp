#include "core/whois/AnswerDecoder.h"

#include <cstdint>

namespace {

// Length of the UTF-8 sequence a lead byte opens, or 0 for a byte that
// cannot open one.
size_t SequenceLength(uint8_t lead) {
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Whether the byte at index (1 to 3) of a sequence opened by lead fits:
// no overlong forms, no surrogates, nothing above U+10FFFF.
bool FitsAt(uint8_t lead, size_t index, uint8_t byte) {
    if (index == 1) {
        if (lead == 0xE0)
            return byte >= 0xA0 && byte <= 0xBF;
        if (lead == 0xED)
            return byte >= 0x80 && byte <= 0x9F;
        if (lead == 0xF0)
            return byte >= 0x90 && byte <= 0xBF;
        if (lead == 0xF4)
            return byte >= 0x80 && byte <= 0x8F;
    }
    return byte >= 0x80 && byte <= 0xBF;
}

// How many bytes from i on form a valid prefix of the sequence opened at i
// (all of it when complete).
size_t ValidPrefix(std::string_view bytes, size_t i, size_t length) {
    const auto lead = static_cast<uint8_t>(bytes[i]);
    size_t n = 1;
    while (n < length && i + n < bytes.size() && FitsAt(lead, n, static_cast<uint8_t>(bytes[i + n])))
        ++n;
    return n;
}

wchar_t DecodeSequence(std::string_view bytes, size_t i, size_t length) {
    const auto lead = static_cast<uint8_t>(bytes[i]);
    uint32_t code = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    for (size_t n = 1; n < length; ++n)
        code = (code << 6) | (static_cast<uint8_t>(bytes[i + n]) & 0x3F);
    return static_cast<wchar_t>(code);
}

}  // namespace

void AnswerDecoder::Emit(wchar_t c) {
    if (m_pendingCr) {
        m_pendingCr = false;
        m_out += L'\n';
        if (c == L'\n')
            return;
    }
    if (c == L'\r')
        m_pendingCr = true;
    else
        m_out += c == L'\0' ? L'\uFFFD' : c;
}

wxString AnswerDecoder::Feed(std::string_view bytes) {
    std::string joined;
    if (!m_pending.empty()) {
        joined = m_pending + std::string(bytes);
        m_pending.clear();
        bytes = joined;
    }
    m_out.clear();
    m_out.reserve(bytes.size());
    for (size_t i = 0; i < bytes.size();) {
        const size_t length = SequenceLength(static_cast<uint8_t>(bytes[i]));
        const size_t valid = length == 0 ? 0 : ValidPrefix(bytes, i, length);
        if (length != 0 && valid == length) {
            Emit(DecodeSequence(bytes, i, length));
            i += length;
        } else if (length != 0 && i + valid == bytes.size()) {
            // Cut off by the end of this read: wait for the rest.
            m_pending.assign(bytes.substr(i));
            break;
        } else {
            Emit(static_cast<wchar_t>(static_cast<uint8_t>(bytes[i])));  // Latin-1
            ++i;
        }
    }
    return wxString(m_out);
}

wxString AnswerDecoder::Finish() {
    m_out.clear();
    for (char byte : m_pending)
        Emit(static_cast<wchar_t>(static_cast<uint8_t>(byte)));
    m_pending.clear();
    if (m_pendingCr) {
        m_pendingCr = false;
        m_out += L'\n';
    }
    return wxString(m_out);
}
