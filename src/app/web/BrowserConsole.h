#pragma once
// The automation console on the page: window.doughfactory.console(line) answers as the headless console does.
#include <string>

class ConsoleHost;

class BrowserConsole {
public:
    // From now on the page's console lines drive `host`.
    static void attach(ConsoleHost& host);
    // The JSON answer to one line; an error answer while no game is attached.
    static std::string answer(const std::string& line);
    // True from the first line on: the script's commands alone run game time from then.
    static bool driving();
};
