// The two limit queries of a service object as the designation rules ask
// them, with one standard held for every zone of the evaluation. Header-only
// and over the exported members alone, so that the service's own designation
// queries and callers outside the library (the command line) answer through
// the same adapter.
//
// `Pin` holds the standard while the adapter lives; it is made from the
// service object and a name before the first zone is asked. Inside the
// library that is `CallStandard`, the pin of the calling thread that the
// path getters read (an empty name: the standard of the call around, or the
// current one at the first path request). A caller outside the library has no
// such pin: the library keeps it with hidden visibility, and a copy compiled
// into the caller would be a thread slot the library never reads. What the
// exported API offers is `SelectedOnce`.
#pragma once

#include "domain/designation_rules.h"
#include "querytol/querytol.h"

namespace querytol {

template <typename Pin>
class ServiceZones final : public ZoneLookup {
 public:
  ServiceZones(CTolQueryService& service, const CString& standard)
      : service_(service), pin_(&service, standard) {}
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
  Pin pin_;
};

// The pin a host has: the standard selected on the service object once,
// before the first zone (setCurStdName; the empty name keeps the object's
// standard). Every zone then reads the object's current standard, which is
// that one as long as nobody selects another on the object meanwhile: the
// caller gives the adapter a service object of its own, never the shared
// instance that other threads may select standards on.
class SelectedOnce {
 public:
  SelectedOnce(CTolQueryService* service, const CString& standard) {
    service->setCurStdName(standard);
  }
};

}  // namespace querytol
