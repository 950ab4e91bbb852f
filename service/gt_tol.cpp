// The geometric tolerance value of the service's current standard.
#include "domain/gt_answer.h"
#include "domain/gt_kinds.h"
#include "querytol/querytol.h"
#include "querytol/status.h"
#include "readers/gt_table.h"
#include "service/export_guard.h"

int CTolQueryService::tol(double size, short grade, short type, wchar_t* outText) {
  return querytol::Guarded(querytol::kFailedQuery, [&]() -> int {
    const int category = querytol::CategoryOfTolType(type);
    if (category == querytol::kNoCategory || outText == nullptr) {
      return querytol::kBadDesignation;
    }
    // No limiting here: roundness and cylindricity above their table are refused.
    if (category == querytol::kRoundnessCategory &&
        size > querytol::kGeometricLayouts[category].last_bound) {
      return querytol::kOutOfRange;
    }
    return querytol::AnswerGeometricQuery(GetFCFTolQuerylib(CString()), category, size, grade,
                                          outText);
  });
}
