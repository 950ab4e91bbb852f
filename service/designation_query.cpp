// Designations and fits of the service: the shared rules over its own two
// limit queries, which read the table file on every call.
#include "domain/designation_rules.h"
#include "querytol/querytol.h"
#include "service/call_standard.h"
#include "service/export_guard.h"
#include "service/service_zones.h"

namespace {

// Every zone of one designation comes from one standard, even while another
// thread selects a different one.
using PinnedZones = querytol::ServiceZones<querytol::CallStandard>;

}  // namespace

int CTolQueryService::GetDimtolerance(const wchar_t* code, double size, double& upper,
                                      double& lower) {
  return querytol::Guarded(querytol::kFailedQuery, [&] {
    PinnedZones zones(*this, CString());
    return querytol::EvaluateDesignation(zones, code, size, &upper, &lower);
  });
}

int CTolQueryService::QueryFitTol(int holeGrade, int shaftGrade, wchar_t* holeLetters,
                                  wchar_t* shaftLetters, double size, double* maxClearance,
                                  double* minClearance) {
  return querytol::Guarded(querytol::kFailedQuery, [&] {
    PinnedZones zones(*this, CString());
    return querytol::EvaluateFit(zones, holeGrade, shaftGrade, holeLetters, shaftLetters, size,
                                 maxClearance, minClearance);
  });
}
