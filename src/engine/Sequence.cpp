/*
 * Moves coroutine sequences forward in game time. Each wait's await_suspend records in the
 * coroutine's promise what it waits for; the ready checks test that record against the shared
 * clock, and resumeLeaf continues the innermost coroutine. With no clock set, time and frame both
 * read 0, so timed and conditional waits never come due.
 */
#include "engine/Sequence.h"

#include "engine/Clock.h"

namespace {
const Clock* g_clock = nullptr;
// Tolerance for game time summed from many frame steps.
constexpr double TIME_EPSILON = 1e-6;

double now() { return g_clock ? g_clock->time() : 0.0; }
int64_t frame() { return g_clock ? g_clock->frameCount() : 0; }
}

void Sequence::setClock(const Clock* c) { g_clock = c; }
const Clock* Sequence::clock() { return g_clock; }

Sequence& Sequence::operator=(Sequence&& other) noexcept
{
    if (this != &other) {
        if (handle_)
            handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Sequence::~Sequence()
{
    if (handle_)
        handle_.destroy();
}

// Needs a non-empty sequence, since the promise is read through the handle.
Sequence::promise_type& Sequence::leaf()
{
    promise_type* p = &handle_.promise();
    while (p->awaiting)
        p = p->awaiting;
    return *p;
}

bool Sequence::readyInUpdate(const promise_type& leaf)
{
    switch (leaf.wait) {
    case WaitKind::None: return true;
    // The frame test makes a wait of 0 yield; a 0.5 s wait begun at 2.0 is due from 2.499999.
    case WaitKind::Seconds: return frame() > leaf.waitFrame && now() + TIME_EPSILON >= leaf.resumeAt;
    case WaitKind::Until: return frame() > leaf.waitFrame && leaf.until && leaf.until();
    case WaitKind::EndOfFrame: return false;
    }
    return false;
}

bool Sequence::readyAtEndOfFrame(const promise_type& leaf)
{
    // The same frame counts here, unlike in readyInUpdate.
    return leaf.wait == WaitKind::EndOfFrame && frame() >= leaf.waitFrame;
}

void Sequence::resumeLeaf()
{
    promise_type& p = leaf();
    // Cleared before resuming, because the body may record its next wait in this same promise.
    p.wait = WaitKind::None;
    p.until = nullptr;
    auto h = Handle::from_promise(p);
    h.resume();
}

void WaitSeconds::await_suspend(Sequence::Handle h) const noexcept
{
    auto& p = h.promise();
    p.awaiting = nullptr;
    p.wait = Sequence::WaitKind::Seconds;
    p.resumeAt = now() + static_cast<double>(seconds);
    p.waitFrame = frame();
}

void WaitEndOfFrame::await_suspend(Sequence::Handle h) const noexcept
{
    auto& p = h.promise();
    p.awaiting = nullptr;
    p.wait = Sequence::WaitKind::EndOfFrame;
    p.waitFrame = frame();
}

void WaitUntil::await_suspend(Sequence::Handle h)
{
    auto& p = h.promise();
    p.awaiting = nullptr;
    p.wait = Sequence::WaitKind::Until;
    p.until = std::move(condition);
    p.waitFrame = frame();
}
