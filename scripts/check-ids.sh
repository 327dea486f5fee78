#!/usr/bin/env bash
# Fails when a number of the text table appears bare in the sources, naming file and line: a text
# or message is used by its name from src/core/app/text_ids.h, a command by its name from
# src/core/app/command_table.h (Cmd::). Run by ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

table=src/core/app/text_table.cpp

# Every five-digit id of the table, as one alternation for grep -E.
ids=$(grep -oE '^ *\{[0-9]{5},' "$table" | grep -oE '[0-9]{5}' | paste -sd'|')
if [ -z "$ids" ]; then
  echo "$table: no ids found; has the table's layout changed?" >&2
  exit 1
fi

if grep -rnwE --include='*.h' --include='*.cpp' "$ids" src bench |
  grep -vE '^src/core/app/(text_table\.cpp|text_ids\.h|command_table\.(h|cpp)):' >&2; then
  echo "bare ids above: use the names of src/core/app/text_ids.h or Cmd:: of command_table.h" >&2
  exit 1
fi
