#include "core/iana/RegistryFile.h"

#include "core/app/ConfigDir.h"
#include "core/log/LogFiles.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

const char* const kShippedRegistryName = "ipv4-address-space.xml";

wxString RegistryFilePath(const wxString& configDir, const wxString& dataFileName) {
    return IsBareFileName(dataFileName) ? ConfigFilePath(configDir, dataFileName) : wxString();
}

bool EnsureRegistryFile(const wxString& configDir, const wxString& dataFileName, const wxString& shippedFile) {
    const wxString target = RegistryFilePath(configDir, dataFileName);
    if (target.empty())
        return false;
    if (wxFileName::FileExists(target))
        return true;
    if (shippedFile.empty() || !wxFileName::FileExists(shippedFile))
        return false;
    const wxLogNull quiet;  // a folder that cannot be written leaves the lookup to say so
    return wxCopyFile(shippedFile, target, false);
}
