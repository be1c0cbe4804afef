/*
 * Numbers sprites from 1 upward through one atomic, thread-safe counter.
 */
#include "engine/Sprite.h"

#include <atomic>

uint64_t Sprite::nextId()
{
    static std::atomic<uint64_t> counter{1};
    return counter++;
}
