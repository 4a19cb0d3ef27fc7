// How long the report session waits for the server. Kept in the
// configuration file under "SmtpTimeout", in seconds:
//   Connect  - name lookup and connection
//   Reply    - each reply from the greeting to DATA, and QUIT
//   DataEnd  - the reply after the end of the report, when the server
//              checks the whole mail and may take longer
#pragma once

#include <wx/string.h>

#include <chrono>

class wxConfigBase;

struct SmtpTimeouts {
    std::chrono::seconds connect{30};
    std::chrono::seconds reply{60};
    std::chrono::seconds dataEnd{120};
};

// Seconds accepted from the file; other values fall back to the default.
constexpr long kMinSmtpTimeoutSeconds = 1;
constexpr long kMaxSmtpTimeoutSeconds = 3600;

// Reads the three settings; a missing, unreadable or out-of-range value
// gives its default.
SmtpTimeouts ReadSmtpTimeouts(const wxConfigBase& config);
