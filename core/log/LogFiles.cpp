#include "core/log/LogFiles.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>

wxString LogFileDisplayPath(const wxString& dir, const wxString& name) {
    return dir + wxFileName::GetPathSeparator() + name;
}

bool IsBareFileName(const wxString& name) {
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of(wxFileName::GetPathSeparators()) == wxString::npos;
}

bool AppendToLogFile(const wxString& dir, const wxString& name, const wxString& text) {
    if (!IsBareFileName(name))
        return false;
    wxLogNull quiet;  // the caller tells the user in its own words
    wxFFile file(LogFileDisplayPath(dir, name), "ab");
    if (!file.IsOpened())
        return false;
    file.Write(text, wxConvUTF8);
    return file.Close();
}
