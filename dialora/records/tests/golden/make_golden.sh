#!/bin/sh
# Writes the golden address books the file tests compare against, byte for
# byte: CR LF lines, the header's clock fixed at 27-12-2026 13:45:07.
set -e
cd "$(dirname "$0")"
order=NFNLNMNITINOH1H2HCHSHZHYO1O2OCOSOZOYPOCOHPOPHFOFMOPAHEOEURICmeC0C1C2C3C4CABIANAF
{
  printf '#!DLRAB 1.1\r\n'
  printf '# This is an automatically generated file. Do not edit!\r\n'
  printf '#C27-12-2026 13:45:07\r\n'
  printf '#M27-12-2026 13:45:07\r\n'
  printf '#@%s\r\n' "$order"
  printf '#*1\r\n#?\r\n#=\r\n'
  printf '#FCustom 1|Custom 2|Custom 3|Custom 4|Custom 5\r\n'
  printf '#&0\r\n'
  printf '%%\r\nNF=Ann\r\nCA=0\r\nXD=0\r\nXB=0\r\nXZ=0\r\nXO=0\r\n%%%%\r\n'
} >one_entry.dlr
