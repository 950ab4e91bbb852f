// Explanations of geometric tolerance answers: which table of the file the
// kind code selects, the size the table is read at, the record that holds it
// and the element of the grade, as the answer's own working recorded them.
#pragma once

#include <string>

#include "domain/gt_answer.h"
#include "querytol/explanation.h"

namespace querytol {

// One question as the exported query VelSpTolQuery answers it.
struct GeometricQuestion {
  int type = 0;
  int grade = 0;
  double size = 0.0;       // mm, as asked
  int category = -1;       // of the kind code; kNoCategory when refused
  float single = 0.0f;     // the size in single precision, as the query takes it
  double size_read = 0.0;  // the size limited as the query limits it
  int status = 0;          // of WorkFromRecords, or the refusal before it
  GeometricWorking working;
  std::wstring text;  // the answer's text, on status 0
};

// The explanation, with the strict reading's status and message
// (GeometricRefusalOf): an empty text is a refusal here too.
GeometricExplanation ExplainGeometricAnswer(const GeometricQuestion& question);

}  // namespace querytol
