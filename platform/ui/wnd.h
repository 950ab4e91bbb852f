// CWnd: a window of the layer, attached to the state of one control (or, for
// a dialog, standing for the dialog itself), and the one thing it asks of the
// dialog it belongs to (WindowOwner: a redraw, the tooltip's state). The dialog (dialog.h) is built
// on this file; this file knows nothing of the dialog.
#pragma once

#include "platform/ui/control_state.h"
#include "platform/ui/object.h"
#include "querytol/cstring.h"

namespace ui {

// What owns a control's window: the dialog, which draws the window again
// when a control changes and keeps the state of its tooltip.
class WindowOwner {
 public:
  virtual void RefreshWindow() = 0;
  virtual TooltipState& Tooltip() = 0;

 protected:
  ~WindowOwner() = default;
};

}  // namespace ui

class CWnd : public CObject {
  DECLARE_DYNAMIC(CWnd)

  CWnd() = default;
  CWnd(const CWnd&) = delete;
  CWnd& operator=(const CWnd&) = delete;
  // A window that goes away first lets go of its control.
  virtual ~CWnd() { Detach(); }

  // Attaching is what subclassing a control does: this object becomes the
  // control's window and receives its mouse messages.
  void Attach(ui::ControlState* state, ui::WindowOwner* owner);
  void Detach();
  bool IsAttached() const { return state_ != nullptr; }
  ui::ControlState* State() const { return state_; }

  int GetDlgCtrlID() const { return state_ != nullptr ? state_->id : 0; }
  BOOL EnableWindow(BOOL enable);  // returns whether it was disabled before
  BOOL IsWindowEnabled() const;
  void SetWindowText(const wchar_t* text);
  CString GetWindowText() const;
  // Client rectangle: origin 0, 0 and the control's size.
  void GetClientRect(CRect* rect) const;
  // The control's rectangle in its dialog's client coordinates.
  CRect RectInDialog() const;
  void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
  // Asks for the control to be drawn again (the whole of it when rect is null).
  void InvalidateRect(const CRect* rect, BOOL erase = TRUE);

  // Left-button messages. A handler that wants the platform's own behaviour
  // (a push button's press, release and click) calls Default().
  virtual void OnLButtonDown(UINT flags, CPoint point);
  virtual void OnLButtonUp(UINT flags, CPoint point);

  // Used by the layer around a message: whether the handler called Default().
  void BeginMessage() { default_called_ = false; }
  bool DefaultCalled() const { return default_called_; }

 protected:
  void Default() { default_called_ = true; }
  void Refresh();

 private:
  ui::ControlState* state_ = nullptr;
  ui::WindowOwner* owner_ = nullptr;
  bool default_called_ = false;
};

// The main window of the calling thread, which owns dialogs that are given no
// owner; null when the thread has none. Hosts set it for their UI thread.
CWnd* AfxGetMainWnd();
void AfxSetMainWnd(CWnd* window);
