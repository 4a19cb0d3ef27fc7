#include "core/trace/IpLookupPlan.h"

#include "core/message/IpAddressScan.h"

#include <wx/intl.h>

namespace {

bool IsAroundAnAddress(wchar_t c) {
    return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n' || c == L'[' || c == L']' || c == L'(' || c == L')' ||
           c == L'<' || c == L'>' || c == L',' || c == L';';
}

// The selection as it may be quoted in a message: one line, not too long.
wxString Quoted(std::wstring_view text) {
    constexpr size_t kShown = 40;
    wxString shown(text.data(), std::min(text.size(), kShown));
    shown.Replace("\r", " ");
    shown.Replace("\n", " ");
    if (text.size() > kShown)
        shown += wxString::FromUTF8("\u2026");
    return "\"" + shown + "\"";
}

wxString AddressText(std::wstring_view text, const TextHit& hit) {
    return ParseIpAddress(wxString(text.data() + hit.pos, hit.len), Ipv4Forms::DottedQuad)->ToString();
}

IpLookupPlan Refused(const wxString& why) {
    IpLookupPlan plan;
    plan.refusal = why;
    return plan;
}

}  // namespace

IpLookupPlan PlanIpLookup(std::wstring_view text, size_t from, size_t to, const SourceFinding& finding) {
    to = std::min(to, text.size());
    from = std::min(from, to);
    while (from < to && IsAroundAnAddress(text[from]))
        ++from;
    while (to > from && IsAroundAnAddress(text[to - 1]))
        --to;
    if (from == to) {
        if (!finding.source)
            return Refused(wxString(_("You must select a valid IP address to look up")) + "\n" + finding.status);
        IpLookupPlan plan;
        plan.address = finding.source->address.ToString();
        plan.fromSource = true;
        return plan;
    }

    const std::wstring_view selected = text.substr(from, to - from);
    const std::vector<TextHit> whole = IpAddressesWithin(text, from, to);
    if (whole.size() == 1) {
        IpLookupPlan plan;
        plan.address = AddressText(text, whole[0]);
        return plan;
    }
    if (whole.size() > 1)
        return Refused(wxString::Format(_("The selection %s holds %zu IP addresses.\nSelect the one to look up."),
                                        Quoted(selected), whole.size()));
    if (const std::optional<TextHit> around = IpAddressAround(text, from); around && to <= around->End())
        return Refused(wxString::Format(_("%s is not a whole IP address: it is part of %s.\n"
                                          "Select the whole address (a double-click selects it), "
                                          "or nothing to look up the message's source."),
                                        Quoted(selected), Quoted(text.substr(around->pos, around->len))));
    return Refused(wxString::Format(_("%s is not an IP address.\nYou must select a valid IP address to look up"),
                                    Quoted(selected)));
}
