// Common controls: the page control with its tab sheets.
#pragma once

#include <vector>

#include "classlib/Controls.h"

namespace classlib {

class TPageControl;

// One page of a page control: a container that shows while its tab is chosen.
class TTabSheet : public TWinControl {
  CLASSLIB_CLASS(TTabSheet, TWinControl)

 public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* pageControl);
  // The page's place among its page control's pages, -1 without one.
  int GetPageIndex() const;
  void SetParent(TWinControl* parent) override;
  void WndProc(TMessage& message) override;

 private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
};

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

// A tab control whose children are tab sheets: one tab a sheet, in the
// order the sheets joined it, and only the chosen sheet visible.
class TPageControl : public TWinControl {
  CLASSLIB_CLASS(TPageControl, TWinControl)

 public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;

  int PageCount() const { return static_cast<int>(FPages.size()); }
  TTabSheet* Pages(int index) const { return FPages.at(index); }
  TTabSheet* GetActivePage() const { return FActivePage; }
  void SetActivePage(TTabSheet* page);
  int GetActivePageIndex() const { return FActivePage ? FActivePage->GetPageIndex() : -1; }
  void SetActivePageIndex(int index);
  void ShowControl(TControl* control) override;

  // Before the user's choice of another tab takes effect (it may refuse),
  // and after it did.
  TTabChangingEvent OnChanging;
  TNotifyEvent OnChange;

  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void AdjustClientRect(RECT& rect) override;
  void Loaded() override;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void UpdateTab(TTabSheet* page);
  void CNNotify(TMessage& message);

  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
};

void RegisterComCtrlsClasses();

}  // namespace classlib
