#pragma once
// One running top-level sequence of a component, and the weak handle others keep to it.
#include "engine/Sequence.h"

#include <memory>

struct SequenceRunner {
    Sequence sequence;
    // How many resumes of this sequence are on the call stack; it is destroyed only at zero.
    int depth = 0;
    bool stopRequested = false;
    bool finished = false;
};

// Tells whether a started sequence still runs; safe to keep after its owner is gone.
using SequenceHandle = std::weak_ptr<SequenceRunner>;

inline bool isRunning(const SequenceHandle& handle)
{
    auto runner = handle.lock();
    return runner && !runner->finished;
}

// Waits until the sequence behind `handle` has finished or was stopped.
inline WaitUntil waitFor(SequenceHandle handle)
{
    return waitUntil([handle] { return !isRunning(handle); });
}
