#!/usr/bin/env bash
# Every option of the program's option table (`korvan --list-options`) has
# an entry under OPTIONS in the manual page, every entry there is an option
# of the table, and the page mentions no long option that the table does
# not know.
#   manual_options.sh KORVAN MANPAGE
set -euo pipefail
korvan=$1 page=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$korvan" --list-options | cut -d' ' -f1 | sort -u >"$work/table.options"

# The page's source with its escapes taken out: \- is a dash, fonts go.
sed -e 's/\\-/-/g' -e 's/\\f[BIRP]//g' -e 's/\\c//g' "$page" >"$work/page"
# The tag (the line after .TP) of each entry of the OPTIONS section and its
# subsections, reduced to the option's name.
awk '/^\.SH /{in_options = ($2 == "OPTIONS")} in_options && tag {print; tag = 0} in_options && /^\.TP/{tag = 1}' \
  "$work/page" | sed -E 's/^\.[A-Z]+ +//' | grep -oE -- '^-(-[a-z][a-z0-9-]*|[A-Za-z0-9])' | sort \
  >"$work/page.entries"
sort -u "$work/page.entries" >"$work/page.options"
grep -oE -- '--[a-z][a-z0-9-]*' "$work/page" | sort -u >"$work/page.mentioned"

status=0
if [ ! -s "$work/table.options" ]; then
  echo "no options found in korvan --list-options"; status=1
fi
missing=$(comm -23 "$work/table.options" "$work/page.options")
if [ -n "$missing" ]; then
  echo "options of korvan --list-options without an entry under OPTIONS in $page:"; echo "$missing"; status=1
fi
extra=$(comm -13 "$work/table.options" "$work/page.options")
if [ -n "$extra" ]; then
  echo "entries under OPTIONS in $page that the option table does not have:"; echo "$extra"; status=1
fi
twice=$(uniq -d "$work/page.entries")
if [ -n "$twice" ]; then
  echo "options with more than one entry under OPTIONS in $page:"; echo "$twice"; status=1
fi
unknown=$(comm -13 "$work/table.options" "$work/page.mentioned")
if [ -n "$unknown" ]; then
  echo "long options mentioned in $page that the option table does not have:"; echo "$unknown"; status=1
fi
[ "$status" -ne 0 ] || echo "$(wc -l <"$work/table.options") options, all in both"
exit "$status"
