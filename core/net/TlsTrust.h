// Which certificate authorities the program trusts for TLS: the system's
// trust store, or the file of authorities named in the configuration file
// ("/Tls/CaFile", for a company's own authority or the tests').
#pragma once

#include <wx/string.h>

class wxConfigBase;

// The authorities file to use; empty for the system's trust store.
wxString ReadCaFile(const wxConfigBase& config);
