#include "core/secret/DesktopKeyring.h"

#include "core/text/TextBytes.h"

#include <libsecret/secret.h>

#include <wx/intl.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

using Status = KeyringAnswer::Status;

// How long a step that was told to stop may take to end.
constexpr std::chrono::milliseconds kStopGrace{250};

// Passwords as this version files them: under the whole account.
const SecretSchema& AccountSchema() {
    static const SecretSchema schema = [] {
        SecretSchema s{};
        s.name = "org.vantrel.SmtpAccount";
        s.flags = SECRET_SCHEMA_NONE;
        s.attributes[0] = {"server", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[1] = {"port", SECRET_SCHEMA_ATTRIBUTE_INTEGER};
        s.attributes[2] = {"security", SECRET_SCHEMA_ATTRIBUTE_STRING};
        s.attributes[3] = {"user", SECRET_SCHEMA_ATTRIBUTE_STRING};
        return s;
    }();
    return schema;
}

// Passwords as earlier versions filed them: under the server and user alone.
const SecretSchema& ServerUserSchema() {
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
using AsyncResult = std::unique_ptr<GAsyncResult, ObjectUnref>;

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

// The attributes of a key in one of the two schemas.
class Attributes {
public:
    Attributes(const PasswordKey& key, const SecretSchema& schema)
        : m_server(Utf8Bytes(key.server.Lower())), m_port(std::to_string(key.port)),
          m_security(Utf8Bytes(SecurityName(key.security))), m_user(Utf8Bytes(key.user)),
          m_table(g_hash_table_new(g_str_hash, g_str_equal)) {
        Insert("server", m_server);
        Insert("user", m_user);
        if (&schema == &AccountSchema()) {
            Insert("port", m_port);
            Insert("security", m_security);
        }
    }
    GHashTable* Table() const { return m_table.get(); }

private:
    void Insert(const char* name, std::string& value) {
        g_hash_table_insert(m_table.get(), const_cast<char*>(name), value.data());
    }

    std::string m_server;
    std::string m_port;
    std::string m_security;
    std::string m_user;
    std::unique_ptr<GHashTable, TableUnref> m_table;
};

wxString LabelOf(const PasswordKey& key) {
    return wxString::Format("Vantrel: %s on %s, port %u (%s)", key.user, key.server, unsigned(key.port),
                            SecurityName(key.security));
}

// Where the answer to one step lands. Should a step not end after it was
// told to stop, its landing place is left behind rather than freed: the
// step's callback may still be queued for it.
struct Landing {
    GAsyncResult* result = nullptr;
};

void Land(GObject*, GAsyncResult* result, gpointer landing) {
    static_cast<Landing*>(landing)->result = G_ASYNC_RESULT(g_object_ref(result));
}

// One conversation with the keyring. Its steps are libsecret's
// asynchronous calls on a main context of the call's own, which this
// thread runs only while it waits for an answer; one cancellable stops
// whichever step is under way when the cancel flag rises or the time is up.
class KeyringCall {
public:
    explicit KeyringCall(const KeyringWait& wait)
        : m_context(g_main_context_new()), m_cancellable(g_cancellable_new()), m_cancel(wait.cancel),
          m_end(SteadyClock::now() + wait.bound),
          m_timeUp(m_end - std::min(std::chrono::duration_cast<SteadyClock::duration>(kStopGrace),
                                    std::chrono::duration_cast<SteadyClock::duration>(wait.bound))) {
        g_main_context_push_thread_default(m_context);
        // Wakes the wait at least once a slice, to look at the clock and the flag.
        m_tick = g_timeout_source_new(static_cast<guint>(kWaitSlice.count()));
        g_source_set_callback(
            m_tick, [](gpointer) -> gboolean { return G_SOURCE_CONTINUE; }, nullptr, nullptr);
        g_source_attach(m_tick, m_context);
    }

    ~KeyringCall() {
        m_service.reset();
        g_source_destroy(m_tick);
        g_source_unref(m_tick);
        // What the finished steps left queued (the service's farewells)
        // runs before the context goes.
        for (int i = 0; i < 100 && g_main_context_iteration(m_context, FALSE); ++i) {
        }
        g_main_context_pop_thread_default(m_context);
        g_object_unref(m_cancellable);
        g_main_context_unref(m_context);
    }

    KeyringCall(const KeyringCall&) = delete;
    KeyringCall& operator=(const KeyringCall&) = delete;

    // The service, opened for this call; false when it is not (see Failure).
    bool Open() {
        const AsyncResult result = Await([](GCancellable* cancellable, GAsyncReadyCallback land, gpointer landing) {
            secret_service_open(SECRET_TYPE_SERVICE, nullptr, SECRET_SERVICE_OPEN_SESSION, cancellable, land,
                                landing);
        });
        if (!result) {
            m_failure = Stopped();
            return false;
        }
        Error error;
        m_service.reset(secret_service_open_finish(result.get(), error.Out()));
        if (!m_service) {
            m_failure = FailureOf(error);
            return false;
        }
        // A bus that goes away must not end the program.
        g_dbus_connection_set_exit_on_close(g_dbus_proxy_get_connection(G_DBUS_PROXY(m_service.get())), FALSE);
        return true;
    }

    const KeyringAnswer& Failure() const { return m_failure; }

    KeyringAnswer Lookup(const SecretSchema& schema, const Attributes& attributes) {
        const AsyncResult result = Await([&](GCancellable* cancellable, GAsyncReadyCallback land, gpointer landing) {
            secret_service_lookup(Service(), &schema, attributes.Table(), cancellable, land, landing);
        });
        if (!result)
            return Stopped();
        Error error;
        const std::unique_ptr<SecretValue, ValueUnref> value(
            secret_service_lookup_finish(Service(), result.get(), error.Out()));
        if (error.IsSet())
            return FailureOf(error);
        if (!value)
            return {Status::NotFound, wxString(), wxString()};
        gsize length = 0;
        const gchar* text = secret_value_get(value.get(), &length);
        return {Status::Done, wxString::FromUTF8(text, length), wxString()};
    }

    KeyringAnswer Store(const SecretSchema& schema, const Attributes& attributes, const wxString& label,
                        const wxString& password) {
        const std::string secret = Utf8Bytes(password);
        const std::unique_ptr<SecretValue, ValueUnref> value(
            secret_value_new(secret.data(), static_cast<gssize>(secret.size()), "text/plain"));
        const std::string labelBytes = Utf8Bytes(label);
        const AsyncResult result = Await([&](GCancellable* cancellable, GAsyncReadyCallback land, gpointer landing) {
            secret_service_store(Service(), &schema, attributes.Table(), SECRET_COLLECTION_DEFAULT,
                                 labelBytes.c_str(), value.get(), cancellable, land, landing);
        });
        if (!result)
            return Stopped();
        Error error;
        secret_service_store_finish(Service(), result.get(), error.Out());
        if (error.IsSet())
            return FailureOf(error);
        return {Status::Done, wxString(), wxString()};
    }

    KeyringAnswer Clear(const SecretSchema& schema, const Attributes& attributes) {
        const AsyncResult result = Await([&](GCancellable* cancellable, GAsyncReadyCallback land, gpointer landing) {
            secret_service_clear(Service(), &schema, attributes.Table(), cancellable, land, landing);
        });
        if (!result)
            return Stopped();
        Error error;
        const bool removed = secret_service_clear_finish(Service(), result.get(), error.Out());
        if (error.IsSet())
            return FailureOf(error);
        return {removed ? Status::Done : Status::NotFound, wxString(), wxString()};
    }

private:
    using Start = std::function<void(GCancellable*, GAsyncReadyCallback, gpointer)>;

    SecretService* Service() const { return m_service.get(); }

    // Starts a step and runs the context until its answer lands; nothing
    // when the wait ended first.
    AsyncResult Await(const Start& start) {
        if (m_stop)
            return nullptr;
        auto* landing = new Landing;
        start(m_cancellable, &Land, landing);
        while (!landing->result) {
            const SteadyClock::time_point now = SteadyClock::now();
            if (!m_stop && m_cancel && m_cancel->IsCancelled())
                Stop(Status::Cancelled, std::min(now + kStopGrace, m_end));
            else if (!m_stop && now >= m_timeUp)
                Stop(Status::TimedOut, m_end);
            if (m_stop && now >= m_abandonAt)
                return nullptr;  // the landing place stays behind, see Landing
            g_main_context_iteration(m_context, TRUE);
        }
        AsyncResult result(landing->result);
        delete landing;
        return result;
    }

    void Stop(Status why, SteadyClock::time_point abandonAt) {
        m_stop = why;
        m_abandonAt = abandonAt;
        g_cancellable_cancel(m_cancellable);
    }

    KeyringAnswer Stopped() const {
        if (m_stop == Status::Cancelled)
            return {Status::Cancelled, wxString(), _("the wait for the keyring was cancelled")};
        return {Status::TimedOut, wxString(), _("the keyring did not answer in time")};
    }

    // A step that failed because it was stopped counts as stopped.
    KeyringAnswer FailureOf(const Error& error) const {
        if (m_stop)
            return Stopped();
        return {Status::Unavailable, wxString(), error.Text()};
    }

    GMainContext* m_context;
    GCancellable* m_cancellable;
    GSource* m_tick = nullptr;
    const CancelFlag* m_cancel;
    const SteadyClock::time_point m_end;     // the caller's bound
    const SteadyClock::time_point m_timeUp;  // when a step is stopped, to end by m_end
    std::optional<Status> m_stop;
    SteadyClock::time_point m_abandonAt;
    std::unique_ptr<SecretService, ObjectUnref> m_service;
    KeyringAnswer m_failure;
};

}  // namespace

KeyringAnswer FindPassword(const PasswordKey& key, const KeyringWait& wait) {
    KeyringCall keyring(wait);
    if (!keyring.Open())
        return keyring.Failure();
    const Attributes account(key, AccountSchema());
    const KeyringAnswer found = keyring.Lookup(AccountSchema(), account);
    if (found.status != Status::NotFound || key.security == SmtpSecurity::None)
        return found;
    const Attributes serverUser(key, ServerUserSchema());
    const KeyringAnswer earlier = keyring.Lookup(ServerUserSchema(), serverUser);
    if (earlier.status != Status::Done)
        return earlier.status == Status::NotFound ? found : earlier;
    // The old entry goes only once the new one is kept.
    if (keyring.Store(AccountSchema(), account, LabelOf(key), earlier.password).status == Status::Done)
        keyring.Clear(ServerUserSchema(), serverUser);
    return earlier;
}

KeyringAnswer StorePassword(const PasswordKey& key, const wxString& password, const KeyringWait& wait) {
    KeyringCall keyring(wait);
    if (!keyring.Open())
        return keyring.Failure();
    return keyring.Store(AccountSchema(), Attributes(key, AccountSchema()), LabelOf(key), password);
}

KeyringAnswer ForgetPassword(const PasswordKey& key, const KeyringWait& wait) {
    KeyringCall keyring(wait);
    if (!keyring.Open())
        return keyring.Failure();
    const KeyringAnswer forgotten = keyring.Clear(AccountSchema(), Attributes(key, AccountSchema()));
    const bool answered = forgotten.status == Status::Done || forgotten.status == Status::NotFound;
    if (!answered || key.security == SmtpSecurity::None)
        return forgotten;
    const KeyringAnswer earlier = keyring.Clear(ServerUserSchema(), Attributes(key, ServerUserSchema()));
    return forgotten.status == Status::Done ? forgotten : earlier;
}
