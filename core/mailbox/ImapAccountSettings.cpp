#include "core/mailbox/ImapAccountSettings.h"

#include "core/net/ParsePort.h"

#include <wx/confbase.h>
#include <wx/intl.h>

namespace {

const char* const kImapsName = "IMAPS";
const char* const kStartTlsName = "STARTTLS";

bool SameAccount(const ImapAccountSettings& settings, const PasswordKey& profileKey) {
    return settings.server.CmpNoCase(profileKey.server) == 0 && settings.user == profileKey.user;
}

}  // namespace

ImapAccountSettings ReadImapSettings(const wxConfigBase& config) {
    ImapAccountSettings settings;
    settings.profile = config.Read("/Imap/Profile", wxString());
    settings.server = config.Read("/Imap/Server", wxString());
    settings.security =
        config.Read("/Imap/Security", kImapsName) == kStartTlsName ? ImapSecurity::StartTls : ImapSecurity::Imaps;
    const uint16_t byDefault = DefaultPortFor(settings.security);
    settings.port = ParsePort(config.Read("/Imap/Port", wxString()), byDefault).value_or(byDefault);
    settings.user = config.Read("/Imap/User", wxString());
    settings.keepPassword = config.ReadBool("/Imap/KeepPassword", true);
    return settings;
}

void StoreImapSettings(wxConfigBase& config, const ImapAccountSettings& settings) {
    config.Write("/Imap/Profile", settings.profile);
    config.Write("/Imap/Server", settings.server);
    config.Write("/Imap/Port", wxString::Format("%u", static_cast<unsigned>(settings.port)));
    config.Write("/Imap/Security", settings.security == ImapSecurity::StartTls ? kStartTlsName : kImapsName);
    config.Write("/Imap/User", settings.user);
    config.Write("/Imap/KeepPassword", settings.keepPassword);
    config.Flush();
}

ImapSettingsTyped ReadTypedImapSettings(ImapAccountSettings typed, const wxString& port) {
    typed.server.Trim(true).Trim(false);
    typed.user.Trim(true).Trim(false);
    if (typed.server.empty())
        return {std::nullopt, _("Please enter the IMAP server's name.")};
    if (typed.user.empty())
        return {std::nullopt, _("Please enter the user name of the mail account.")};
    const std::optional<uint16_t> number = ParsePort(port, DefaultPortFor(typed.security));
    if (!number)
        return {std::nullopt, wxString::Format(_("The port \"%s\" is not a number from 1 to 65535."), port)};
    typed.port = *number;
    return {typed, wxString()};
}

ImapPasswordPlace ImapPasswordKey(const ImapAccountSettings& settings, const std::optional<PasswordKey>& profileKey) {
    if (profileKey && SameAccount(settings, *profileKey))
        return {*profileKey, true};
    const SmtpSecurity security = settings.security == ImapSecurity::Imaps ? SmtpSecurity::Tls : SmtpSecurity::StartTls;
    return {PasswordKey{settings.server, settings.user, settings.port, security}, false};
}

ImapAccount AccountOf(const ImapAccountSettings& settings, const wxString& password, const wxString& caFile) {
    ImapAccount account;
    account.server = settings.server;
    account.port = settings.port;
    account.security = settings.security;
    account.user = settings.user;
    account.password = password;
    account.caFile = caFile;
    return account;
}
