#include "core/net/TlsTrust.h"

#include <wx/config.h>

wxString ReadCaFile(const wxConfigBase& config) { return config.Read("/Tls/CaFile", wxString()); }
