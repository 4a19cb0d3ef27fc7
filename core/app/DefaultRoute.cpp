#include "core/app/DefaultRoute.h"

#include <wx/ffile.h>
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
    wxFFile file("/proc/net/route", "r");
    wxString table;
    return file.IsOpened() && file.ReadAll(&table) && RouteTableHasDefault(table);
}
