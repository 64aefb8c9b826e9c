// A panel that takes files dropped on it from the shell.
#pragma once

#include <functional>
#include <string>

#include "classlib/ExtCtrls.h"

namespace reminder {

using TDropFilesEvent =
    std::function<void(classlib::TObject* Sender, classlib::TStrings* FileList, int X, int Y)>;

class TFileDropTarget : public classlib::TCustomPanel {
  CLASSLIB_CLASS(TFileDropTarget, classlib::TCustomPanel)

 public:
  explicit TFileDropTarget(classlib::TComponent* AOwner) : TCustomPanel(AOwner) {}
  TDropFilesEvent OnDropFiles;

  // Hands a drop to the first child that holds the point (in the child's
  // coordinates), or else to the class library's own drop handling.
  void DragDrop(classlib::TObject* source, int x, int y) override;
  void WndProc(classlib::TMessage& message) override;

 protected:
  // The window is registered as a drop target each time it is made, so that
  // a re-created window still takes files.
  void CreateHandleDone() override;
  virtual void DoDropFiles(classlib::TStrings* fileList, int x, int y);

 private:
  void WMDropFiles(classlib::TMessage& message);
};

void RegisterDragDropClasses();

}  // namespace reminder
