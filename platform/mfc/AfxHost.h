// What the layer asks of the system it runs on. One implementation per
// build: the Windows one (module resources, MessageBoxA, MoveFileExA) and a
// portable one for the native builds, which have no resources and no screen.
#pragma once

#include <string>

// Shows a message box; returns the answer (the Win32 ID* value).
int AfxHostMessageBox(const std::string& text, const std::string& caption, unsigned style, void* owner);

// String `id` of `language` from the program module's string table.
bool AfxHostLoadString(unsigned id, unsigned language, std::string& text);

// The user's interface language (a Windows language identifier).
unsigned AfxHostUILanguage();

// Moves `from` over `to`, replacing it; on failure the system's error code.
bool AfxHostReplaceFile(const std::string& from, const std::string& to, int& osError);
