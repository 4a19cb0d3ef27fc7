#include "core/net/TlsTrust.h"

#include "core/config/FileOnDisk.h"

#include <wx/config.h>
#include <wx/intl.h>

namespace {

// Far above any bundle of authorities (the system's is some 200 KB).
constexpr size_t kMaxAuthoritiesBytes = 16u << 20;

}  // namespace

wxString ReadCaFile(const wxConfigBase& config) { return config.Read("/Tls/CaFile", wxString()); }

AuthoritiesFile ReadAuthoritiesFile(const wxString& path) {
    const FileBytes file = ReadFileBytes(path, kMaxAuthoritiesBytes);
    if (file.missing)
        return {{}, path + ": " + _("there is no such file")};
    if (!file.problem.empty())
        return {{}, path + ": " + file.problem};
    return {file.bytes, {}};
}
