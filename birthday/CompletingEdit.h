// An edit field that completes the word being typed from its word list, the
// completion standing selected so the next key replaces it, and learns the
// words of texts handed to it.
#pragma once

#include "AfxCtrl.h"

class CCompletingEdit : public CEdit {
 public:
  // The characters between words; set by the owner.
  CString Separators;
  // The words, each followed by a blank, the list preceded by one; set by
  // the owner.
  CString WordList;
  // The next change of text is completed; the first one typed already is.
  bool Armed = true;
  int LastLength = 0;

  void AddWord(const CString& text);

  static const CMessageMap& Map();
  const CMessageMap* GetMessageMap() const override { return &Map(); }

 private:
  void OnUpdate();
};
