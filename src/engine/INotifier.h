#pragma once
// Desktop notifications: what the game tells the player while it runs in the background.
#include <string>

class INotifier {
public:
    virtual ~INotifier() = default;
    // Shows one notification now; false when none could be shown (which is never the game's problem).
    virtual bool notify(const std::string& title, const std::string& body) = 0;
};
