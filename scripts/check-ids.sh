#!/usr/bin/env bash
# Fails when a number of the text table appears bare in the sources, naming file and line: a text
# or message is used by its name from src/core/app/text_ids.h. Run by ./test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

table=src/core/app/text_table.cpp

# Every five-digit id of the table, as one alternation for grep -E.
ids=$(grep -oE '^ *\{[0-9]{5},' "$table" | grep -oE '[0-9]{5}' |
  # Command ids (menu and toolbar commands with their prompts) belong to the command table and
  # are not checked here yet.
  awk '!(($1 >= 33000 && $1 <= 34999) || ($1 >= 57344 && $1 <= 59999))' | paste -sd'|')
if [ -z "$ids" ]; then
  echo "$table: no ids found; has the table's layout changed?" >&2
  exit 1
fi

if grep -rnwE --include='*.h' --include='*.cpp' "$ids" src bench |
  grep -vE '^src/core/app/(text_table\.cpp|text_ids\.h|command_table\.(h|cpp)):' >&2; then
  echo "bare text ids above: use the names of src/core/app/text_ids.h" >&2
  exit 1
fi
