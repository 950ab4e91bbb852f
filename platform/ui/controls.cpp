#include "platform/ui/controls.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "platform/core/resources.h"

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CBitmapButton, CButton)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CObject)

BOOL CTabCtrl::DeleteAllItems() {
  if (State() == nullptr) return FALSE;
  State()->tab_labels.clear();
  State()->tab_selection = -1;
  Refresh();
  return TRUE;
}

int CTabCtrl::InsertItem(int position, const TCITEMW* item) {
  ui::ControlState* state = State();
  if (state == nullptr || item == nullptr || position < 0) return -1;
  std::wstring label;
  if ((item->mask & TCIF_TEXT) != 0 && item->pszText != nullptr) {
    // The item's text is read no further than its buffer size.
    const std::size_t limit = item->cchTextMax > 0 ? static_cast<std::size_t>(item->cchTextMax) : 0;
    label.assign(item->pszText, wcsnlen(item->pszText, limit));
  }
  const auto at = std::min(static_cast<std::size_t>(position), state->tab_labels.size());
  state->tab_labels.insert(state->tab_labels.begin() + static_cast<std::ptrdiff_t>(at), label);
  if (state->tab_selection < 0) {
    state->tab_selection = 0;
  } else if (static_cast<int>(at) <= state->tab_selection) {
    ++state->tab_selection;
  }
  Refresh();
  return static_cast<int>(at);
}

int CTabCtrl::GetItemCount() const {
  return State() != nullptr ? static_cast<int>(State()->tab_labels.size()) : 0;
}

int CTabCtrl::GetCurSel() const { return State() != nullptr ? State()->tab_selection : -1; }

int CTabCtrl::SetCurSel(int index) {
  ui::ControlState* state = State();
  if (state == nullptr || index < 0 || index >= GetItemCount()) return -1;
  const int previous = state->tab_selection;
  state->tab_selection = index;
  Refresh();
  return previous;
}

BOOL CBitmapButton::LoadBitmaps(UINT normal, UINT /*selected*/, UINT /*focused*/,
                                UINT /*disabled*/) {
  ui::ControlState* state = State();
  platform::ResourceBytes bytes;
  platform::Image picture;
  if (state == nullptr ||
      !platform::FindResource(platform::AfxGetResourceHandle(), kQuerytolBitmap,
                              static_cast<int>(normal), &bytes) ||
      !platform::DecodeBmp(bytes.data, bytes.size, &picture)) {
    return FALSE;
  }
  state->picture = std::move(picture);
  state->picture_id = static_cast<int>(normal);
  Refresh();
  return TRUE;
}

void CBitmapButton::SizeToContent() {
  ui::ControlState* state = State();
  if (state == nullptr || state->picture.width <= 0) return;
  state->rect.right = state->rect.left + state->picture.width;
  state->rect.bottom = state->rect.top + state->picture.height;
  Refresh();
}

void CBitmapButton::SetMarks(std::vector<ui::PictureMark> marks) {
  ui::ControlState* state = State();
  if (state == nullptr || state->marks == marks) return;
  state->marks = std::move(marks);
  Refresh();
}

BOOL CToolTipCtrl::Create(CWnd* parent, unsigned /*style*/) {
  auto* dialog = dynamic_cast<ui::WindowOwner*>(parent);
  if (dialog == nullptr) return FALSE;
  parent_ = parent;
  state_ = &dialog->Tooltip();
  state_->created = true;
  return TRUE;
}

BOOL CToolTipCtrl::AddTool(CWnd* /*window*/, const wchar_t* text, const CRect* rect, UINT tool_id) {
  if (state_ == nullptr) return FALSE;
  state_->text = text != nullptr ? text : L"";
  state_->rect = rect != nullptr ? *rect : CRect{};
  state_->tool_id = static_cast<int>(tool_id);
  return TRUE;
}

void CToolTipCtrl::Activate(BOOL active) {
  if (state_ == nullptr) return;
  state_->active = active != FALSE;
  if (auto* dialog = dynamic_cast<ui::WindowOwner*>(parent_)) dialog->RefreshWindow();
}

void CToolTipCtrl::RelayEvent(const MSG* /*message*/) {
  // Showing and hiding follow the pointer; the back-end asks TextAt.
}

std::wstring CToolTipCtrl::TextAt(CPoint dialog_point) const {
  if (state_ == nullptr || !state_->active || !state_->rect.PtInRect(dialog_point)) return {};
  return state_->text;
}
