#pragma once
// Checks a data set in a folder against every rule the game relies on; the game starts only on data it passes.
#include "data/DataTables.h"

#include <filesystem>
#include <string>
#include <vector>

class jDataChecker {
public:
    // Story scripts the game plays and the entries each tutorial script must hold, tutorial 1 first.
    static constexpr int STORY_COUNT = 11;
    static constexpr int TUTORIAL_ENTRIES[] = {13, 2, 4, 3, 2, 1, 2, 3, 4};

    struct Result {
        // The start-up tables as read, whether fit or not.
        DataTables tables;
        // One line per problem, naming the file and, where it applies, the row; empty when the data is fit.
        std::vector<std::string> problems;
    };

    // Loads every table, story and tutorial script under `root` (the folder holding xml/, or the xml
    // folder itself) and checks them; a file that leads out of `root` by a link is refused, not read.
    static Result load(const std::filesystem::path& root);
    // The problems of load(root) alone.
    static std::vector<std::string> checkDirectory(const std::filesystem::path& root);
};
