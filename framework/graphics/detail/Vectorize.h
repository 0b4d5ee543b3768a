#pragma once

// Marks a hot, straight-line pixel loop to be compiled twice: for the baseline processor and for
// AVX2, picked once at load time. The loops are written for the auto-vectoriser; AVX2 gives it
// eight 32-bit lanes and a native 32-bit multiply, which the baseline lacks.
// ThreadSanitizer cannot run the load-time choice (it comes before the sanitizer is set up), so its
// builds take the baseline loop only.
#if defined(__x86_64__) && defined(__ELF__) && (defined(__GNUC__) || defined(__clang__)) && \
    !defined(__SANITIZE_THREAD__)
#define QUOR_VECTOR_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define QUOR_VECTOR_CLONES
#endif
