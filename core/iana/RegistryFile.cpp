/*
 * Turns registry file names from the settings into paths in the configuration folder and fills a
 * missing file from a shipped copy. EnsureRegistryFile gets its target from RegistryFilePath,
 * where an empty path means the name was refused, and stops there before touching the disk. The
 * IPv6 settings share one helper that supplies the built-in default.
 */
#include "core/iana/RegistryFile.h"

#include "core/app/ConfigDir.h"
#include "core/log/LogFiles.h"

#include <wx/config.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>

const char* const kShippedRegistryName = "ipv4-address-space.xml";
const char* const kShippedRegistry6Name = "ipv6-unicast-address-assignments.xml";
const char* const kIpv6RegistryUrl =
    "https://www.iana.org/assignments/ipv6-unicast-address-assignments/ipv6-unicast-address-assignments.xml";

namespace {

const char* const kDataFile6Key = "/IANA/DataFile6";
const char* const kUrl6Key = "/IANA/URL6";

wxString ReadOrDefault(const wxConfigBase& config, const char* key, const char* fallback) {
    // Stripping comes before the empty test, so a value of blanks alone also gives the fallback.
    const wxString value = config.Read(key, wxString()).Strip(wxString::both);
    return value.empty() ? wxString(fallback) : value;
}

}  // namespace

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
    // Without overwriting, a file that appeared after the check above is kept, and the copy then
    // returns false.
    return wxCopyFile(shippedFile, target, false);
}

wxString ReadIpv6DataFile(const wxConfigBase& config) { return ReadOrDefault(config, kDataFile6Key, kShippedRegistry6Name); }

void StoreIpv6DataFile(wxConfigBase& config, const wxString& fileName) { config.Write(kDataFile6Key, fileName); }

wxString ReadIpv6RegistryUrl(const wxConfigBase& config) { return ReadOrDefault(config, kUrl6Key, kIpv6RegistryUrl); }
