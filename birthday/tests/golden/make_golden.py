#!/usr/bin/env python3
"""Writes the expected bytes of the birthday reminder's three output formats
for the small fixture set that BirthdayCompose_test.cpp builds.

    python3 birthday/tests/golden/make_golden.py

The layout is written out here by hand, line by line, from the format's
description, independently of the program's composer; the files are what
the program must write to disk (CR LF line ends, ISO 8859-1 bytes).
"""
import os

HOST = "http://www.nightloom.example"

# Persons in file order after sorting: month, day, then the later year first,
# open years last. (name, event, date text)
PERSONS = [
    (" Anna ", "", "01.02.1980"),
    ("B\u00e4rbel", "Birthday", "01.02.1970"),
    ("Open", "Wedding", "01.02.????"),
    ("Tom & \"Jerry\" <Cat's>", "Friend", "03.07.1975"),
    ("a&lt;b", "Colleague", "24.12.????"),
]
INFO = {
    "version": "2.1 <beta>",
    "fileversion": "1",
    "author": "Jo & Co",
    "title": "Family 'n' friends",
}
SHOWLAST, SHOWNEXT = 7, 45
HEADINGS = {"en": ("Name", "Event", "Date"), "de": ("Name", "Ereignis", "Datum")}


def esc(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;").replace("'", "&apos;"))


def birthday_file():
    lines = [
        '<?xml version="1.0" encoding="iso-8859-1" ?>',
        '<!DOCTYPE birthdayfile SYSTEM "%s/files/bdf/1/bdf.dtd">' % HOST,
        '<?xml-stylesheet type="text/xsl" href="%s/files/bdf/1/bdf.xsl" ?>' % HOST,
        "<birthdayfile>",
        " <version>%s</version>" % esc(INFO["version"]),
        " <fileversion>%s</fileversion>" % esc(INFO["fileversion"]),
        " <author>%s</author>" % esc(INFO["author"]),
        " <title>%s</title>" % esc(INFO["title"]),
        " <generator>Nightloom Birthday Reminder</generator>",
        " <settings>",
        "  <showlast>%d</showlast>" % SHOWLAST,
        "  <shownext>%d</shownext>" % SHOWNEXT,
        " </settings>",
        " <content>",
    ]
    for name, event, date in PERSONS:
        lines += [
            "  <person>",
            "   <name>%s</name>" % esc(name),
            "   <event>%s</event>" % esc(event),
            "   <date>%s</date>" % esc(date),
            "  </person>",
        ]
    lines += [" </content>", "</birthdayfile>"]
    return "".join(line + "\n" for line in lines)


def html(lang):
    out = "<html>\n <head>\n  <title>" + esc(INFO["title"]) + "</title>\n"
    out += '  <meta name="author" content="' + esc(INFO["author"]) + '"/>\n'
    out += '  <meta name="generator" content="Nightloom birthday reminder"/>\n </head>\n'
    out += '<style type="text/css">\n'
    out += "  body { font-family:VERDANA,ARIAL,HELVETICA; font-size:11pt;}\n"
    out += "  table { border:1px solid #000000; border-collapse:collapse;}\n"
    out += "  table th { background-color:#C0C0C0; }\n"
    out += ("  table td { padding-left:5px; padding-right:5px; background-color:#FFFFFF;"
            " border-bottom:1px dotted #DCDCDC; }\n")
    out += "  table td.date{ text-align:center; }\n"
    out += ("  table.fileinformation td, th { padding-left:5px; padding-right:5px;"
            " border-bottom:1px solid #000000; }\n")
    out += "  a { text-decoration:none; }\n"
    out += " </style>\n"
    out += ' <body text="#000000" bgcolor="#FFFFFF" link="#0000FF" alink="#0000FF" vlink="#0000FF">\n'
    out += '  <div style="text-align:center">\n'
    out += '   <table style="border:none;">\n    <tr>\n     <td style="text-align:center; border:none;">\n'
    out += '  <table width="100%">\n   <tr>\n'
    for heading in HEADINGS[lang]:
        out += "    <th>" + heading + "</th>\n"
    out += "   </tr>\n"
    for name, event, date in PERSONS:
        out += "<tr>\n"
        out += " <td>" + esc(name) + "</td>\n"
        out += " <td>" + esc(event) + "</td>\n"
        out += ' <td class="date">' + esc(date) + "</td>\n"
        out += "</tr>\n"
    out += "  </table>\n  <br/>\n"
    out += '  <table class="fileinformation" width="100%">\n   <tr>\n'
    out += '    <th colspan="4">File information</th>\n   </tr>\n'
    out += '   <tr><th>Title</th><td colspan="3">' + esc(INFO["title"]) + "</td></tr>\n"
    out += "   <tr>\n    <th>Author</th><td>" + esc(INFO["author"]) + "</td>\n"
    out += '    <th style="border-left:1px solid #000000;">Version</th>\n    <td>' + esc(INFO["version"]) + "</td>\n"
    out += '   </tr>\n  </table>\n  <br/>\n  <table width="100%">\n   <tr>\n'
    out += ('    <td style="text-align:center;">Made with the <a href="' + HOST +
            '/">Nightloom birthday reminder</a></td>\n')
    out += "   </tr>\n  </table>\n     </td>\n    </tr>\n   </table>\n  </div>\n </body>\n</html>"
    return out


def csv(sep):
    def field(text):
        return '"' + text.replace('"', '""') + '"'
    out = sep.join(['"Name"', '"Event"', '"Date"']) + "\n"
    for name, event, date in PERSONS:
        out += sep.join([field(name), field(event), field(date)]) + "\n"
    return out


def write(name, text):
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), name)
    with open(path, "wb") as f:
        f.write(text.replace("\n", "\r\n").encode("latin-1"))


write("small.bdf", birthday_file())
write("small_en.htm", html("en"))
write("small_de.htm", html("de"))
write("small_comma.csv", csv(","))
write("small_semicolon.csv", csv(";"))
