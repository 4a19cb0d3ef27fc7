#include "app/ShippedFiles.h"

#include "core/app/ConfigDir.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

wxString FindShippedFile(const wxString& name) {
    const wxString candidates[] = {
        ConfigFilePath(wxStandardPaths::Get().GetResourcesDir(), name),
        ConfigFilePath(wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath(), name),
    };
    for (const wxString& path : candidates)
        if (wxFileName::FileExists(path))
            return path;
    return wxString();
}
