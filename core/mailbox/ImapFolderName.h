// Folder names as IMAP writes them: modified UTF-7 (RFC 3501, 5.1.3) on
// the wire, quoted in a command.
#pragma once

#include <wx/string.h>

#include <optional>
#include <string>
#include <string_view>

// The name to show; a name that is no valid modified UTF-7 shows as sent.
wxString DecodeFolderName(std::string_view wire);
// The name as the server knows it.
std::string EncodeFolderName(const wxString& name);
// The name as one quoted string of a command: quotes and backslashes
// escaped. Nothing for a name that no quoted string can carry (bytes
// outside printable ASCII), so a name never changes what a command says.
std::optional<std::string> QuoteFolderName(std::string_view wire);
