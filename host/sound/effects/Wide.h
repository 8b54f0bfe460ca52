#pragma once
// Marks a function whose loops pay for wider registers: it is built once more for AVX2 and the copy the
// processor can run is picked at start-up, so the baseline instruction set stays where it is. AVX2 without
// fused multiply-add: every product is rounded before its sum, as in the baseline copy, so both give the
// same samples. The thread sanitizer's runtime is not up yet when the loader picks a copy, and the pick
// then crashes the process, so a build for it keeps the baseline copy alone.
#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define RONDIX_WIDE_UNAVAILABLE 1
#endif
#endif
#if defined(__x86_64__) && defined(__clang__) && !defined(RONDIX_WIDE_UNAVAILABLE)
#define RONDIX_WIDE __attribute__((target_clones("avx2", "default")))
#else
#define RONDIX_WIDE
#endif
