// The one guard of the exported functions: no exception crosses the library
// boundary into the host. Work that throws (an allocation that fails, an
// unexpected error inside the host's libraries) ends the call with the
// function's documented failure result instead (querytol/querytol.h):
// kFailedQuery for the queries, an empty path for the path getters, 0 for the
// dialog, the state as it was for the members that return nothing.
#pragma once

#include <utility>

#include "querytol/status.h"

namespace querytol {

// The answer of a query whose work could not be finished: the table could not
// be used to the end.
inline constexpr int kFailedQuery = kTableUnusable;

// Runs `work` and returns its result, or `failed` when it throws. `failed` is
// built by the caller before the work starts, so answering it needs nothing
// that could fail again.
template <typename Result, typename Work>
Result Guarded(Result failed, Work&& work) noexcept {
  try {
    return std::forward<Work>(work)();
  } catch (...) {
    return failed;
  }
}

// The same for work without a result: a throw leaves what the work had not
// yet changed as it was.
template <typename Work>
void Guarded(Work&& work) noexcept {
  try {
    std::forward<Work>(work)();
  } catch (...) {  // nothing to answer: the documented result is "no change"
  }
}

}  // namespace querytol
