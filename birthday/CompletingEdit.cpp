#include "CompletingEdit.h"

#include "ControlText.h"

const CMessageMap& CCompletingEdit::Map() {
  static const CMessageMap map(&CEdit::Map(), {afxmsg::ControlReflect(EN_UPDATE, &CCompletingEdit::OnUpdate)});
  return map;
}

void CCompletingEdit::AddWord(const CString& text) { AddWords(WordList, text, Separators); }

void CCompletingEdit::OnUpdate() {
  // The update that our own change of the text causes lands here.
  if (!Armed) {
    Armed = true;
    return;
  }
  Armed = false;
  const CString text = GetWindowText();
  // Deleting never completes.
  if (text.GetLength() <= LastLength) {
    LastLength = text.GetLength();
    Armed = true;
    return;
  }
  LastLength = text.GetLength();
  int start = 0, end = 0;
  GetSel(start, end);
  CString completed;
  int inserted = 0;
  if (!CompleteWord(text, start, WordList, Separators, completed, inserted)) {
    Armed = true;
    return;
  }
  SetWindowText(completed);
  // Armed again whether or not the edit reported its new text.
  Armed = true;
  SetSel(start, start + inserted);
}
