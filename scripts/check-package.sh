#!/usr/bin/env bash
# Checks a built zelta .deb (scripts/package.sh --check runs it): unpacks it into a scratch root
# and checks what a fresh machine gets from it.
#
#   scripts/check-package.sh DEB VERSION
set -euo pipefail
cd "$(dirname "$0")/.."
[ $# -eq 2 ] || { echo "usage: scripts/check-package.sh DEB VERSION" >&2; exit 2; }
deb=$1
version=$2
id=org.zelta.Zelta
mime=application/x-zelta-tournament

failures=0
fail() {
  echo "check-package: $*" >&2
  failures=$((failures + 1))
}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
root=$scratch/root

# The name, the control fields and the dependencies dpkg-shlibdeps found.
[ "$(basename "$deb")" = "zelta_${version}_amd64.deb" ] || fail "package file $(basename "$deb")"
[ "$(dpkg-deb -f "$deb" Package)" = zelta ] || fail "Package: $(dpkg-deb -f "$deb" Package)"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "Version: $(dpkg-deb -f "$deb" Version)"
[ "$(dpkg-deb -f "$deb" Architecture)" = amd64 ] || fail "Architecture: $(dpkg-deb -f "$deb" Architecture)"
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libqt6svg6; do
  [[ ", $depends," == *", $lib "* || ", $depends," == *", $lib,"* ]] || fail "Depends lacks $lib: $depends"
done

# Exactly these files, every one owned by root.
expected="./usr/bin/zelta
./usr/bin/zelta-cli
./usr/share/applications/$id.desktop
./usr/share/doc/zelta/manual.html
./usr/share/icons/hicolor/scalable/apps/$id.svg
./usr/share/metainfo/$id.metainfo.xml
./usr/share/mime/packages/$id.xml
./usr/share/zelta/screenshots/main-window.png"
listing=$(dpkg-deb -c "$deb")
files=$(awk '$1 !~ /^d/ {print $6}' <<<"$listing" | sort)
if [ "$files" != "$expected" ]; then
  fail "file list differs from the expected one:"
  diff <(echo "$expected") <(echo "$files") >&2 || true
fi
owners=$(awk '{print $2}' <<<"$listing" | sort -u)
[ "$owners" = root/root ] || fail "files not owned by root: $owners"

dpkg-deb -x "$deb" "$root"
usr=$root/usr

# The programs run from where they were installed.
cli_version=$("$usr/bin/zelta-cli" --version) || fail "zelta-cli --version failed"
[ "$cli_version" = "zelta-cli $version" ] || fail "zelta-cli --version: $cli_version"
QT_QPA_PLATFORM=offscreen "$usr/bin/zelta" --help 2>/dev/null | grep -q '^usage: zelta' || fail "zelta --help"
for program in zelta zelta-cli; do
  if file -b "$usr/bin/$program" | grep -q 'not stripped'; then fail "$program is not stripped"; fi
done

# The validators of the freedesktop files.
desktop=$usr/share/applications/$id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
# A file the desktop hands over reaches the program as its argument.
grep -qx 'Exec=zelta %f' "$desktop" || fail "the desktop entry does not pass the file on"
appstream=$(appstreamcli validate --no-net "$usr/share/metainfo/$id.metainfo.xml" 2>&1) ||
  fail "appstreamcli validate"
echo "$appstream"
if grep -qE '^[EW]:' <<<"$appstream"; then fail "appstreamcli validate reports errors or warnings"; fi
xmllint --noout "$usr/share/icons/hicolor/scalable/apps/$id.svg" || fail "the icon is no XML"
[ "$(head -c 8 "$usr/share/zelta/screenshots/main-window.png" | od -An -tx1 | tr -d ' \n')" = \
  89504e470d0a1a0a ] || fail "the screenshot is no PNG"

# The MIME database and the menu of the scratch root: a tournament file is known by its name and
# by its first bytes, and ZELTA opens it.
export XDG_DATA_DIRS=$usr/share XDG_DATA_HOME=$scratch/home/share XDG_CONFIG_HOME=$scratch/home/config
export XDG_CONFIG_DIRS=$scratch/etc
update-mime-database "$usr/share/mime"
update-desktop-database "$usr/share/applications"
"$usr/bin/zelta-cli" new "$scratch/sample.zlt" --ini "$scratch/ZELTA.INI" --name Sample >/dev/null
cp "$scratch/sample.zlt" "$scratch/sample-without-extension"
for file in sample.zlt sample-without-extension; do
  type=$(gio info -a standard::content-type "$scratch/$file" | sed -n 's/^ *standard::content-type: //p')
  [ "$type" = "$mime" ] || fail "gio: $file is '$type'"
done
type=$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query filetype "$scratch/sample.zlt")
[ "$type" = "$mime" ] || fail "xdg-mime: sample.zlt is '$type'"
handler=$(XDG_CURRENT_DESKTOP=GNOME xdg-mime query default "$mime")
[ "$handler" = "$id.desktop" ] || fail "xdg-mime: $mime opens with '$handler'"
echo "sample.zlt: $mime, opened by $handler"

if [ "$failures" -ne 0 ]; then
  echo "check-package: $failures failures" >&2
  exit 1
fi
echo "check-package: $(basename "$deb") is fine"
