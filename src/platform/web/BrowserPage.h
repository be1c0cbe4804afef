#pragma once
// The page around the game in the browser: the frame loop the browser drives, and files handed to the player.
#include <functional>
#include <string>

class BrowserPage {
public:
    // Runs `frame` each time the browser paints, until it returns false; on the desktop's stack nothing
    // after this call runs (the browser owns the loop from here).
    static void runFrames(std::function<bool()> frame);
    // Hands a file of the game's file system to the player as a download of the same name.
    static void offerDownload(const std::string& path);
};
