#pragma once
// The notifier of headless runs and tests: shows nothing and keeps what it was asked to show.
#include "engine/INotifier.h"

#include <string>
#include <vector>

class RecordingNotifier final : public INotifier {
public:
    struct Shown {
        std::string title;
        std::string body;
    };

    bool notify(const std::string& title, const std::string& body) override
    {
        shown_.push_back({title, body});
        return true;
    }
    const std::vector<Shown>& shown() const { return shown_; }
    void clear() { shown_.clear(); }

private:
    std::vector<Shown> shown_;
};
