#include "core/history/SqliteDatabase.h"

#include <sqlite3.h>

namespace {

SqliteError ErrorOf(sqlite3* db) {
    return {sqlite3_errcode(db) & 0xff, wxString::FromUTF8(sqlite3_errmsg(db))};
}

}  // namespace

void SqliteConnection::Close::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

std::optional<SqliteConnection> SqliteConnection::Open(const wxString& path, int busyMilliseconds,
                                                       SqliteError& error) {
    sqlite3* db = nullptr;
    const int code = sqlite3_open_v2(path.utf8_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // Even a failed open leaves a handle to close (and to ask for the error).
    SqliteConnection connection(db);
    if (code != SQLITE_OK || !db) {
        error = db ? ErrorOf(db) : SqliteError{code, wxString::FromUTF8(sqlite3_errstr(code))};
        return std::nullopt;
    }
    sqlite3_extended_result_codes(db, 0);
    sqlite3_busy_timeout(db, busyMilliseconds);
    return connection;
}

std::optional<SqliteError> SqliteConnection::Execute(const char* sql) {
    if (sqlite3_exec(m_db.get(), sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        return LastError();
    return std::nullopt;
}

std::optional<SqliteStatement> SqliteConnection::Prepare(const char* sql, SqliteError& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db.get(), sql, -1, &statement, nullptr) != SQLITE_OK) {
        error = LastError();
        sqlite3_finalize(statement);
        return std::nullopt;
    }
    return SqliteStatement(m_db.get(), statement);
}

SqliteError SqliteConnection::LastError() const { return ErrorOf(m_db.get()); }

bool SqliteConnection::IsReadOnly() const { return sqlite3_db_readonly(m_db.get(), "main") == 1; }

void SqliteStatement::Finalize::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

void SqliteStatement::Bind(int position, const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    sqlite3_bind_text(m_statement.get(), position, utf8.data(), static_cast<int>(utf8.length()), SQLITE_TRANSIENT);
}

void SqliteStatement::Bind(int position, int64_t number) {
    sqlite3_bind_int64(m_statement.get(), position, number);
}

bool SqliteStatement::Step() {
    const int code = sqlite3_step(m_statement.get());
    m_failed = code != SQLITE_ROW && code != SQLITE_DONE;
    return code == SQLITE_ROW;
}

std::optional<SqliteError> SqliteStatement::Run() {
    Step();
    std::optional<SqliteError> error;
    if (m_failed)
        error = ErrorOf(m_db);
    Reset();
    return error;
}

void SqliteStatement::Reset() {
    sqlite3_reset(m_statement.get());
    sqlite3_clear_bindings(m_statement.get());
    m_failed = false;
}

wxString SqliteStatement::Text(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement.get(), column));
    return text ? wxString::FromUTF8(text, sqlite3_column_bytes(m_statement.get(), column)) : wxString();
}

int64_t SqliteStatement::Number(int column) const { return sqlite3_column_int64(m_statement.get(), column); }
