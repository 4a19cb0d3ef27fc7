// Files dropped onto the main window or its message pane from a file
// manager: the first one is opened as the message.
#pragma once

#include <wx/dnd.h>

#include <functional>

class MessageFileDropTarget : public wxFileDropTarget {
public:
    explicit MessageFileDropTarget(std::function<void(const wxString& path)> open) : m_open(std::move(open)) {}

    bool OnDropFiles(wxCoord x, wxCoord y, const wxArrayString& files) override;

private:
    std::function<void(const wxString& path)> m_open;
};
