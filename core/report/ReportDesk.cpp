#include "core/report/ReportDesk.h"

#include "core/report/DefangedText.h"

#include <wx/intl.h>

wxString KindName(ReportKind kind) {
    switch (kind) {
    case ReportKind::SourceNetwork:
        return _("the source network");
    case ReportKind::HostingNetwork:
        return _("the hosting network");
    case ReportKind::Registrar:
        return _("the registrar");
    }
    return wxString();
}

wxString DeskSubject(const ReportDesk& desk) {
    switch (desk.kind) {
    case ReportKind::SourceNetwork:
        break;  // its report keeps the user's subject
    case ReportKind::HostingNetwork:
        return wxString::Format(_("Spam advertises a site on your network (%s)"), desk.address);
    case ReportKind::Registrar:
        return wxString::Format(_("Spam advertises a domain registered with you (%s)"), DefangedHost(desk.domain));
    }
    return wxString();
}
