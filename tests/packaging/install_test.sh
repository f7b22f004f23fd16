#!/usr/bin/env bash
# The installation as a user meets it: `cmake --install` into a fresh prefix, then the
# installed programs run with only the system registry written at install time (no
# FLEXEL_REGISTRY, an empty home), find their data and conjugate; the desktop entries and MIME
# types are valid, every manual page renders without warnings, and the Debian package builds.
set -euo pipefail
build=$1
source_dir=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

prefix=$work/prefix
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 ||
  { cat "$work/install.log"; fail "cmake --install"; }
[ -f "$prefix/share/flexel/registry/HKEY_CLASSES_ROOT.reg" ] || fail "no system registry written"

as_new_user() {
  env -i PATH=/usr/bin:/bin HOME="$work/home" LANG=C.UTF-8 "$@"
}
engines=$(as_new_user "$prefix/bin/flexel" engines)
grep -q "Lexoro5xml.Languages; OK." <<<"$engines" || fail "XML engine not found: $engines"
grep -q "Lexoro5vlx.Languages; OK." <<<"$engines" || fail "VLX engine not found: $engines"
grep -q "$prefix/lib/flexel/lexoro5xml.so" <<<"$engines" || fail "engine not the installed one"
forms=$(as_new_user "$prefix/bin/flexel" conjugate "$prefix/share/flexel/languages/spanish.xml" hablar)
grep -q "yo        hablo" <<<"$forms" || fail "no conjugation from the installed tree: $forms"
as_new_user "$prefix/bin/flexel" languages "$prefix/share/flexel/languages/swedish.vlx" >/dev/null ||
  fail "installed sample VLX file does not open"
# Nothing was written into the user's registry by reading.
[ ! -e "$work/home/.config/flexel/registry/HKEY_CLASSES_ROOT.reg" ] || fail "user registry written"
# The user's registry still wins and is where regsvr writes.
as_new_user "$prefix/bin/flexel" regsvr -u "$prefix/lib/flexel/lexoro5vlx.so" >/dev/null
grep -q "Lexoro5vlx" "$prefix/share/flexel/registry/HKEY_CLASSES_ROOT.reg" ||
  fail "a user's regsvr changed the system registry"

for program in freeflexel flexel6vlx; do
  if [ -x "$prefix/bin/$program" ]; then
    as_new_user "$prefix/bin/$program" --version >/dev/null || fail "$program --version"
  fi
done

desktop-file-validate "$prefix"/share/applications/*.desktop || fail "desktop entries"
mkdir -p "$work/mime/packages"
cp "$prefix/share/mime/packages/flexel.xml" "$work/mime/packages/"
update-mime-database "$work/mime" >/dev/null || fail "MIME types"
grep -q "application/x-flexel-vlx" "$work/mime/globs2" || fail "no glob for *.vlx"

for page in "$prefix"/share/man/man*/*; do
  warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done
bash -n "$prefix/share/bash-completion/completions/flexel" || fail "completion script"

rm -f "$build"/flexel_*_*.deb
(cd "$build" && cpack -G DEB >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$build"/flexel_*_*.deb)
dpkg-deb -I "$deb" | grep "Depends:.*libicu" >/dev/null || fail "package without library dependencies"
dpkg-deb -c "$deb" | grep "./usr/bin/flexel$" >/dev/null || fail "package without flexel"
echo "install and package: ok"
