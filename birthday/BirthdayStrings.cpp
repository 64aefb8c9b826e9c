#include "BirthdayStrings.h"

#include <algorithm>

// The texts are written in UTF-8 here for legibility and handed out in code
// page 1252, the program's single-byte text.
#define MAKER_ADDRESS BIRTHDAY_MAKER_HOST "/"

namespace {

constexpr BirthdayString kStrings[] = {
    {101, "&About birthday reminder...", "&Über birthday reminder..."},
    {102, "Always on top", "Immer oben"},
    {103, "Magnetborder activated", "Magnetrand aktivieren"},
    {106, "Can't open file\nFile:\n", "Kann Datei nicht öffnen\nDatei:\n"},
    {108, "Error parsing file.\nFile is damaged.\nFile:\n",
     "Fehler beim Auslesen der Datei.\nDie Datei ist beschädigt.\nDatei:\n"},
    {110, "Event", "Ereignis"},
    {111, "Name", "Name"},
    {112, "Date", "Datum"},
    {113, "Year", "Jahr"},
    {114, "Days", "Tage"},
    {115, "days back", "Tage zurück"},
    {116, "days ahead", "Tage voraus"},
    {117, "Wrong date!", "Falsches Datum!"},
    {118, "Do you really want to delete the person \"%s\"?", "Möchten Sie den Eintrag \"%s\" wirklich löschen?"},
    {119, "The look-back time is wrong.", "Die \"Tage zurück\"-Einstellung ist ungültig"},
    {120, "The look-for time is wrong.", "Die \"Tage voraus\"-Einstellung ist ungültig"},
    {121,
     "Do you always want to have this file opened when starting?\nWhen doing that, you give the permission to "
     "save data in the registry.",
     "Soll diese Datei beim Starten des TQ birthday reminders immer geladen werden?\nWenn ja, werden die Daten "
     "in der Registry gespeichert."},
    {122, "There are too much persons defined.\nTQ birthday reminder can't open all.",
     "Zu viele Personen definiert.\nTQ birthday reminder kann nicht alle öffnen"},
    {123, "Do you really want to delete all data?", "Wollen Sie wirklich alle Daten löschen?"},
    {124,
     "The fileversion of the opened file is not supported by Birthday Reminder 2.0.\nGet the latest update "
     "at " MAKER_ADDRESS ", if you want the data shown and saved correctly.\nWhen saving, information may get lost.",
     "Die Version der Datei wird vom TQ birthday reminder 2.0 nicht unterstützt.\nHolen Sie sich die neueste "
     "Version von " MAKER_ADDRESS ", wenn Sie die Daten ordnungsgemäß verwenden wollen.\nWenn Sie die Datei "
     "speichern, könnten Informationen verloren gehenlost."},
    {125, "Can't delete file extension in registry", "Kann Dateierweiterung nicht aus der Registry löschen"},
    {127, "Select other birthday file (if you have none, type in new filename)",
     "Andere Datei auswählen (Wenn Sie keine haben, einfach neuen Namen eingeben)"},
    {128,
     "Can't delete autorun registry entry!\nIt's at\nHKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\Current "
     "Version\\Run\\RAzirevozodizarera",
     "Kann Autostart-Eintrag nicht löschen!\nEr liegt bei:\nHKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\"
     "Current Version\\Run\\RAzirevozodizarera"},
    {129, "Can't delete Alwaysontop/Magnetborder from registry!", "Kann ImmerOben/Magnetrandeinstellung nicht löschen"},
    {130, "Can't delete registry saving from registry!", "Kann Registry-Speichern nicht deaktivieren"},
    {131, "Can't delete windows position from registry!", "Kann Fensterposition nicht löschen!"},
    {132, "Can't delete openig file from registry!", "Kann Standarddatei nicht aus der Registry löschen!"},
    {133, "TQ Birthday files (*.bdf)|*.bdf||", "TQ Geburtstagsdateien (*.bdf)|*.bdf||"},
    {134, "Select birthday file (if you have none, type in new filename)",
     "Datei auswählen (Wenn Sie keine haben, einfach neuen Namen eingeben)"},
    {135, "birthdayfile", "birthdayfile"},
    {136, "friend aunt uncle mum mother dad father grandma grandpa grandmother grandfather",
     "Freund Tante Onkel Mutti Vati Oma Opa Großmutter Großvater Cousin"},
    {137, "birthday day wedding death independence anniversary", "Geburtstag Hochzeit Todestag Jahrestag Jubiläum"},
    {138,
     "TQ Birthday file (*.bdf)|*.bdf|HTML file(*.htm)|*.htm;*.html|Comma separated values (*.csv)|*.csv||",
     "TQ Geburstagsdatei (*.bdf)|*.bdf|HTML Datei(*.htm)|*.htm;*.html|Komma-getrennte Werte (*.csv)|*.csv||"},
    {139, "Select file for import", "Zu importierende Datei auswählen"},
    {140, "Import data", "Daten importieren"},
    {141, "Export data", "Daten exportieren"},
    {142, "Can't delete CloseOnAutoRun registry entry!", "Kann AutoSchließen nicht aus der Registry löschen!"},
    {143,
     "Importable files|*.bdf;*.jdb;*.txt;*.dat;*.csv|TQ Birthday reminder (*.bdf)|*.bdf|Anniversary "
     "(*.dat)|*.dat|Comma separated values (*.csv)|*.csv|Jarig (*.jdb)|*.jdb|myBirthdayReminder (*.txt)|*.txt||",
     "Importierbare Dateien|*.bdf;*.jdb;*.txt;*.dat;*.csv|TQ birthday reminder (*.bdf)|*.bdf|Anniversary "
     "(*.dat)|*.dat|Kommagetrennte Werte (*.csv)|*.csv|Jarig (*.jdb)|*.jdb|myBirthdayReminder (*.txt)|*.txt||"},
    {144, "This file doesn't exist. Do you want to create a new one?",
     "Diese Datei existiert nicht. Soll sie neu angelegt werden?"},
    {145, "This file seems not to be a myBirthdayReminder file.\nNo data imported.",
     "Diese Datei ist keine myBirthdayReminder-Datei.\nEs konnten keine Daten importiert werden."},
    {146, "This file seems not to be a Anniversary file.\nNo data imported.",
     "Diese Datei ist keine Anniversary-Datei.\nEs konnten keine Daten importiert werden."},
    {147,
     "In the database the following person exists:\n\t%s\nThis person is to be imported:\n\t%s\n\nThe name and "
     "the event are the same, but the date differs.\nShall the new person be selected for import?",
     "Die folgende Person existiert schon in der Datenbank:\n\t%s\nDiese Person soll importiert werden:\n\t%s\n\n"
     "Der Name und das Ereignis sind dieselben, nur das Datum ist unterschiedlich.\nSoll die Person zum Import "
     "ausgewählt werden?"},
    {148, "Nightloom birthday reminder - %s", "TQ birthday reminder - %s"},
    // The backslashes before the quotes are part of the text.
    {149, "Can't delete \\\"%s\\\" from the registry!", "Kann \\\"%s\\\" nicht aus der Registry löschen!"},
    {150, "Please set the event field.", "Bitte geben Sie etwas in das Ereignisfeld ein."},
    {151, "Please type something into the name field.", "Bitte geben Sie etwas in das Namensfeld ein."},
    {152,
     "Select the seperating char:\n, <comma> is used by Outlook - OK\n; <semicolon> is needed by Excel - Cancel",
     "Wäheln Sie das Trennzeichen:\n, <Komma> wird von Outlook verwendet - OK\n; <Semicolon> wird von Excel "
     "benötigt - Abbrechen"},
    {153, "There are no events specified in the file.\nYou can edit the file and add new ones now",
     "In der Datei sind keine Ereignisse definiert.\nSie können die Datei jetzt bearbeiten und neue hinzufügen."},
    {154, "No CSV data found!", "Keine CSV-Daten gefunden!"},
    {155, "Don't know which type of file it is!", "Der Dateityp kann nicht bestimmt werden!"},
    {156,
     "It seems that there are no dates in this column.\nPlease check if there is another column with dates in it.",
     "Es sieht so aus, als ob in dieser Spalte keine Datumsangaben vorkommen.\nÜberprüfen Sie bitte, ob es eine "
     "andere Spalte mit Datumsangaben gibt."},
    {157,
     "The date format couldn't be absolutely determined.\nThe right date format should be selected, but please "
     "check it.",
     "Das Datumsformat konnte nicht vollständig bestimmt werden.\nDas richtige Format sollte ausgewählt sein, "
     "überprüfen Sie die Einstellung trotzdem."},
    {158, "This file isn't a .bdf or .xml file. It can't be opened.",
     "Diese Datei ist keine .bdf oder .xml Datei. Sie konnte nicht geöffnet werden."},
};

// Only the Latin-1 range occurs in the table, where code page 1252 and
// Latin-1 agree.
std::string Cp1252FromUtf8(const char* text) {
  std::string out;
  for (const char* p = text; *p; ++p) {
    const auto c = static_cast<unsigned char>(*p);
    if (c >= 0xC2 && c <= 0xC3 && p[1]) {
      out += static_cast<char>(((c & 0x03) << 6) | (static_cast<unsigned char>(p[1]) & 0x3F));
      ++p;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// One text as a string-table literal of a resource script.
std::string RcLiteral(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\"\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default: out += c;
    }
  }
  return out + "\"";
}

}  // namespace

std::span<const BirthdayString> BirthdayStrings() { return kStrings; }

bool BirthdayStringText(unsigned id, unsigned language, std::string& text) {
  text.clear();
  const auto* found = std::find_if(std::begin(kStrings), std::end(kStrings),
                                   [id](const BirthdayString& s) { return s.Id == id; });
  if (found == std::end(kStrings)) return false;
  text = Cp1252FromUtf8(language == kBirthdayLangGerman ? found->German : found->English);
  return true;
}

std::string BirthdayStringsRc() {
  // 1051 holds an unchanged copy of the English table.
  const struct {
    const char* statement;
    unsigned language;
  } tables[] = {{"LANGUAGE 0x09, 0x01", kBirthdayLangEnglish},
                {"LANGUAGE 0x07, 0x01", kBirthdayLangGerman},
                {"LANGUAGE 0x1B, 0x01", kBirthdayLangEnglish}};
  std::string rc =
      "// Generated by birthday_rcgen from the string table in BirthdayStrings.cpp; do not edit.\n"
      "#pragma code_page(1252)\n";
  for (const auto& table : tables) {
    rc += "\n";
    rc += table.statement;
    rc += "\nSTRINGTABLE\nBEGIN\n";
    for (const BirthdayString& s : kStrings) {
      std::string text;
      BirthdayStringText(s.Id, table.language, text);
      rc += "  " + std::to_string(s.Id) + " " + RcLiteral(text) + "\n";
    }
    rc += "END\n";
  }
  return rc;
}
