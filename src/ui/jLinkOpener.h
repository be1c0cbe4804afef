#pragma once
// Opens a link through the system and tells the player, with the address, when no browser could show it.
#include "core/SingletonComponent.h"
#include "engine/IShell.h"

#include <string>

class jLinkOpener : public SingletonComponent<jLinkOpener> {
public:
    // How long the opener's answer is awaited, in game seconds: one that runs on has started a browser.
    static constexpr float PATIENCE_SECONDS = 10.0f;

    void open(const std::string& url);
    static std::string failureText(const std::string& url);

private:
    Sequence awaitAnswer(std::string url, IShell::LinkOpened opened);
    static bool answered(const IShell::LinkOpened& opened);
    static void tellFailure(const std::string& url);
};
