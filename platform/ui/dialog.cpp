// CDialog and its data exchange: the modal dialog on the layer's windows
// (wnd.h), which it owns and draws again when they change.
#include "platform/ui/dialog.h"

#include <charconv>
#include <cmath>

#include "platform/core/number_text.h"
#include "platform/core/resources.h"

// --- data exchange ---------------------------------------------------------

void CDataExchange::Fail(const std::wstring& message) {
  if (failed_) return;
  failed_ = true;
  m_pDlgWnd->ShowMessage(message);
}

namespace {

std::wstring FormatGeneral(double value) {
  return querytol::WideFromUtf8(platform::FormatGeneral(value, 15));
}

// Any decimal number, with blanks around it; nothing else.
bool ParseDecimal(const std::wstring& text, double* value) {
  const std::string bytes = querytol::Utf8FromWide(text);
  const auto first = bytes.find_first_not_of(" \t");
  if (first == std::string::npos) return false;
  std::string_view number(bytes);
  number = number.substr(first, bytes.find_last_not_of(" \t") - first + 1);
  if (number.front() == '+') {
    number.remove_prefix(1);
    if (number.empty() || number.front() == '-') return false;
  }
  double parsed = 0.0;
  const char* end = number.data() + number.size();
  const auto [stop, error] = std::from_chars(number.data(), end, parsed);
  if (error != std::errc() || stop != end || !std::isfinite(parsed)) return false;
  *value = parsed;
  return true;
}

ui::ControlState* ExchangeState(CDataExchange* dx, int id) {
  if (dx->Failed()) return nullptr;
  CWnd* window = dx->m_pDlgWnd->GetDlgItem(id);
  return window != nullptr ? window->State() : nullptr;
}

}  // namespace

std::wstring NotANumberMessage() { return L"Please enter a number."; }

std::wstring OutOfRangeMessage(double minimum, double maximum) {
  return L"Please enter a number between " + FormatGeneral(minimum) + L" and " +
         FormatGeneral(maximum) + L".";
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control) {
  if (dx->Failed() || control.IsAttached()) return;
  CWnd* plain = dx->m_pDlgWnd->GetDlgItem(id);
  if (plain != nullptr && plain->State() != nullptr) control.Attach(plain->State(), dx->m_pDlgWnd);
}

void DDX_Text(CDataExchange* dx, int id, CString& value) {
  ui::ControlState* state = ExchangeState(dx, id);
  if (state == nullptr) return;
  if (dx->m_bSaveAndValidate) {
    value = CString(state->text);
  } else {
    state->text = value.str();
  }
}

void DDX_Text(CDataExchange* dx, int id, double& value) {
  ui::ControlState* state = ExchangeState(dx, id);
  if (state == nullptr) return;
  if (!dx->m_bSaveAndValidate) {
    state->text = FormatGeneral(value);
    return;
  }
  double parsed = 0.0;
  if (!ParseDecimal(state->text, &parsed)) {
    dx->Fail(NotANumberMessage());
    return;
  }
  value = parsed;
}

void DDV_MinMaxDouble(CDataExchange* dx, double value, double minimum, double maximum) {
  if (dx->Failed() || !dx->m_bSaveAndValidate) return;
  if (!(value >= minimum && value <= maximum)) dx->Fail(OutOfRangeMessage(minimum, maximum));
}

// --- dialog ----------------------------------------------------------------

IMPLEMENT_DYNAMIC(CDialog, CWnd)

CDialog::CDialog(UINT template_id, CWnd* parent) : template_id_(template_id), parent_(parent) {}

CDialog::~CDialog() { DestroyWindowState(); }

INT_PTR CDialog::DoModal() {
  const QuerytolDialogTemplate* dialog =
      platform::FindDialogTemplate(static_cast<int>(template_id_));
  ui::Backend* backend = ui::CurrentBackend();
  if (dialog == nullptr || backend == nullptr) return -1;

  DestroyWindowState();
  model_ = std::make_unique<ui::DialogModel>();
  model_->title = querytol::WideFromUtf8(dialog->title != nullptr ? dialog->title : "");
  model_->owner = parent_;
  model_->width = dialog->width;
  model_->height = dialog->height;
  model_->tooltip = &tooltip_;
  model_->events = this;
  for (int i = 0; i < dialog->control_count; ++i) {
    const QuerytolControlTemplate& control = dialog->controls[i];
    auto state = std::make_unique<ui::ControlState>();
    state->id = control.id;
    state->kind = static_cast<ui::ControlKind>(control.kind);
    state->rect = {control.x, control.y, control.x + control.width, control.y + control.height};
    state->enabled = (control.style & kQuerytolStyleDisabled) == 0;
    state->read_only = (control.style & kQuerytolStyleReadOnly) != 0;
    state->is_default = (control.style & kQuerytolStyleDefault) != 0;
    state->warning = (control.style & kQuerytolStyleWarning) != 0;
    state->text = querytol::WideFromUtf8(control.text != nullptr ? control.text : "");
    model_->controls.push_back(state.get());
    states_.push_back(std::move(state));
  }
  window_ = backend->CreateDialogWindow(*model_);
  if (!window_) {
    DestroyWindowState();
    return -1;
  }
  ended_ = false;
  OnInitDialog();
  RefreshWindow();
  const int result = ended_ ? end_result_ : window_->RunModal();
  DestroyWindowState();
  return result;
}

BOOL CDialog::OnInitDialog() { return UpdateData(FALSE); }

