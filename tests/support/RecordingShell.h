#pragma once
// A shell that opens nothing and remembers the links asked for; it can play one that finds no browser.
#include "engine/IShell.h"

#include <string>
#include <vector>

class RecordingShell : public IShell {
public:
    LinkOpened openUrl(const std::string& url) override
    {
        opened.push_back(url);
        return answered(opens);
    }
    PlatformId platform() const override { return platformId; }
    void quit() override { quitRequested = true; }

    PlatformId platformId = PlatformId::Other;
    std::vector<std::string> opened;
    // False: every link fails as it does where no browser can be opened.
    bool opens = true;
    bool quitRequested = false;
};
