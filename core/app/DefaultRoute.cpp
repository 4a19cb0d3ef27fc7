#include "core/app/DefaultRoute.h"

#include "core/config/FileOnDisk.h"

#include <wx/tokenzr.h>

bool RouteTableHasDefault(const wxString& table) {
    wxStringTokenizer lines(table, "\n");
    if (lines.HasMoreTokens())
        lines.GetNextToken();  // column titles
    while (lines.HasMoreTokens()) {
        // Iface, Destination, Gateway, ...; Destination in hexadecimal.
        wxStringTokenizer fields(lines.GetNextToken(), " \t", wxTOKEN_STRTOK);
        if (fields.CountTokens() < 2)
            continue;
        fields.GetNextToken();
        unsigned long destination = 1;
        if (fields.GetNextToken().ToULong(&destination, 16) && destination == 0)
            return true;
    }
    return false;
}

bool HasDefaultRoute() {
    // The kernel reports the table's size as zero, so it is read to its end
    // rather than to a length known beforehand.
    const FileBytes table = ReadFileBytes("/proc/net/route", 16u << 20);
    return table.problem.empty() && RouteTableHasDefault(wxString::FromUTF8(table.bytes));
}
