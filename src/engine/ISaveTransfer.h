#pragma once
// Copies of the save the player keeps outside the game: written out, and read back in place of the save.
#include <string>

class ISaveTransfer {
public:
    enum class Outcome {
        Done,
        Missing, // no file at the path
        NotASave, // not a database, or a database of something else
        Damaged, // a save of this game that does not read whole
        Newer, // written by a newer version of the game
        Failed, // the file could not be read or written here
    };
    struct Answer {
        Outcome outcome = Outcome::Failed;
        std::string path;
        // A sound copy that has come less far than the current game: the player is told before it replaces it.
        bool lessProgress = false;
    };

    virtual ~ISaveTransfer() = default;
    // A consistent copy of the save at `path`; an empty path picks a dated name in the player's documents.
    virtual Answer exportSave(const std::string& path) = 0;
    // The newest copy exportSave wrote to the player's documents; empty when there is none.
    virtual std::string newestExport() const = 0;
    // Whether `path` could replace the save; reads it and changes nothing.
    virtual Answer checkImport(const std::string& path) = 0;
    // Checks `path` again and, when it is sound, the game starts again from it after this frame, the
    // current save kept as a backup.
    virtual Answer importSave(const std::string& path) = 0;
};
