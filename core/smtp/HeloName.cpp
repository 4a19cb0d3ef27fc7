#include "core/smtp/HeloName.h"

#include "core/net/LocalAddress.h"

#include <wx/utils.h>

namespace {

bool IsFullyQualified(const wxString& name) {
    if (!name.Contains(".") || name.StartsWith(".") || name.EndsWith(".") || name.Lower().StartsWith("localhost"))
        return false;
    // A dotted number is an address, not a name.
    return name.find_first_not_of("0123456789.") != wxString::npos;
}

}  // namespace

wxString ChooseHeloName(const wxString& fullHostName, const wxString& localAddress) {
    if (IsFullyQualified(fullHostName))
        return fullHostName;
    return "[" + (localAddress.empty() ? wxString("127.0.0.1") : localAddress) + "]";
}

wxString HeloNameToward(const wxString& server, uint16_t port, SteadyClock::time_point deadline,
                        const CancelFlag& cancel) {
    const wxString fullName = wxGetFullHostName();
    if (IsFullyQualified(fullName))
        return fullName;
    return ChooseHeloName(fullName, LocalAddressToward(server, port, deadline, cancel));
}
