#pragma once
// Timed sequences: C++20 coroutines owned by a component, advanced between frames by the scene.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

class Clock;

class Sequence {
public:
    enum class WaitKind { None, Seconds, EndOfFrame, Until };

    struct promise_type {
        WaitKind wait = WaitKind::None;
        double resumeAt = 0.0;
        int64_t waitFrame = 0;
        std::function<bool()> until;
        std::coroutine_handle<> continuation;
        promise_type* awaiting = nullptr;
        promise_type* parent = nullptr;

        Sequence get_return_object() { return Sequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept
        {
            struct FinalAwaiter {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
                {
                    if (auto* parent = h.promise().parent)
                        parent->awaiting = nullptr;
                    auto next = h.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return FinalAwaiter{};
        }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Sequence& operator=(Sequence&& other) noexcept;
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // Awaiting a sequence runs it as a child: the parent continues when the child has finished.
    bool await_ready() const noexcept { return done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept
    {
        handle_.promise().continuation = parent;
        handle_.promise().parent = &parent.promise();
        parent.promise().awaiting = &handle_.promise();
        return handle_;
    }
    void await_resume() noexcept {}

    // The clock every wait reads; set by the scene.
    static void setClock(const Clock* clock);
    static const Clock* clock();

    // Scheduler side: the innermost sequence this one is waiting in, and whether it may resume now.
    promise_type& leaf();
    static bool readyInUpdate(const promise_type& leaf);
    static bool readyAtEndOfFrame(const promise_type& leaf);
    void resumeLeaf();

private:
    explicit Sequence(Handle h) : handle_(h) {}
    Handle handle_;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() noexcept {}
};

struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Sequence::Handle h) const noexcept;
    void await_resume() noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Sequence::Handle h);
    void await_resume() noexcept {}
};

// Resumes after `seconds` of game time, never earlier than the next frame (a wait of 0 still yields).
inline WaitSeconds waitSeconds(float seconds) { return WaitSeconds{seconds}; }
// Resumes at the end of the current frame, after every late update.
inline WaitEndOfFrame waitEndOfFrame() { return {}; }
// Resumes on the first later frame on which `condition` holds (at once when it already holds).
inline WaitUntil waitUntil(std::function<bool()> condition) { return WaitUntil{std::move(condition)}; }
