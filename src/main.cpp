/*
 * Turns the command line into an exit code: 2 for unreadable options, 0 after printing the
 * version, otherwise whatever the game's run returns.
 */
#include "app/GameApp.h"
#include "app/Options.h"

#include <iostream>

int main(int argc, char** argv)
{
    std::string error;
    auto options = Options::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!options) {
        std::cerr << "doughfactory: " << error << "\n";
        return 2;
    }
    if (options->version) {
        std::cout << Options::versionLine() << "\n";
        return 0;
    }
    return GameApp(*options).run();
}
