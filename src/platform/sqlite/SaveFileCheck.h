#pragma once
// Whether an open SQLite file is a sound save: the file's integrity, its schema version, every stored value readable.
#include "platform/sqlite/SqliteConnection.h"

#include <string>

class SaveFileCheck {
public:
    static constexpr int SCHEMA_VERSION = 1;

    enum class Verdict {
        Sound, // a save of this game whose every value reads (a newer schema: its file is sound)
        Empty, // no tables at all: zero bytes, or a file made but never given its schema
        Broken, // damaged, not a database, not a save of this game, or holding a value that cannot be read
        Failed, // the check could not run (locked, no -shm possible), which says nothing about the file
    };
    struct Result {
        Verdict verdict = Verdict::Failed;
        int version = 0;
        std::string problem;
    };

    // Reads only; the connection may be read-only.
    static Result run(SqliteConnection& connection);

private:
    static Result readVersion(SqliteConnection& connection);
    static Result readEveryValue(SqliteConnection& connection, int version);
};
