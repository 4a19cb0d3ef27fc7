// Stands in for the IANA registry check until the updates work is merged:
// that work defines MyFrame::CheckIanaUpdate, and this file goes then. It
// checks nothing and says so, rather than pretend the file is current.
#include "frame/MyFrame.h"

#include <wx/msgdlg.h>

void MyFrame::CheckIanaUpdate(bool quiet) {
    if (!quiet)
        wxMessageBox(_("This build of Vantrel cannot check for a newer IANA data file yet."), _("Notice"),
                     wxOK | wxICON_INFORMATION, this);
}
