// The Windows back-end of the window layer: the layer's dialog model shown
// through the native window code (native_window.cpp), the user's actions
// handed back to DialogModel::events, and screenshots for querytol dialog.
//
// Built as a DLL of its own and loaded by the layer inside libquerytol, like
// the Qt back-end: it uses only the layer's headers, never its code.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/png_writer.h"
#include "platform/ui-win32/native_dialog.h"
#include "platform/ui-win32/win32_hooks.h"
#include "platform/ui/backend.h"

#define QUERYTOL_WIN32_EXPORT extern "C" __declspec(dllexport)

namespace win32_backend {
namespace {

struct Screenshots {
  std::string path;  // UTF-8; empty: ordinary modal dialogs
  int written = 0;
};

Screenshots& TheScreenshots() {
  static Screenshots screenshots;
  return screenshots;
}

native::Kind KindOf(ui::ControlKind kind) {
  switch (kind) {
    case ui::ControlKind::kTab:
      return native::Kind::kTab;
    case ui::ControlKind::kOwnerButton:
      return native::Kind::kPicture;
    case ui::ControlKind::kEdit:
      return native::Kind::kEdit;
    case ui::ControlKind::kPushButton:
      return native::Kind::kPushButton;
    case ui::ControlKind::kLabel:
      break;
  }
  return native::Kind::kLabel;
}

native::Rect RectOf(const CRect& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

native::IconImage IconOf(HICON icon) {
  if (icon == nullptr) return {};
  return {icon->data, icon->size};
}

// The model as the window code sees it.
native::Dialog Describe(const ui::DialogModel& model) {
  native::Dialog dialog;
  dialog.title = model.title;
  dialog.width = model.width;
  dialog.height = model.height;
  for (const ui::ControlState* state : model.controls) {
    if (state == nullptr) continue;
    native::Control control;
    control.id = state->id;
    control.kind = KindOf(state->kind);
    control.rect = RectOf(state->rect);
    control.enabled = state->enabled;
    control.read_only = state->read_only;
    control.is_default = state->is_default;
    control.warning = state->warning;
    control.text = state->text;
    control.tab_labels = state->tab_labels;
    control.tab_selection = state->tab_selection;
    const platform::Image& picture = state->picture;
    if (picture.width > 0 && picture.height > 0 &&
        picture.pixels.size() ==
            static_cast<std::size_t>(picture.width) * static_cast<std::size_t>(picture.height)) {
      control.picture = {picture.width, picture.height, picture.pixels.data()};
    }
    for (const ui::PictureMark& mark : state->marks) {
      control.marks.push_back({mark.kind == ui::MarkKind::kDim, RectOf(mark.rect)});
    }
    dialog.controls.push_back(std::move(control));
  }
  if (const ui::TooltipState* tooltip = model.tooltip; tooltip != nullptr && tooltip->created) {
    dialog.tooltip = {tooltip->active, tooltip->text, RectOf(tooltip->rect)};
  }
  dialog.big_icon = IconOf(model.big_icon);
  dialog.small_icon = IconOf(model.small_icon);
  return dialog;
}

bool WritePng(const std::string& utf8_path, const platform::Image& image) {
  const std::vector<unsigned char> png = platform::EncodePng(image);
  if (png.empty()) return false;
  const std::u8string name(utf8_path.begin(), utf8_path.end());
  std::ofstream out(std::filesystem::path(name), std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out.flush());
}

class Window final : public ui::DialogWindow, private native::Events {
 public:
  explicit Window(ui::DialogModel& model) : model_(model) {}

  bool Create() {
    native_ = native::CreateWindowFor(Describe(model_), *this);
    return native_ != nullptr;
  }

  int RunModal() override {
    if (ended_) return result_;
    Refresh();
    if (!TheScreenshots().path.empty()) return Screenshot();
    const int result = native_->RunModal();
    ended_ = true;
    return result;
  }

  void EndModal(int result) override {
    if (ended_) return;
    ended_ = true;
    result_ = result;
    native_->EndModal(result);
  }

  void Refresh() override { native_->Show(Describe(model_)); }

  void ShowMessage(const std::wstring& text) override {
    // A screenshot run has nobody to close the box.
    if (!TheScreenshots().path.empty()) return;
    native_->Message(text);
  }

 private:
  // Shows the dialog as start-up left it, renders it into the PNG file and
  // ends it: nobody is there to use it.
  int Screenshot() {
    platform::Image image;
    if (native_->Render(&image.width, &image.height, &image.pixels) &&
        WritePng(TheScreenshots().path, image)) {
      ++TheScreenshots().written;
    }
    ended_ = true;
    result_ = native::kCancel;
    return result_;
  }

  ui::DialogEvents* Layer() const { return ended_ ? nullptr : model_.events; }

  void Press(int id, int x, int y) override {
    if (auto* layer = Layer()) layer->MousePress(id, {x, y});
  }
  void Release(int id, int x, int y) override {
    if (auto* layer = Layer()) layer->MouseRelease(id, {x, y});
  }
  void DoubleClick(int id, int x, int y) override {
    if (auto* layer = Layer()) layer->MouseDoubleClick(id, {x, y});
  }
  void Move(int x, int y) override {
    if (auto* layer = Layer()) layer->MouseMove({x, y});
  }
  void TextEdited(int id, const std::wstring& text) override {
    if (auto* layer = Layer()) layer->TextEdited(id, text);
  }
  void FocusLeft(int id) override {
    if (auto* layer = Layer()) layer->FocusLeft(id);
  }
  void TabClicked(int id, int index) override {
    if (auto* layer = Layer()) layer->TabClicked(id, index);
  }
  void ButtonPressed(int id) override {
    if (auto* layer = Layer()) layer->ButtonPressed(id);
  }
  void CloseRequested() override {
    if (auto* layer = Layer()) layer->CloseRequested();
  }

  ui::DialogModel& model_;
  std::unique_ptr<native::Window> native_;
  bool ended_ = false;
  int result_ = native::kCancel;
};

class Win32Backend final : public ui::Backend {
 public:
  std::unique_ptr<ui::DialogWindow> CreateDialogWindow(ui::DialogModel& model) override {
    auto window = std::make_unique<Window>(model);
    if (!window->Create()) return nullptr;
    return window;
  }
};

}  // namespace
}  // namespace win32_backend

QUERYTOL_WIN32_EXPORT ui::Backend* QuerytolCreateWin32Backend() {
  static win32_backend::Win32Backend backend;
  return &backend;
}

QUERYTOL_WIN32_EXPORT void QuerytolWin32SetScreenshot(const char* path) {
  win32_backend::TheScreenshots().path = path != nullptr ? path : "";
}

QUERYTOL_WIN32_EXPORT int QuerytolWin32ScreenshotsWritten() {
  return win32_backend::TheScreenshots().written;
}
