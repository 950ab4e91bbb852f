// The policy of a walk through a table file. Each format has one walk, which
// the per-call read, the loader of the in-memory tables and querytol verify
// all take; the policy says which rows it reads and when it stops. It is a
// template parameter, so the per-call read pays for no choice at run time.
#pragma once

namespace querytol {

enum class WalkRows {
  kForOneSize,  // the rows (records) one size needs, and what lies before them
  kWholeFile,   // every row of every section (every record of every category)
};

enum class WalkStop {
  kAtFirstFinding,  // the readers: the first finding makes the file unusable
  kCollectEvery,    // the checks: go on past every finding that leaves the rest in place
};

template <WalkRows Rows, WalkStop Stop>
struct WalkPolicy {
  static constexpr WalkRows kRows = Rows;
  static constexpr WalkStop kStop = Stop;
  static constexpr bool kWhole = Rows == WalkRows::kWholeFile;
  static constexpr bool kCollect = Stop == WalkStop::kCollectEvery;
};

using PerCallWalk = WalkPolicy<WalkRows::kForOneSize, WalkStop::kAtFirstFinding>;
using LoaderWalk = WalkPolicy<WalkRows::kWholeFile, WalkStop::kAtFirstFinding>;
using VerifyWalk = WalkPolicy<WalkRows::kWholeFile, WalkStop::kCollectEvery>;

}  // namespace querytol
