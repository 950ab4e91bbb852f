// CDialog: a modal dialog made from a template of the current resource module,
// with data exchange and a handler table.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/ui/backend.h"
#include "platform/ui/controls.h"

class CDialog;

// One data exchange pass between the dialog's fields and its controls.
class CDataExchange {
 public:
  CDataExchange(CDialog* dialog, BOOL save) : m_pDlgWnd(dialog), m_bSaveAndValidate(save) {}
  CDialog* const m_pDlgWnd;
  const BOOL m_bSaveAndValidate;  // TRUE: controls to fields, with checks

  // A failed read or check: tells the user and stops the rest of the pass.
  void Fail(const std::wstring& message);
  bool Failed() const { return failed_; }

 private:
  bool failed_ = false;
};

void DDX_Control(CDataExchange* dx, int id, CWnd& control);
// Strings go across unchanged.
void DDX_Text(CDataExchange* dx, int id, CString& value);
// Doubles are shown in general notation with up to 15 significant digits and
// read back from any decimal number.
void DDX_Text(CDataExchange* dx, int id, double& value);
// Inclusive range check of a value just read.
void DDV_MinMaxDouble(CDataExchange* dx, double value, double minimum, double maximum);

// The messages of the failed checks, as the platform words them.
std::wstring NotANumberMessage();
std::wstring OutOfRangeMessage(double minimum, double maximum);

// A handler table row: a command (WM_COMMAND) or notification (WM_NOTIFY) of
// one control, and the member that handles it.
template <class Dialog>
struct MessageMapEntry {
  enum class Kind { kCommand, kNotify };
  Kind kind;
  UINT code;
  int id;
  void (Dialog::*command)();
  void (Dialog::*notify)(NMHDR*, LRESULT*);
};

// Runs the first matching row; false when no row matches.
template <class Dialog, std::size_t N>
bool DispatchCommand(Dialog* dialog, const MessageMapEntry<Dialog> (&map)[N], UINT code, int id) {
  for (const auto& entry : map) {
    if (entry.kind == MessageMapEntry<Dialog>::Kind::kCommand && entry.code == code &&
        entry.id == id) {
      (dialog->*entry.command)();
      return true;
    }
  }
  return false;
}

template <class Dialog, std::size_t N>
bool DispatchNotify(Dialog* dialog, const MessageMapEntry<Dialog> (&map)[N], NMHDR* header,
                    LRESULT* result) {
  for (const auto& entry : map) {
    if (entry.kind == MessageMapEntry<Dialog>::Kind::kNotify && entry.code == header->code &&
        entry.id == header->idFrom) {
      (dialog->*entry.notify)(header, result);
      return true;
    }
  }
  return false;
}

class CDialog : public CWnd, public ui::WindowOwner, private ui::DialogEvents {
  DECLARE_DYNAMIC(CDialog)

  CDialog(UINT template_id, CWnd* parent);
  ~CDialog() override;

  // Creates the window from the template, runs OnInitDialog and the modal
  // loop. -1 when the template is missing or no window can be created.
  virtual INT_PTR DoModal();
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange* dx);
  virtual BOOL PreTranslateMessage(MSG* message);

  // Handlers of commands and notifications; the base routes OK and Cancel.
  virtual BOOL OnCommand(UINT code, int id);
  virtual BOOL OnNotify(NMHDR* header, LRESULT* result);

  BOOL UpdateData(BOOL save = TRUE);
  void EndDialog(int result);
  // The window of control `id` (the attached member when there is one), or null.
  CWnd* GetDlgItem(int id);
  void SetIcon(HICON icon, BOOL big);
  CWnd* GetParent() const { return parent_; }
  UINT TemplateId() const { return template_id_; }

  // Layer internals used by the controls and back-ends.
  ui::TooltipState& Tooltip() override { return tooltip_; }
  void RefreshWindow() override;
  void ShowMessage(const std::wstring& text);
  const ui::DialogModel* Model() const { return model_ ? model_.get() : nullptr; }

 private:
  // What the user did (ui::DialogEvents).
  void MousePress(int control, CPoint point) override;
  void MouseRelease(int control, CPoint point) override;
  void MouseDoubleClick(int control, CPoint point) override;
  void MouseMove(CPoint dialog_point) override;
  void TextEdited(int control, const std::wstring& text) override;
  void FocusLeft(int control) override;
  void TabClicked(int control, int index) override;
  void ButtonPressed(int control) override;
  void CloseRequested() override;

  ui::ControlState* FindState(int id);
  void Relay(MSG::Kind kind, int control, CPoint point);
  void DestroyWindowState();

  const UINT template_id_;
  CWnd* const parent_;
  std::vector<std::unique_ptr<ui::ControlState>> states_;
  std::map<int, std::unique_ptr<CWnd>> plain_windows_;  // controls without a member
  ui::TooltipState tooltip_;
  std::unique_ptr<ui::DialogModel> model_;
  std::unique_ptr<ui::DialogWindow> window_;
  int pressed_control_ = 0;
  bool ended_ = false;
  int end_result_ = IDCANCEL;
};
