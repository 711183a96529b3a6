#pragma once
// What the start-up benchmark and its floor read of their own process.

#include <ctime>
#include <link.h>
#include <sys/resource.h>

inline double agora()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Minor and major page faults so far.
inline long faltas()
{
    rusage r;
    getrusage(RUSAGE_SELF, &r);
    return r.ru_minflt + r.ru_majflt;
}

// Objects mapped into the process: the program and every shared library loaded.
inline int bibliotecas()
{
    int n = 0;
    dl_iterate_phdr([](dl_phdr_info*, size_t, void* d) { ++*static_cast<int*>(d); return 0; }, &n);
    return n;
}
