/*
 * Finds the address covering a character position, trying an IP address first and an e-mail
 * address second. For e-mail it widens from the position over permitted characters, then searches
 * only that bounded run, so the cost does not grow with the message.
 */
#include "core/message/AddressAt.h"

#include "core/message/IpAddressScan.h"

namespace {

// Longer than any mailbox and domain (RFC 5321: 64 and 255 octets); the
// scan around a click never goes further either way.
constexpr size_t kLongestEmailAddress = 320;

bool MayStandInEmailAddress(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9') || c == L'.' ||
           c == L'_' || c == L'%' || c == L'-' || c == L'@';
}

std::optional<TextHit> EmailAddressAround(std::wstring_view text, size_t pos) {
    if (!MayStandInEmailAddress(text[pos]))
        return std::nullopt;
    size_t start = pos;
    while (start > 0 && pos - start < kLongestEmailAddress && MayStandInEmailAddress(text[start - 1]))
        --start;
    size_t end = pos;
    while (end < text.size() && end - pos < kLongestEmailAddress && MayStandInEmailAddress(text[end]))
        ++end;
    const std::wstring_view run = text.substr(start, end - start);
    // A run can hold several hits, and their positions count from its start: with start 10, a hit
    // at 2 of length 5 covers 12 to 16 in text.
    for (std::optional<TextHit> hit = FindEmailAddress(run, 0); hit; hit = FindEmailAddress(run, hit->End())) {
        if (start + hit->pos <= pos && pos < start + hit->End())
            return TextHit{start + hit->pos, hit->len};
    }
    return std::nullopt;
}

}  // namespace

std::optional<AddressHit> AddressAround(std::wstring_view text, size_t pos) {
    // EmailAddressAround reads text[pos] unchecked and relies on this test.
    if (pos >= text.size())
        return std::nullopt;
    if (const std::optional<TextHit> ip = IpAddressAround(text, pos))
        return AddressHit{*ip, AddressKind::Ip};
    if (const std::optional<TextHit> email = EmailAddressAround(text, pos))
        return AddressHit{*email, AddressKind::Email};
    return std::nullopt;
}
