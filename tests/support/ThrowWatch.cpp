/*
 * Takes the place of the C++ runtime's throw function, so a throw is recorded before the real one
 * runs. record() keeps a running total and, under a lock, the last type's readable name.
 * OnTestStart notes the total, and OnTestEnd fails the test if it has grown, even when the
 * exception was caught.
 */
#include "support/ThrowWatch.h"

#include <cxxabi.h>
#include <dlfcn.h>

#include <cstdlib>
#include <mutex>
#include <stdexcept>

namespace {
std::atomic<std::size_t> thrownCount{0};
std::mutex lastTypeMutex;
std::string lastType;

using CxaThrow = void (*)(void*, std::type_info*, void (*)(void*));
}

// Every throw, the standard library's own included, passes here first and then goes on unchanged.
namespace __cxxabiv1 {
extern "C" void __cxa_throw(void* object, std::type_info* type, void (*destroy)(void*))
{
    // RTLD_NEXT finds the next definition in load order, the runtime's own; calling __cxa_throw by
    // name here would recurse.
    static const auto realThrow = reinterpret_cast<CxaThrow>(dlsym(RTLD_NEXT, "__cxa_throw"));
    ThrowWatch::record(type->name());
    realThrow(object, type, destroy);
    __builtin_unreachable();
}
}

void ThrowWatch::record(const char* typeName)
{
    {
        std::lock_guard lock(lastTypeMutex);
        int status = 0;
        char* readable = abi::__cxa_demangle(typeName, nullptr, nullptr, &status);
        lastType = status == 0 && readable ? readable : typeName;
        std::free(readable);
    }
    ++thrownCount;
}

std::size_t ThrowWatch::count() { return thrownCount.load(); }

bool ThrowWatch::seesLibraryThrows()
{
    const std::size_t before = count();
    try {
        const std::string empty;
        // Position 1 lies past the end of an empty string, so the library throws out_of_range,
        // which must add exactly one.
        static_cast<void>(empty.substr(1));
    } catch (const std::out_of_range&) {
    }
    return count() == before + 1;
}

void ThrowWatch::OnTestStart(const ::testing::TestInfo&) { before_ = count(); }

void ThrowWatch::OnTestEnd(const ::testing::TestInfo&)
{
    const std::size_t thrown = count() - before_;
    if (thrown == 0)
        return;
    std::lock_guard lock(lastTypeMutex);
    ADD_FAILURE() << thrown << " C++ exception(s) thrown, the last a " << lastType
                  << "; in the browser build the first would have ended the game";
}
