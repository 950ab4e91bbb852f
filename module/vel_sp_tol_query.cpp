// The host's geometric tolerance query.
#include "domain/gt_answer.h"
#include "domain/gt_kinds.h"
#include "querytol/querytol.h"
#include "querytol/status.h"
#include "readers/gt_table.h"
#include "service/call_standard.h"
#include "service/export_guard.h"

int VelSpTolQuery(float size, short grade, short type, wchar_t* outText, CString stdName) {
  return querytol::Guarded(querytol::kFailedQuery, [&]() -> int {
    // A refused kind code touches nothing: the standard name stays as it was.
    const int category = querytol::CategoryOfVelSpType(type);
    if (category == querytol::kNoCategory || outText == nullptr) {
      return querytol::kBadDesignation;
    }
    CTolQueryService* service = CTolQueryService::Instance(CString());
    if (service == nullptr) return querytol::kFailedQuery;
    const querytol::CallStandard standard(service, stdName);
    const CString path = service->GetFCFTolQuerylib(querytol::SelectableName(stdName));
    return querytol::AnswerGeometricQuery(path, category, querytol::LimitedSize(size, category),
                                          grade, outText);
  });
}
