// Which certificate authorities the program trusts for TLS: the system's
// trust store, or the file of authorities named in the configuration file
// ("/Tls/CaFile", for a company's own authority or the tests').
#pragma once

#include <wx/string.h>

#include <string>

class wxConfigBase;

// The authorities file to use; empty for the system's trust store.
wxString ReadCaFile(const wxConfigBase& config);

// The authorities file as read, to be handed to libcurl in memory
// (CURLOPT_CAINFO_BLOB) so that libcurl opens no file of its own: a named
// pipe in the file's place would hold its open() for ever, where no
// Cancel reaches.
struct AuthoritiesFile {
    std::string bytes;
    wxString problem;  // why the file could not be read; empty when it was
};
AuthoritiesFile ReadAuthoritiesFile(const wxString& path);
