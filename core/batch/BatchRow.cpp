#include "core/batch/BatchRow.h"

#include <wx/intl.h>

wxString BatchStateName(BatchState state) {
    switch (state) {
    case BatchState::New: return _("new");
    case BatchState::ReportedBefore: return _("reported before");
    case BatchState::LookingUp: return _("looking up");
    case BatchState::Ready: return _("ready");
    case BatchState::Sent: return _("sent");
    case BatchState::Failed: return _("failed");
    case BatchState::NoSource: return _("no source");
    case BatchState::NoContact: return _("no contact");
    }
    return {};
}

wxString SourceAddressText(const BatchRow& row) {
    if (!row.source || !row.source->finding || !row.source->finding->source)
        return {};
    return row.source->finding->source->address.ToString();
}

wxString DeskText(const BatchRow& row) {
    return row.desk && row.desk->state == NetworkDeskState::Found ? row.desk->contact : wxString();
}

wxString NetworkText(const BatchRow& row) {
    return row.desk && row.desk->range ? row.desk->range->ToString() : wxString();
}
