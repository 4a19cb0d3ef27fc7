#include "core/mailbox/ImapFolderName.h"

#include <wx/base64.h>
#include <wx/strconv.h>

namespace {

bool IsPrintableAscii(char c) { return c >= 0x20 && c <= 0x7e; }

// The UTF-16 of one "&...-" run, from modified base64 (',' for '/', no
// padding); nothing when it is not.
std::optional<wxString> DecodeRun(std::string_view run) {
    std::string base64(run);
    for (char& c : base64) {
        if (c == ',')
            c = '/';
        else if (c == '/' || c == '=')
            return std::nullopt;
    }
    if (base64.size() % 4 == 1)
        return std::nullopt;
    while (base64.size() % 4 != 0)
        base64.push_back('=');
    size_t bad = 0;
    const wxMemoryBuffer utf16 = wxBase64Decode(base64.data(), base64.size(), wxBase64DecodeMode_Strict, &bad);
    if (utf16.GetDataLen() == 0 || utf16.GetDataLen() % 2 != 0)
        return std::nullopt;
    const wxString text(static_cast<const char*>(utf16.GetData()), wxMBConvUTF16BE(), utf16.GetDataLen());
    if (text.empty())
        return std::nullopt;
    // Printable ASCII is never encoded: a name that does so is not valid.
    for (const wxUniChar c : text)
        if (c.IsAscii() && IsPrintableAscii(static_cast<char>(c.GetValue())))
            return std::nullopt;
    return text;
}

}  // namespace

wxString DecodeFolderName(std::string_view wire) {
    wxString name;
    for (size_t at = 0; at < wire.size(); ++at) {
        if (!IsPrintableAscii(wire[at]))
            return wxString::From8BitData(wire.data(), wire.size());
        if (wire[at] != '&') {
            name += wire[at];
            continue;
        }
        const size_t end = wire.find('-', at + 1);
        if (end == std::string_view::npos)
            return wxString::From8BitData(wire.data(), wire.size());
        if (end == at + 1) {
            name += '&';
        } else {
            const std::optional<wxString> run = DecodeRun(wire.substr(at + 1, end - at - 1));
            if (!run)
                return wxString::From8BitData(wire.data(), wire.size());
            name += *run;
        }
        at = end;
    }
    return name;
}

std::string EncodeFolderName(const wxString& name) {
    std::string wire;
    wxString pending;
    const auto flush = [&] {
        if (pending.empty())
            return;
        const wxCharBuffer utf16 = pending.mb_str(wxMBConvUTF16BE());
        std::string base64 = wxBase64Encode(utf16.data(), utf16.length()).ToStdString();
        while (!base64.empty() && base64.back() == '=')
            base64.pop_back();
        for (char& c : base64)
            if (c == '/')
                c = ',';
        wire += "&" + base64 + "-";
        pending.clear();
    };
    for (const wxUniChar c : name) {
        if (c.IsAscii() && IsPrintableAscii(static_cast<char>(c.GetValue()))) {
            flush();
            wire += c == '&' ? std::string("&-") : std::string(1, static_cast<char>(c.GetValue()));
        } else {
            pending += c;
        }
    }
    flush();
    return wire;
}

std::optional<std::string> QuoteFolderName(std::string_view wire) {
    std::string quoted = "\"";
    for (const char c : wire) {
        if (!IsPrintableAscii(c))
            return std::nullopt;
        if (c == '"' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}
