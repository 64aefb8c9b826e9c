#include "DragDrop.h"

#include <memory>

#include <shellapi.h>

namespace reminder {

using namespace classlib;

void TFileDropTarget::CreateHandleDone() {
  TCustomPanel::CreateHandleDone();
  DragAcceptFiles(FHandle, TRUE);
}

void TFileDropTarget::WndProc(TMessage& message) {
  if (message.Msg == WM_DROPFILES) {
    WMDropFiles(message);
    return;
  }
  TCustomPanel::WndProc(message);
}

void TFileDropTarget::WMDropFiles(TMessage& message) {
  auto drop = reinterpret_cast<HDROP>(message.WParam);
  // The handle is released whatever the handlers do.
  struct Finish {
    HDROP h;
    ~Finish() { DragFinish(h); }
  } finish{drop};
  auto files = std::make_unique<TStringList>();
  const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
  for (UINT i = 0; i < count; ++i) {
    const UINT length = DragQueryFileA(drop, i, nullptr, 0);
    std::string name(length + 1, '\0');
    DragQueryFileA(drop, i, name.data(), length + 1);
    name.resize(length);
    files->Add(name);
  }
  POINT p{0, 0};
  DragQueryPoint(drop, &p);
  DoDropFiles(files.get(), p.x, p.y);
  DragDrop(files.get(), p.x, p.y);
  message.Result = 0;
}

void TFileDropTarget::DoDropFiles(TStrings* fileList, int x, int y) {
  if (OnDropFiles) OnDropFiles(this, fileList, x, y);
}

void TFileDropTarget::DragDrop(TObject* source, int x, int y) {
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* child = Controls(i);
    if (x > child->GetLeft() && x < child->GetLeft() + child->GetWidth() && y > child->GetTop() &&
        y < child->GetTop() + child->GetHeight()) {
      child->DragDrop(source, x - child->GetLeft(), y - child->GetTop());
      return;
    }
  }
  TCustomPanel::DragDrop(source, x, y);
}

CLASSLIB_DESCRIBE(TFileDropTarget, c) { c.Property("OnDropFiles", &TFileDropTarget::OnDropFiles); }

void RegisterDragDropClasses() {
  static const bool registered = (RegisterClass(TFileDropTarget::StaticClass()), true);
  (void)registered;
}

}  // namespace reminder
