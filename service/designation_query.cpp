// Designations and fits of the service: the shared rules over its own two
// limit queries, which read the table file on every call.
#include "domain/designation_rules.h"
#include "querytol/querytol.h"
#include "service/call_standard.h"
#include "service/export_guard.h"

namespace {

// Every zone of one designation comes from one standard, even while another
// thread selects a different one.
class ServiceZones final : public querytol::ZoneLookup {
 public:
  explicit ServiceZones(CTolQueryService& service)
      : service_(service), standard_(&service, CString()) {}
  int UpTo500(int gradeIndex, wchar_t* letters, double size, double* upper,
              double* lower) override {
    return service_.Query0_500Tol(gradeIndex, letters, size, upper, lower);
  }
  int Above500(int gradeIndex, wchar_t* letters, double size, double* upper,
               double* lower) override {
    return service_.Query500_3150Tol(gradeIndex, letters, size, upper, lower);
  }

 private:
  CTolQueryService& service_;
  querytol::CallStandard standard_;
};

}  // namespace

int CTolQueryService::GetDimtolerance(const wchar_t* code, double size, double& upper,
                                      double& lower) {
  return querytol::Guarded(querytol::kFailedQuery, [&] {
    ServiceZones zones(*this);
    return querytol::EvaluateDesignation(zones, code, size, &upper, &lower);
  });
}

int CTolQueryService::QueryFitTol(int holeGrade, int shaftGrade, wchar_t* holeLetters,
                                  wchar_t* shaftLetters, double size, double* maxClearance,
                                  double* minClearance) {
  return querytol::Guarded(querytol::kFailedQuery, [&] {
    ServiceZones zones(*this);
    return querytol::EvaluateFit(zones, holeGrade, shaftGrade, holeLetters, shaftLetters, size,
                                 maxClearance, minClearance);
  });
}
