#include "frame/MessageFileDropTarget.h"

bool MessageFileDropTarget::OnDropFiles(wxCoord, wxCoord, const wxArrayString& files) {
    if (files.empty())
        return false;
    // The pane holds one message; the others of a bunch are not opened.
    m_open(files[0]);
    return true;
}
