#pragma once
// A game event: handlers called in subscription order, each subscription ended by its owner's handle.
#include <algorithm>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

template <class... Args>
class jEvent {
    using Handler = std::function<void(Args...)>;
    struct Entry {
        int id;
        Handler handler;
    };
    using Entries = std::vector<Entry>;

public:
    // Ends the subscription when it is destroyed or reset, so a handler never outlives its owner.
    // It holds the event weakly: either may be destroyed first.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(std::weak_ptr<Entries> entries, int id) : entries_(std::move(entries)), id_(id) {}
        Subscription(Subscription&& other) noexcept { *this = std::move(other); }
        Subscription& operator=(Subscription&& other) noexcept
        {
            if (this != &other) {
                reset();
                entries_ = std::move(other.entries_);
                id_ = std::exchange(other.id_, 0);
            }
            return *this;
        }
        Subscription(const Subscription&) = delete;
        Subscription& operator=(const Subscription&) = delete;
        ~Subscription() { reset(); }

        void reset()
        {
            if (std::shared_ptr<Entries> entries = entries_.lock())
                std::erase_if(*entries, [this](const Entry& entry) { return entry.id == id_; });
            entries_.reset();
            id_ = 0;
        }
        bool isActive() const { return id_ != 0 && !entries_.expired(); }

    private:
        std::weak_ptr<Entries> entries_;
        int id_ = 0;
    };

    [[nodiscard]] Subscription subscribe(Handler handler)
    {
        const int id = nextId_++;
        entries_->push_back({id, std::move(handler)});
        return Subscription(entries_, id);
    }

    // Calls every handler still subscribed when its turn comes, so one may end another's subscription.
    void raise(Args... args)
    {
        std::vector<int> ids;
        ids.reserve(entries_->size());
        for (const Entry& entry : *entries_)
            ids.push_back(entry.id);
        for (int id : ids) {
            auto found =
                std::find_if(entries_->begin(), entries_->end(), [id](const Entry& entry) { return entry.id == id; });
            if (found == entries_->end())
                continue;
            // A copy, so a handler that ends its own subscription is not destroyed while it runs.
            Handler handler = found->handler;
            if (handler)
                handler(args...);
        }
    }

    std::size_t subscriberCount() const { return entries_->size(); }

private:
    std::shared_ptr<Entries> entries_ = std::make_shared<Entries>();
    int nextId_ = 1;
};
