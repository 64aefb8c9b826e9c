// The three texts the birthday reminder writes from a CBirthdayFile, and the
// write itself.
#include <filesystem>
#include <system_error>

#include "BirthdayFile.h"
#include "BirthdayStrings.h"

namespace {

constexpr const char* kMakerHost = BIRTHDAY_MAKER_HOST;

template <class F>
void ForEachTaken(const CBirthdayFile& file, bool selectedOnly, F f) {
  for (int i = 0; i <= file.LastIndex && i < kMaxPersons; ++i) {
    const CPerson& person = file.Persons[static_cast<size_t>(i)];
    // A person without a readable date would stop the next read of the
    // file at its place and hide everyone behind it.
    if ((!selectedOnly || person.Selected) && person.HasReadableDate()) f(person);
  }
}

CString CsvField(const CString& text) {
  CString field(text);
  field.Replace("\"", "\"\"");
  return "\"" + field + "\"";
}

bool SameFile(const CString& a, const CString& b) {
  if (a.IsEmpty() || b.IsEmpty()) return false;
  std::error_code error;
  if (std::filesystem::equivalent(std::filesystem::path(a.Str()), std::filesystem::path(b.Str()), error))
    return true;
  return !error ? false : a.CompareNoCase(b) == 0;
}

}  // namespace

void CBirthdayFile::ComposeText(bool selectedOnly, ComposeKind kind) {
  if (kind == ComposeKind::Csv) {
    MessageText.LoadString(152);
    const int answer = AfxShowPrompt(MessageText, kBirthdayCaption, PromptOkCancel | PromptIconQuestion,
                                     PromptOwner::MainWindow);
    SortPersons();
    Text = ComposeCsv(selectedOnly, answer == PromptAnswerOk ? ',' : ';');
    return;
  }
  SortPersons();
  Text = kind == ComposeKind::Html ? ComposeHtml(selectedOnly) : ComposeBirthdayFile(selectedOnly);
}

CString CBirthdayFile::ComposeBirthdayFile(bool selectedOnly) const {
  CString out;
  out += "<?xml version=\"1.0\" encoding=\"iso-8859-1\" ?>\n";
  out += CString("<!DOCTYPE birthdayfile SYSTEM \"") + kMakerHost + "/files/bdf/1/bdf.dtd\">\n";
  out += CString("<?xml-stylesheet type=\"text/xsl\" href=\"") + kMakerHost + "/files/bdf/1/bdf.xsl\" ?>\n";
  out += "<birthdayfile>\n";
  out += " <version>" + EscapeXml(Version) + "</version>\n";
  out += " <fileversion>" + EscapeXml(FileVersion) + "</fileversion>\n";
  out += " <author>" + EscapeXml(Author) + "</author>\n";
  out += " <title>" + EscapeXml(Title) + "</title>\n";
  out += " <generator>Nightloom Birthday Reminder</generator>\n";
  out += " <settings>\n";
  out.AppendFormat("  <showlast>%d</showlast>\n", ShowLast);
  out.AppendFormat("  <shownext>%d</shownext>\n", ShowNext);
  out += " </settings>\n";
  out += " <content>\n";
  ForEachTaken(*this, selectedOnly, [&](const CPerson& p) {
    out += "  <person>\n";
    out += "   <name>" + EscapeXml(p.Name) + "</name>\n";
    out += "   <event>" + EscapeXml(p.Event) + "</event>\n";
    out += "   <date>" + EscapeXml(p.DateText) + "</date>\n";
    out += "  </person>\n";
  });
  out += " </content>\n";
  out += "</birthdayfile>\n";
  return out;
}

