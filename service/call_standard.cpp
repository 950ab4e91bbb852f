#include "service/call_standard.h"

#include <utility>

#include "domain/standard_name.h"

namespace querytol {
namespace {

// The innermost pin of this thread. A plain pointer: nothing to destroy when
// the thread ends, so the library can still be unloaded.
thread_local CallStandard* innermost_pin = nullptr;

}  // namespace

CallStandard::CallStandard(const CTolQueryService* service, CString name)
    : service_(service), name_(std::move(name)), known_(!name_.IsEmpty()), outer_(innermost_pin) {
  innermost_pin = this;
}

CallStandard::~CallStandard() { innermost_pin = outer_; }

CallStandard* CallStandard::Innermost() { return innermost_pin; }

CallStandard* CallStandard::Next(CallStandard* pin, const CTolQueryService* service) {
  while (pin != nullptr && pin->service_ != service) pin = pin->outer_;
  return pin;
}

void CallStandard::Selected(const CTolQueryService* service, const CString& name) {
  for (CallStandard* pin = innermost_pin; pin != nullptr; pin = pin->outer_) {
    if (pin->service_ == service) pin->Set(name);
  }
}

void CallStandard::Set(CString name) {
  name_ = std::move(name);
  known_ = true;
}

CString SelectableName(const CString& name) {
  return IsPlainStandardName(name.str()) ? name : CString();
}

}  // namespace querytol
