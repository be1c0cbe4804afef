#pragma once
// A shell that opens nothing and remembers the links asked for.
#include "engine/IShell.h"

#include <string>
#include <vector>

class RecordingShell : public IShell {
public:
    bool openUrl(const std::string& url) override
    {
        opened.push_back(url);
        return true;
    }
    PlatformId platform() const override { return platformId; }
    void quit() override { quitRequested = true; }

    PlatformId platformId = PlatformId::Other;
    std::vector<std::string> opened;
    bool quitRequested = false;
};