CString CBirthdayFile::ComposeHtml(bool selectedOnly) {
  CString out;
  out += "<html>\n <head>\n  <title>" + EscapeXml(Title) + "</title>\n";
  out += "  <meta name=\"author\" content=\"" + EscapeXml(Author) +
         "\"/>\n  <meta name=\"generator\" content=\"Nightloom birthday reminder\"/>\n </head>\n";
  out +=
      "<style type=\"text/css\">\n"
      "  body { font-family:VERDANA,ARIAL,HELVETICA; font-size:11pt;}\n"
      "  table { border:1px solid #000000; border-collapse:collapse;}\n"
      "  table th { background-color:#C0C0C0; }\n"
      "  table td { padding-left:5px; padding-right:5px; background-color:#FFFFFF; border-bottom:1px dotted "
      "#DCDCDC; }\n"
      "  table td.date{ text-align:center; }\n"
      "  table.fileinformation td, th { padding-left:5px; padding-right:5px; border-bottom:1px solid #000000; }\n"
      "  a { text-decoration:none; }\n"
      " </style>\n";
  out += " <body text=\"#000000\" bgcolor=\"#FFFFFF\" link=\"#0000FF\" alink=\"#0000FF\" vlink=\"#0000FF\">\n";
  out += "  <div style=\"text-align:center\">\n";
  out += "   <table style=\"border:none;\">\n    <tr>\n     <td style=\"text-align:center; border:none;\">\n";
  out += "  <table width=\"100%\">\n   <tr>\n";
  for (unsigned id : {111u, 110u, 112u}) {
    MessageText.LoadString(id);
    out += "    <th>" + MessageText + "</th>\n";
  }
  out += "   </tr>\n";
  ForEachTaken(*this, selectedOnly, [&](const CPerson& p) {
    out += "<tr>\n";
    out += " <td>" + EscapeXml(p.Name) + "</td>\n";
    out += " <td>" + EscapeXml(p.Event) + "</td>\n";
    out += " <td class=\"date\">" + EscapeXml(p.DateText) + "</td>\n";
    out += "</tr>\n";
  });
  out += "  </table>\n  <br/>\n";
  out += "  <table class=\"fileinformation\" width=\"100%\">\n   <tr>\n    <th colspan=\"4\">File "
         "information</th>\n   </tr>\n";
  out += "   <tr><th>Title</th><td colspan=\"3\">" + EscapeXml(Title) + "</td></tr>\n";
  out += "   <tr>\n    <th>Author</th><td>" + EscapeXml(Author) + "</td>\n";
  out += "    <th style=\"border-left:1px solid #000000;\">Version</th>\n    <td>" + EscapeXml(Version) + "</td>\n";
  out += "   </tr>\n  </table>\n  <br/>\n  <table width=\"100%\">\n   <tr>\n";
  out += CString("    <td style=\"text-align:center;\">Made with the <a href=\"") + kMakerHost +
         "/\">Nightloom birthday reminder</a></td>\n";
  out += "   </tr>\n  </table>\n     </td>\n    </tr>\n   </table>\n  </div>\n </body>\n</html>";
  return out;
}

CString CBirthdayFile::ComposeCsv(bool selectedOnly, char separator) const {
  const CString sep(separator);
  CString out = "\"Name\"" + sep + "\"Event\"" + sep + "\"Date\"\n";
  ForEachTaken(*this, selectedOnly, [&](const CPerson& p) {
    out += CsvField(p.Name) + sep + CsvField(p.Event) + sep + CsvField(p.DateText) + "\n";
  });
  return out;
}

bool CBirthdayFile::WriteText(const CString& path, PromptOwner owner, void* window, bool pathInMessage) {
  if (ReadIncomplete && SameFile(path, IncompleteSource)) {
    MessageText.LoadString(IncompleteMessage ? IncompleteMessage : 108);
    if (IncompleteMessage != 122) MessageText += path;
    ShowStop(MessageText, owner, window);
    return false;
  }
  if (AfxWriteFileReplacing(path, Text, true)) return true;
  MessageText.LoadString(106);
  ShowStop(pathInMessage ? MessageText + path : MessageText, owner, window);
  return false;
}
