// The few parts of SQLite's C API the history uses, each owning what it
// opened: a connection, closed when it goes, and a prepared statement,
// finalized when it goes. Values are bound by position, never written
// into the SQL text.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <memory>
#include <optional>

struct sqlite3;
struct sqlite3_stmt;

// SQLite's result code of a failed call and its own words for it.
struct SqliteError {
    int code = 0;  // the primary result code (SQLITE_BUSY, SQLITE_NOTADB, ...)
    wxString text;
};

class SqliteStatement;

class SqliteConnection {
public:
    // Opens the file at path read-write, creating it when missing. A lock
    // another connection holds is waited for up to busyMilliseconds.
    static std::optional<SqliteConnection> Open(const wxString& path, int busyMilliseconds, SqliteError& error);

    // Runs SQL without values (schema changes, transactions).
    std::optional<SqliteError> Execute(const char* sql);
    // Prepares one statement; nothing when SQLite refused it (error set).
    std::optional<SqliteStatement> Prepare(const char* sql, SqliteError& error);
    // The error of the last call that failed on this connection.
    SqliteError LastError() const;
    // True when SQLite opened the file read-only (the file cannot be written).
    bool IsReadOnly() const;

private:
    struct Close {
        void operator()(sqlite3* db) const;
    };
    explicit SqliteConnection(sqlite3* db) : m_db(db) {}
    std::unique_ptr<sqlite3, Close> m_db;
};

class SqliteStatement {
public:
    // Binds to the parameter at position (1 for the first "?").
    void Bind(int position, const wxString& text);
    void Bind(int position, int64_t number);
    // One step: true when it gave a row; false when it is done or failed,
    // which Failed() tells apart.
    bool Step();
    // A step that must end the statement (INSERT, UPDATE); its error, if any.
    std::optional<SqliteError> Run();
    bool Failed() const { return m_failed; }
    // Makes the statement ready to run again with new values.
    void Reset();

    wxString Text(int column) const;
    int64_t Number(int column) const;

private:
    friend class SqliteConnection;
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };
    SqliteStatement(sqlite3* db, sqlite3_stmt* statement) : m_db(db), m_statement(statement) {}
    sqlite3* m_db;
    std::unique_ptr<sqlite3_stmt, Finalize> m_statement;
    bool m_failed = false;
};
