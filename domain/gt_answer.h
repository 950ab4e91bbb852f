// Answering a geometric tolerance query from the table file, once its kind
// code has been mapped to a category and its size limited as the query does.
#pragma once

#include "querytol/cstring.h"
#include "readers/byte_source.h"
#include "readers/gt_table.h"

namespace querytol {

// "%G" of a finite value needs at most this many characters, before the NUL.
inline constexpr int kLongestToleranceText = 13;

// Writes into `outText` the value of `grade` (0 to 12) in the record for
// `size` of the table `file`, in mm, formatted with "%G"; or the empty text
// when the size is not above 0 (NaN included) or the category has no value
// for the grade. The header is checked (see gt_table.h) before either answer.
// Status 0, -1 for a grade outside 0 to 12, -2 for a size beyond the table,
// -3 when the file is damaged; `outText` is written only on status 0.
int AnswerGeometricQuery(ByteSource& file, int category, double size, int grade, wchar_t* outText);

// The same for the file at `path`, opened (binary) for this call only; -3 as
// well when it cannot be opened or is not a regular file.
int AnswerGeometricQuery(const CString& path, int category, double size, int grade,
                         wchar_t* outText);

// Where the record for a size comes from: the file, read per call, or records
// held in memory. `previous_bound` receives the bound of the record before it
// (0 for the first), where the record's sizes begin.
class RecordSource {
 public:
  virtual GeometricRead RecordFor(double size, GeometricRecord* record, double* previous_bound) = 0;

 protected:
  ~RecordSource() = default;
};

// What the answer was made of: the record found and the element of the grade,
// or that the answer is the empty text.
struct GeometricWorking {
  bool empty_text = false;  // no size above 0, or no value for the grade in the category
  int element = 0;          // the record's element that holds the grade's value
  GeometricRecord record{};
  double previous_bound = 0.0;  // mm: the record serves sizes above this up to its bound
};

// The working of the answer once the category's records are known to be
// usable: the same steps for every source. Status as AnswerFromRecords;
// `working` is meaningful on status 0.
int WorkFromRecords(RecordSource& records, int category, double size, int grade,
                    GeometricWorking* working);

// Writes the text of a working that WorkFromRecords made with status 0: the
// value in mm, or the empty text. Status 0, or -3 when the value's text would
// not fit (a value no sound table holds).
int TextOfWorking(const GeometricWorking& working, wchar_t* outText);

// The answer of that working: status 0, -1 for a grade outside 0 to 12, -2
// beyond the table, -3 for a damaged table or a value whose text does not fit.
int AnswerFromRecords(RecordSource& records, int category, double size, int grade,
                      wchar_t* outText);

}  // namespace querytol