void CDialog::OnOK() {
  if (UpdateData(TRUE)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::DoDataExchange(CDataExchange* /*dx*/) {}

BOOL CDialog::PreTranslateMessage(MSG* /*message*/) { return FALSE; }

BOOL CDialog::OnCommand(UINT code, int id) {
  if (code != BN_CLICKED) return FALSE;
  if (id == IDOK) {
    OnOK();
    return TRUE;
  }
  if (id == IDCANCEL) {
    OnCancel();
    return TRUE;
  }
  return FALSE;
}

BOOL CDialog::OnNotify(NMHDR* /*header*/, LRESULT* /*result*/) { return FALSE; }

BOOL CDialog::UpdateData(BOOL save) {
  if (!window_) return FALSE;
  CDataExchange dx(this, save);
  DoDataExchange(&dx);
  RefreshWindow();
  return dx.Failed() ? FALSE : TRUE;
}

void CDialog::EndDialog(int result) {
  if (ended_) return;
  ended_ = true;
  end_result_ = result;
  if (window_) window_->EndModal(result);
}

CWnd* CDialog::GetDlgItem(int id) {
  ui::ControlState* state = FindState(id);
  if (state == nullptr) return nullptr;
  if (state->window != nullptr) return state->window;
  std::unique_ptr<CWnd>& plain = plain_windows_[id];
  if (!plain) {
    plain = std::make_unique<CWnd>();
    plain->Attach(state, this);
  }
  return plain.get();
}

void CDialog::SetIcon(HICON icon, BOOL big) {
  if (!model_) return;
  (big ? model_->big_icon : model_->small_icon) = icon;
  RefreshWindow();
}

void CDialog::RefreshWindow() {
  if (window_) window_->Refresh();
}

void CDialog::ShowMessage(const std::wstring& text) {
  if (window_) window_->ShowMessage(text);
}

ui::ControlState* CDialog::FindState(int id) {
  for (const auto& state : states_) {
    if (state->id == id) return state.get();
  }
  return nullptr;
}

void CDialog::DestroyWindowState() {
  // Members attached to controls become plain objects again.
  for (const auto& state : states_) {
    if (state->window != nullptr) state->window->Detach();
  }
  plain_windows_.clear();
  states_.clear();
  window_.reset();
  model_.reset();
  tooltip_ = ui::TooltipState{};
  pressed_control_ = 0;
}

// --- what the user did -----------------------------------------------------

void CDialog::Relay(MSG::Kind kind, int control, CPoint point) {
  MSG message;
  message.kind = kind;
  message.control = control;
  message.point = point;
  PreTranslateMessage(&message);
}

void CDialog::MousePress(int control, CPoint point) {
  ui::ControlState* state = FindState(control);
  if (state == nullptr || !state->enabled) return;
  Relay(MSG::Kind::kMousePress, control, {state->rect.left + point.x, state->rect.top + point.y});
  CWnd* window = GetDlgItem(control);
  window->BeginMessage();
  window->OnLButtonDown(0, point);
  pressed_control_ = window->DefaultCalled() ? control : 0;
}

void CDialog::MouseRelease(int control, CPoint point) {
  ui::ControlState* state = FindState(control);
  if (state == nullptr || !state->enabled) return;
  Relay(MSG::Kind::kMouseRelease, control, {state->rect.left + point.x, state->rect.top + point.y});
  CWnd* window = GetDlgItem(control);
  window->BeginMessage();
  window->OnLButtonUp(0, point);
  const bool was_pressed = pressed_control_ == control;
  pressed_control_ = 0;
  // A push button clicks when pressed and released on itself.
  const CRect client{0, 0, state->rect.Width(), state->rect.Height()};
  if (window->DefaultCalled() && was_pressed && client.PtInRect(point) &&
      (state->kind == ui::ControlKind::kOwnerButton ||
       state->kind == ui::ControlKind::kPushButton)) {
    OnCommand(BN_CLICKED, control);
  }
}

void CDialog::MouseDoubleClick(int control, CPoint /*point*/) {
  ui::ControlState* state = FindState(control);
  if (state == nullptr || !state->enabled) return;
  // Only owner-drawn buttons tell their dialog about double clicks.
  if (state->kind == ui::ControlKind::kOwnerButton) OnCommand(BN_DOUBLECLICKED, control);
}

void CDialog::MouseMove(CPoint dialog_point) { Relay(MSG::Kind::kMouseMove, 0, dialog_point); }

void CDialog::TextEdited(int control, const std::wstring& text) {
  ui::ControlState* state = FindState(control);
  if (state == nullptr || !state->enabled || state->read_only ||
      state->kind != ui::ControlKind::kEdit) {
    return;
  }
  state->text = text;
}

void CDialog::FocusLeft(int control) {
  ui::ControlState* state = FindState(control);
  if (state != nullptr && state->kind == ui::ControlKind::kEdit) OnCommand(EN_KILLFOCUS, control);
}

void CDialog::TabClicked(int control, int index) {
  ui::ControlState* state = FindState(control);
  if (state == nullptr || !state->enabled || state->kind != ui::ControlKind::kTab || index < 0 ||
      index >= static_cast<int>(state->tab_labels.size()) || index == state->tab_selection) {
    return;
  }
  NMHDR header{control, TCN_SELCHANGING};
  LRESULT refuse = 0;
  OnNotify(&header, &refuse);
  if (refuse != 0) return;
  state->tab_selection = index;
  RefreshWindow();
  header.code = TCN_SELCHANGE;
  LRESULT ignored = 0;
  OnNotify(&header, &ignored);
}

void CDialog::ButtonPressed(int control) {
  ui::ControlState* state = FindState(control);
  if (state != nullptr && state->enabled && state->kind == ui::ControlKind::kPushButton) {
    OnCommand(BN_CLICKED, control);
  }
}

void CDialog::CloseRequested() { OnCancel(); }
