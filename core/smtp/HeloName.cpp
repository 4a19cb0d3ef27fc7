/*
 * Picks the EHLO name by falling back step by step, from the machine's own name to its canonical
 * name to a bracketed address, so that a lookup is made only when the names before it are not
 * fully qualified.
 */
#include "core/smtp/HeloName.h"

#include "core/net/HostLookup.h"
#include "core/net/LocalAddress.h"

#include <climits>
#include <unistd.h>

namespace {

bool IsFullyQualified(const wxString& name) {
    // A dot at either end, or a name such as "localhost.localdomain", does not count, though it
    // contains a dot.
    if (!name.Contains(".") || name.StartsWith(".") || name.EndsWith(".") || name.Lower().StartsWith("localhost"))
        return false;
    // A dotted number is an address, not a name.
    return name.find_first_not_of("0123456789.") != wxString::npos;
}

// The system's own name for this machine; no lookup is made for it.
wxString MachineName() {
    // One byte more than gethostname may fill: a name cut to fit need not be terminated, and the
    // last zero ends it.
    char name[HOST_NAME_MAX + 1] = {};
    if (gethostname(name, sizeof name - 1) != 0)
        return wxString();
    return wxString::FromUTF8(name);
}

}  // namespace

wxString ChooseHeloName(const wxString& fullHostName, const wxString& localAddress) {
    if (IsFullyQualified(fullHostName))
        return fullHostName;
    return "[" + (localAddress.empty() ? wxString("127.0.0.1") : localAddress) + "]";
}

wxString HeloNameFor(const wxString& machineName, const wxString& server, uint16_t port,
                     SteadyClock::time_point deadline, const CancelFlag& cancel) {
    if (IsFullyQualified(machineName))
        return machineName;
    wxString canonical;
    if (!machineName.empty() && !LookUpCanonicalName(machineName, deadline, cancel, canonical).IsError() &&
        IsFullyQualified(canonical))
        return canonical;
    // machineName has failed the test above, so this comes out as the address literal.
    return ChooseHeloName(machineName, LocalAddressToward(server, port, deadline, cancel));
}

wxString HeloNameToward(const wxString& server, uint16_t port, SteadyClock::time_point deadline,
                        const CancelFlag& cancel) {
    return HeloNameFor(MachineName(), server, port, deadline, cancel);
}
