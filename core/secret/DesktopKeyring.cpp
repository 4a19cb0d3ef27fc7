#include "core/secret/DesktopKeyring.h"

#include "core/text/TextBytes.h"

#include <libsecret/secret.h>

#include <memory>

namespace {

const SecretSchema& PasswordSchema() {
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.vantrel.SmtpPassword";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"server", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"user", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return schema;
}

struct ObjectUnref {
    void operator()(void* object) const { g_object_unref(object); }
};
struct TableUnref {
    void operator()(GHashTable* table) const { g_hash_table_unref(table); }
};
struct ValueUnref {
    void operator()(SecretValue* value) const { secret_value_unref(value); }
};

// A GError that is freed on every way out.
class Error {
public:
    ~Error() { g_clear_error(&m_error); }
    GError** Out() { return &m_error; }
    bool IsSet() const { return m_error != nullptr; }
    wxString Text() const { return m_error ? wxString::FromUTF8(m_error->message) : wxString(); }

private:
    GError* m_error = nullptr;
};

// The Secret Service for one call. It is opened afresh each time (not the
// shared one), so a keyring that appears or goes away later is seen as it
// is; a bus that goes away must not end the program.
class KeyringConnection {
public:
    KeyringConnection()
        : m_service(secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, nullptr,
                                             m_error.Out())) {
        if (m_service)
            g_dbus_connection_set_exit_on_close(g_dbus_proxy_get_connection(G_DBUS_PROXY(m_service.get())), FALSE);
    }

    SecretService* Service() const { return m_service.get(); }
    KeyringAnswer Unavailable() const {
        return {KeyringAnswer::Status::Unavailable, wxString(),
                m_error.IsSet() ? m_error.Text() : wxString("no Secret Service")};
    }

private:
    Error m_error;
    std::unique_ptr<SecretService, ObjectUnref> m_service;
};

class Attributes {
public:
    explicit Attributes(const PasswordKey& key)
        : m_server(Utf8Bytes(key.server.Lower())), m_user(Utf8Bytes(key.user)),
          m_table(g_hash_table_new(g_str_hash, g_str_equal)) {
        g_hash_table_insert(m_table.get(), const_cast<char*>("server"), m_server.data());
        g_hash_table_insert(m_table.get(), const_cast<char*>("user"), m_user.data());
    }
    GHashTable* Table() const { return m_table.get(); }

private:
    std::string m_server;
    std::string m_user;
    std::unique_ptr<GHashTable, TableUnref> m_table;
};

KeyringAnswer Failed(const Error& error) { return {KeyringAnswer::Status::Unavailable, wxString(), error.Text()}; }

}  // namespace

KeyringAnswer FindPassword(const PasswordKey& key) {
    const KeyringConnection keyring;
    if (!keyring.Service())
        return keyring.Unavailable();
    Error error;
    const std::unique_ptr<SecretValue, ValueUnref> value(secret_service_lookup_sync(
        keyring.Service(), &PasswordSchema(), Attributes(key).Table(), nullptr, error.Out()));
    if (error.IsSet())
        return Failed(error);
    if (!value)
        return {KeyringAnswer::Status::NotFound, wxString(), wxString()};
    gsize length = 0;
    const gchar* text = secret_value_get(value.get(), &length);
    return {KeyringAnswer::Status::Done, wxString::FromUTF8(text, length), wxString()};
}

KeyringAnswer StorePassword(const PasswordKey& key, const wxString& password) {
    const KeyringConnection keyring;
    if (!keyring.Service())
        return keyring.Unavailable();
    const std::string secret = Utf8Bytes(password);
    const std::unique_ptr<SecretValue, ValueUnref> value(secret_value_new(secret.data(), secret.size(), "text/plain"));
    const std::string label = Utf8Bytes(wxString::Format("Vantrel: %s on %s", key.user, key.server));
    Error error;
    secret_service_store_sync(keyring.Service(), &PasswordSchema(), Attributes(key).Table(),
                              SECRET_COLLECTION_DEFAULT, label.c_str(), value.get(), nullptr, error.Out());
    if (error.IsSet())
        return Failed(error);
    return {KeyringAnswer::Status::Done, wxString(), wxString()};
}

KeyringAnswer ForgetPassword(const PasswordKey& key) {
    const KeyringConnection keyring;
    if (!keyring.Service())
        return keyring.Unavailable();
    Error error;
    const bool removed = secret_service_clear_sync(keyring.Service(), &PasswordSchema(), Attributes(key).Table(),
                                                   nullptr, error.Out());
    if (error.IsSet())
        return Failed(error);
    return {removed ? KeyringAnswer::Status::Done : KeyringAnswer::Status::NotFound, wxString(), wxString()};
}
