#pragma once
// A failed check stops the run, so the fuzzer keeps the input that broke the model.
#include <cstdio>
#include <cstdlib>

#define FUZZ_CHECK(condition)                                             \
    do {                                                                  \
        if (!(condition)) {                                               \
            std::fprintf(stderr, "model check failed: %s\n", #condition); \
            std::abort();                                                 \
        }                                                                 \
    } while (0)
