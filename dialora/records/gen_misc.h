// Small routines the records and the windows share: font styles as words,
// paths, the letter folding of the tree index, shell error texts, and the one
// door through which the records ask the user something.
#pragma once

#include <functional>
#include <string>

namespace dialora {

// --- Questions and notices -------------------------------------------------
// The records never open a window themselves: what they have to say goes
// through this handler, which the program points at its message dialog and a
// test replaces with scripted answers.
enum class TMessageKind { Error, Warning, Information, Confirmation };
enum class TMessageButtons { OK, YesNo, YesNoCancel };
enum class TMessageAnswer { OK, Yes, No, Cancel };

using TMessageHandler =
    std::function<TMessageAnswer(const std::string& text, TMessageKind kind, TMessageButtons buttons)>;

// Installs a handler and returns the one it replaces. Without a handler a
// notice is dropped and a question answers Cancel (the safe "don't" of each
// one: the book reader then opens nothing).
TMessageHandler SetMessageHandler(TMessageHandler handler);
TMessageAnswer ShowRecordsMessage(const std::string& text, TMessageKind kind,
                                  TMessageButtons buttons);

// --- Portable helpers -------------------------------------------------------
std::string NormalizeFolderName(const std::string& text);
std::string CleanFileName(const std::string& text);
std::string ExpandProgramPath(const std::string& fileName);
char FoldNationalChar(char c);
std::string ShellErrorText(int code);

extern const char* const YesNoStrings[2];

}  // namespace dialora

#ifdef _WIN32
#include <classlib/Dialogs.h>
#include <classlib/Graphics.h>

namespace dialora {

// --- Windows only -----------------------------------------------------------
// Waits that many tenths of a second, keeping the application's windows alive.
void DelayWithMessages(int tenths);
// The system's hot-key modifier bits: Alt 1, Ctrl 2, Shift 4.
int ShiftStateToHotKeyMods(classlib::TShiftState shift);
// "bold italic underline strikeout", of the styles present.
std::string FontStylesToStr(classlib::TFontStyles styles);
// A style is in the set when its word occurs anywhere in the text.
classlib::TFontStyles StrToFontStyles(const std::string& text);
// The open command of an extension ("." included) under the classes root.
std::string GetFileAssociation(const std::string& extension, bool stripArguments);
// Writes the class's open command as the quoted program path and "%1", and
// its icon; false when the path is empty or a key could not be written.
bool SetFileAssociation(const std::string& className, const std::string& programPath,
                        const std::string& iconFile = "", int iconIndex = 0);
bool IsShiftDown();
// A message dialog shown over a minimised application: it is restored for the
// question and minimised again after it.
int MessageDlgRestored(const std::string& text, classlib::TMsgDlgType type,
                       classlib::TMsgDlgButtons buttons, int helpContext = 0);
// Routes the records' questions and notices to MessageDlgRestored.
void InstallMessageDlgHandler();
// The system's short (8.3) form of the path, at most 255 characters.
std::string GetShortName(const std::string& path);
// Non-empty and every character a letter by the system's test.
bool IsAlphaText(const std::string& text);

}  // namespace dialora
#endif
