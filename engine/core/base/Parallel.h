#pragma once
// Work spread over a small pool of worker threads (the calling thread works too). The pool's size never
// changes what the work computes: each index is handled by exactly one call, and callers only hand out
// work whose items are independent (results go to slots of their own, merged afterwards in index order).
#include <cstddef>
#include <functional>

namespace eng::Parallel {

// Calls fn(begin, end) over disjoint ranges covering [0, n); returns when all are done. A failure in one
// range is rethrown here after the others have finished. Nested calls run on the calling thread, and so
// do batches of fewer than poolFrom items: waking the workers costs more than such a batch (each caller
// measures where its line falls, see bench/).
void For(size_t n, const std::function<void(size_t begin, size_t end)>& fn, size_t poolFrom = 2);

// The same, with the calling thread running beside() while the workers take the ranges, then helping
// with what is left. beside must never wait for an index that no range has started: where it needs
// one done it does that one itself (fn then finds it taken). A failure in beside is rethrown too.
void ForBeside(size_t n, const std::function<void(size_t begin, size_t end)>& fn, const std::function<void()>& beside,
               size_t poolFrom = 2);

// Threads that take part, the caller included (at least 1). Default: the machine's cores less one, at most 12;
// HEROCITY_THREADS overrides it (a value that is no whole number from 1 up is named in the log and ignored).
int Threads();
void SetThreads(int n);

} // namespace eng::Parallel
