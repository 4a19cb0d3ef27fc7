#include "core/text/TextBytes.h"

namespace {

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Length of the well-formed UTF-8 sequence at bytes[0..size), or 0 when
// none starts there (no overlong forms, surrogates or values past U+10FFFF).
size_t SequenceLength(const unsigned char* bytes, size_t size) {
    const unsigned char lead = bytes[0];
    size_t length = 0;
    unsigned char low = 0x80, high = 0xBF;  // bounds of the second byte
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return 0;
    }
    if (size < length || bytes[1] < low || bytes[1] > high)
        return 0;
    for (size_t i = 2; i < length; ++i)
        if (!IsContinuation(bytes[i]))
            return 0;
    return length;
}

wxUniChar DecodeSequence(const unsigned char* bytes, size_t length) {
    static const unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    wxUint32 value = bytes[0] & kLeadMask[length];
    for (size_t i = 1; i < length; ++i)
        value = (value << 6) | (bytes[i] & 0x3F);
    return wxUniChar(value);
}

}  // namespace

wxString TextFromUtf8Bytes(const char* bytes, size_t size, bool* allValid) {
    // Decoded here rather than by the toolkit's converter, which lets
    // surrogates and values past U+10FFFF through and returns nothing at all
    // for a text with one byte it refuses.
    const auto* data = reinterpret_cast<const unsigned char*>(bytes);
    wxString text;
    text.reserve(size);
    for (size_t i = 0; i < size;) {
        const size_t length = SequenceLength(data + i, size - i);
        if (length == 0) {
            if (allValid)
                *allValid = false;
            text += wxUniChar(static_cast<wxUint32>(data[i]));
            ++i;
        } else {
            text += DecodeSequence(data + i, length);
            i += length;
        }
    }
    return text;
}

wxString TextFromLatin1Bytes(const char* bytes, size_t size) { return wxString(bytes, wxConvISO8859_1, size); }
