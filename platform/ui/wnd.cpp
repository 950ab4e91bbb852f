// CWnd: a control's window of the layer, over the control's state.
#include "platform/ui/wnd.h"

IMPLEMENT_DYNAMIC(CWnd, CObject)

void CWnd::Attach(ui::ControlState* state, ui::WindowOwner* owner) {
  state_ = state;
  owner_ = owner;
  if (state != nullptr) state->window = this;
}

void CWnd::Detach() {
  if (state_ != nullptr && state_->window == this) state_->window = nullptr;
  state_ = nullptr;
  owner_ = nullptr;
}

BOOL CWnd::EnableWindow(BOOL enable) {
  if (state_ == nullptr) return FALSE;
  const BOOL was_disabled = state_->enabled ? FALSE : TRUE;
  state_->enabled = enable != FALSE;
  Refresh();
  return was_disabled;
}

BOOL CWnd::IsWindowEnabled() const { return state_ != nullptr && state_->enabled ? TRUE : FALSE; }

void CWnd::SetWindowText(const wchar_t* text) {
  if (state_ == nullptr) return;
  state_->text = text != nullptr ? text : L"";
  Refresh();
}

CString CWnd::GetWindowText() const {
  return state_ != nullptr ? CString(state_->text) : CString();
}

void CWnd::GetClientRect(CRect* rect) const {
  if (rect == nullptr) return;
  *rect = state_ != nullptr ? CRect{0, 0, state_->rect.Width(), state_->rect.Height()} : CRect{};
}

CRect CWnd::RectInDialog() const { return state_ != nullptr ? state_->rect : CRect{}; }

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint) {
  if (state_ == nullptr) return;
  state_->rect = {x, y, x + width, y + height};
  if (repaint) Refresh();
}

void CWnd::InvalidateRect(const CRect* /*rect*/, BOOL /*erase*/) { Refresh(); }

void CWnd::OnLButtonDown(UINT /*flags*/, CPoint /*point*/) { Default(); }
void CWnd::OnLButtonUp(UINT /*flags*/, CPoint /*point*/) { Default(); }

void CWnd::Refresh() {
  if (owner_ != nullptr) owner_->RefreshWindow();
}

namespace {
thread_local CWnd* thread_main_window = nullptr;
}  // namespace

CWnd* AfxGetMainWnd() { return thread_main_window; }
void AfxSetMainWnd(CWnd* window) { thread_main_window = window; }
