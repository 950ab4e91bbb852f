// The two limit queries: read the rows of the size, then apply the letter rules.
#include "domain/zone_rules.h"
#include "querytol/querytol.h"
#include "querytol/status.h"
#include "readers/limit_table.h"
#include "service/export_guard.h"

int CTolQueryService::Query0_500Tol(int gradeIndex, wchar_t* letters, double size, double* upper,
                                    double* lower) {
  return querytol::Guarded(querytol::kFailedQuery, [&]() -> int {
    querytol::SmallSizeRows rows;
    if (querytol::ReadSmallSizeRows(GetDimTolQuerylib(CString()), size, &rows) !=
        querytol::TableRead::kOk) {
      return querytol::kTableUnusable;
    }
    if (upper == nullptr || lower == nullptr) return querytol::kBadDesignation;
    querytol::Deviations limits{};
    return querytol::DeliverMillimetres(
        querytol::SmallSizeZone(gradeIndex, letters, size, rows, &limits), limits, upper, lower);
  });
}

int CTolQueryService::Query500_3150Tol(int gradeIndex, wchar_t* letters, double size, double* upper,
                                       double* lower) {
  return querytol::Guarded(querytol::kFailedQuery, [&]() -> int {
    querytol::LargeSizeRows rows;
    const querytol::TableRead read =
        querytol::ReadLargeSizeRows(GetDimTolQuerylib(CString()), size, &rows);
    if (read == querytol::TableRead::kCannotOpen || read == querytol::TableRead::kDamaged) {
      return querytol::kTableUnusable;
    }
    if (upper == nullptr || lower == nullptr) return querytol::kBadDesignation;
    querytol::Deviations limits{};
    // Without a row (size outside 500 < size <= 3150) the rules refuse the size.
    return querytol::DeliverMillimetres(
        querytol::LargeSizeZone(gradeIndex, letters, size, rows, &limits), limits, upper, lower);
  });
}
