#include "frame/ProviderFamiliesFile.h"

#include "gui/ShippedFiles.h"

#include <wx/intl.h>

const ProviderFamilies& ProviderFamiliesFile::Families(const std::function<void(const wxString&)>& tell) {
    if (m_families)
        return *m_families;
    const char* const name = "mail-providers.txt";
    wxArrayString folders = ShippedFileFolders();
    folders.Insert(m_configDir, 0);
    const wxString path = FindFileIn(folders, name);
    ProviderFamiliesRead read = path.empty() ? ProviderFamiliesRead{ProviderFamilies(), _("there is no such file")}
                                             : ReadProviderFamilies(path);
    if (!read.problem.empty())
        tell(wxString::Format(_("Can't read the mailbox providers' families %s: %s. The hosts of each domain count "
                                "apart."),
                              path.empty() ? wxString(name) : path, read.problem));
    return m_families.emplace(std::move(read.families));
}
