/*
 * Runs the tests with ThrowWatch listening, or exits with 1 before any test when library throws do
 * not reach it.
 */
#include "support/ThrowWatch.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (!ThrowWatch::seesLibraryThrows()) {
        std::fprintf(stderr, "the throw watch sees no throws here, so no test could show one\n");
        return 1;
    }
    ::testing::UnitTest::GetInstance()->listeners().Append(new ThrowWatch);
    return RUN_ALL_TESTS();
}
