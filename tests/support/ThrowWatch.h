#pragma once
// Fails every test during which a C++ exception was thrown: the browser build cannot catch one, so there
// any throw would end the game, even one the desktop build catches.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <string>

class ThrowWatch final : public ::testing::EmptyTestEventListener {
public:
    // Called for every throw in this program, on whatever thread throws.
    static void record(const char* typeName);
    // Throws recorded since the program started.
    static std::size_t count();
    // Whether a throw inside the standard library reaches record(); without that the watch sees nothing.
    static bool seesLibraryThrows();

    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    std::size_t before_ = 0;
};
