// Writes the full-factory save the benchmarks play into a folder, for the browser benchmark
// (bench/web_bench.py), which plays the same save in both builds.
#include "FullFactory.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: full_save_writer FOLDER\n";
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    std::cout << bench::writeFullSave(argv[1]).string() << "\n";
    return 0;
}
