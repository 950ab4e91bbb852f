// Designations and fits over any source of zone deviations: the exported
// service reads the table file per call, the in-memory tables look rows up.
// Both answer through these functions, so they answer alike.
#pragma once

namespace querytol {

// Where zone deviations come from: the two limit queries, in mm, with their
// status codes; outputs written only on success.
class ZoneLookup {
 public:
  virtual int UpTo500(int gradeIndex, wchar_t* letters, double size, double* upper,
                      double* lower) = 0;
  virtual int Above500(int gradeIndex, wchar_t* letters, double size, double* upper,
                       double* lower) = 0;

 protected:
  ~ZoneLookup() = default;
};

// Maximum and minimum clearance of a fit whose two zones are already split.
int EvaluateFit(ZoneLookup& zones, int holeGrade, int shaftGrade, wchar_t* holeLetters,
                wchar_t* shaftLetters, double size, double* maxClearance, double* minClearance);

// A zone ("h7": upper and lower deviation) or a fit ("H7/g6": maximum and
// minimum clearance), with every refusal of the designation's text.
int EvaluateDesignation(ZoneLookup& zones, const wchar_t* code, double size, double* first,
                        double* second);

}  // namespace querytol
