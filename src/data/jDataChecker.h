#pragma once
// Checks the game's data tables in a folder against the row counts and rules the features rely on.
#include <filesystem>
#include <string>
#include <vector>

class jDataChecker {
public:
    // Story scripts the game plays and the entries each tutorial script must hold, tutorial 1 first.
    static constexpr int STORY_COUNT = 11;
    static constexpr int TUTORIAL_ENTRIES[] = {13, 2, 4, 3, 2, 1, 2, 3, 4};

    // Loads every table, story and tutorial script under `root` (the folder holding xml/, or the xml
    // folder itself) and returns one line per problem, naming the file and, where it applies, the row.
    // Empty when the data is fit for the game.
    static std::vector<std::string> checkDirectory(const std::filesystem::path& root);
};
