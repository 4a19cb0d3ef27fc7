/*
 * Tries the folders in list order and returns the first path that exists, so the order decides
 * which copy is used when both folders hold one.
 */
#include "gui/ShippedFiles.h"

#include "core/app/ConfigDir.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

wxArrayString ShippedFileFolders() {
    wxArrayString folders;
    folders.Add(wxStandardPaths::Get().GetResourcesDir());
    // GetPath drops the program's own file name and leaves its folder.
    folders.Add(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath());
    return folders;
}

wxString FindShippedFile(const wxString& name) { return FindFileIn(ShippedFileFolders(), name); }

wxString FindFileIn(const wxArrayString& folders, const wxString& name) {
    for (const wxString& folder : folders) {
        const wxString path = ConfigFilePath(folder, name);
        if (wxFileName::FileExists(path))
            return path;
    }
    return wxString();
}
