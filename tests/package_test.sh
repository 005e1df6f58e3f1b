#!/usr/bin/env bash
# The installed Debian package: builds it (make deb), installs it, and runs the
# installed programs on the installed examples.
#
#   bash tests/package_test.sh            build-deb/tieval_*.deb, made first
#   bash tests/package_test.sh FILE.deb   that package, as it is
#
# The package is unpacked into a scratch root with dpkg -x (no root needed).
# Run as root in CI (CI set), it is installed with dpkg -i instead, which also
# checks that its dependencies are met, and removed again at the end unless it
# was installed before.
set -euo pipefail
cd "$(dirname "$0")/.."

passed=0
failed=0
pass() { passed=$((passed + 1)); echo "ok: $1"; }
fail() { failed=$((failed + 1)); echo "FAILED: $1" >&2; }
check() {  # check DESCRIPTION COMMAND...: the command's success is the check
  local what=$1
  shift
  if "$@"; then pass "$what"; else fail "$what"; fi
}

if [ $# -ge 1 ]; then
  deb=$1
else
  make deb
  deb=$(ls -t build-deb/tieval_*.deb | head -n 1)
fi
echo "package: $deb"

scratch=$(mktemp -d)
installed_here=no
cleanup() {
  if [ "$installed_here" = yes ]; then dpkg -r tieval >/dev/null || true; fi
  rm -rf "$scratch"
}
trap cleanup EXIT

if [ -n "${CI:-}" ] && [ "$(id -u)" -eq 0 ]; then
  dpkg-query -W -f='${Status}' tieval 2>/dev/null | grep -q 'install ok installed' ||
    installed_here=yes
  dpkg -i "$deb"
  root=""
else
  dpkg -x "$deb" "$scratch/root"
  root="$scratch/root"
fi
bin=$root/usr/bin
doc=$root/usr/share/doc/tieval
man1=$root/usr/share/man/man1

# What the package holds.
for f in "$bin/tieval" "$bin/entry" "$bin/rte"; do check "$f is an executable" test -x "$f"; done
for f in "$man1/tieval.1.gz" "$man1/entry.1.gz" "$man1/rte.1.gz" "$doc/README.md" "$doc/REF.DAT" \
         "$doc/OVEN1.DAT" "$doc/INCOMPL.DAT" "$doc/DESTRUCT.DAT" "$doc/README-destructive.md" \
         "$doc/REF.csv" "$doc/MOTOR.DAT" "$doc/MOTOR.answers.json" "$doc/README-motorette.md"; do
  check "$f is installed" test -s "$f"
done
for f in "$doc/copyright" "$doc/changelog.gz" "$doc/LICENSE-Terminus.txt" "$doc/LICENSE-Spleen.txt"; do
  check "$f is installed" test -s "$f"
done
# The package's programs use Debian's shared libraries (which Debian's security
# updates then reach), and the package declares them; the fonts of the print
# figures too.
for f in "$bin/tieval" "$bin/rte"; do
  check "$f uses the shared libpng" bash -c 'readelf -d "$1" | grep -q "NEEDED.*libpng16"' _ "$f"
done
depends=$(dpkg-deb -f "$deb" Depends)
for p in libc6 libpng16-16 libcairo2 fonts-dejavu-core; do
  check "the package depends on $p ($depends)" bash -c 'grep -q "\(^\|, \)$1\b" <<<"$2"' _ "$p" "$depends"
done
check "the Maintainer field is set ($(dpkg-deb -f "$deb" Maintainer))" test -n "$(dpkg-deb -f "$deb" Maintainer)"
check "the changelog is in the Debian form for version $(dpkg-deb -f "$deb" Version)" \
  bash -c 'zcat "$1" | head -n 1 | grep -qF "tieval ($2) "' _ "$doc/changelog.gz" "$(dpkg-deb -f "$deb" Version)"
if command -v lintian >/dev/null; then
  # lintian's verdict: no errors. Accepted warnings and notes are listed in
  # tests/lintian-accepted.txt with the reason for each.
  tags=$(lintian --tag-display-limit 0 "$deb" 2>/dev/null | grep -v -f <(grep -v '^#' tests/lintian-accepted.txt | sed '/^$/d') || true)
  check "lintian reports nothing beyond the accepted tags${tags:+: $tags}" test -z "$tags"
fi

# The manual pages: no warnings, and the version of the programs.
for page in tieval entry rte; do
  warnings=$(man --warnings -l "$man1/$page.1.gz" 2>&1 >/dev/null)
  check "man --warnings on $page.1 prints nothing" test -z "$warnings"
  [ -z "$warnings" ] || echo "$warnings" >&2
  version=$("$bin/$page" --version | head -n 1)
  check "$page --version ($version) names the version of its page" \
    bash -c 'zcat "$1" | head -n 1 | grep -qF "\"tieval ${2#* }\""' _ "$man1/$page.1.gz" "$version"
done

# The reference analysis, with the graph shown once.
work=$scratch/work
mkdir -p "$work"
cp "$doc/REF.DAT" "$work/"
status=0
(cd "$work" && printf 'c\n\nREF.DAT\nN\ng\n\033\nk\n' | "$bin/tieval" >transcript.txt) || status=$?
check "tieval ends with status 0" test "$status" -eq 0
printf '%s\r\n' \
  'The result is TI (HIC): 189.4 ( 11.0)' \
  '' \
  'Lower 95% confidence limit of TI 187.1' \
  'Chi-Squared (DF)   0.4181 (   2)' \
  'F (nn, nd)   0.962 ( 1,  12)' \
  'Lowest ageing temperature 200: longest mean time to endpoint    9996' \
  '' >"$scratch/REF.rep.expected"
check "REF.rep is the reference report" cmp "$scratch/REF.rep.expected" "$work/REF.rep"
check "the transcript names the RTE data file" grep -qxF 'c:\.\REF.int' "$work/transcript.txt"
check "REF.int has eight CR LF lines" \
  bash -c '[ "$(grep -c $'"'"'\r$'"'"' "$1")" -eq 8 ] && [ "$(wc -l <"$1")" -eq 8 ]' _ "$work/REF.int"
check "REF.png is a PNG picture" \
  bash -c '[ "$(head -c 8 "$1" | od -An -tx1 | tr -d " \n")" = 89504e470d0a1a0a ]' _ "$work/REF.png"
check "REF.json holds the reference TI" grep -q '"TI": 189.39368028791168' "$work/REF.json"
for f in REF.pdf REF-graph.pdf; do
  check "$f is a PDF file" bash -c '[ "$(head -c 5 "$1")" = "%PDF-" ]' _ "$work/$f"
done

# The reference data's table, imported and analysed without a dialogue, in
# two commands: the data file and the report of the dialogue.
mkdir -p "$work/import"
status=0
(cd "$work/import" && "$bin/entry" --import "$doc/REF.csv" REF.DAT &&
   "$bin/tieval" --batch --kind=nd REF.DAT >report.txt) || status=$?
check "entry --import and tieval --batch end with status 0" test "$status" -eq 0
check "the imported REF.csv is REF.DAT" cmp "$doc/REF.DAT" "$work/import/REF.DAT"
check "the batch run writes the reference report" cmp "$scratch/REF.rep.expected" "$work/import/REF.rep"
check "the batch run prints the reference report" \
  bash -c 'diff <(tr -d "\r" <"$1") "$2"' _ "$scratch/REF.rep.expected" "$work/import/report.txt"

# The destructive walkthrough as its installed notes give it: their script,
# run with the installed tieval, gives the result line they show.
cp "$doc/DESTRUCT.DAT" "$work/"
script=$(grep -m 1 "^printf '.*DESTRUCT.DAT" "$doc/README-destructive.md" || true)
expected=$(grep -m 1 '^The result is ' "$doc/README-destructive.md" || true)
status=0
(cd "$work" && PATH="$bin:$PATH" bash -c "$script" >destructive.txt) || status=$?
check "the destructive walkthrough ends with status 0" test -n "$script" -a "$status" -eq 0
check "DESTRUCT.rep begins with the result of the walkthrough ($expected)" \
  test -n "$expected" -a "$(head -n 1 "$work/DESTRUCT.rep" 2>/dev/null | tr -d '\r')" = "$expected"

# rte on the RTE data files of the two examples, as its manual page shows:
# the installed tieval writes them, the installed rte compares them.
cp "$doc/OVEN1.DAT" "$work/"
status=0
(cd "$work" && printf 'c\n\nOVEN1.DAT\nN\n\033\nk\n' | "$bin/tieval" >/dev/null &&
   "$bin/rte" --batch --reference=REF.int --ate=180 OVEN1.int >rte-batch.txt) || status=$?
check "rte --batch ends with status 0" test "$status" -eq 0
printf '%s\r\n' \
  'Reference material: c:\.\REF.int' \
  'Candidate material: c:\.\OVEN1.int' \
  'ATE of the reference material 180.0' \
  '' \
  'Correlation time (h)   37146.39' \
  'RTE 164.757' \
  'Lower 95% confidence limit of RTE 161.790' \
  "Student's t (DF)   1.695519 (  31)" \
  'HIC at the correlation time: reference  10.543, candidate  11.412' \
  'Extrapolation factors: reference  3.716, candidate  2.525' \
  '' >"$scratch/OVEN1.rte.expected"
sed -e 's/c:\\\.\\//' -e 's/\r$//' "$scratch/OVEN1.rte.expected" >"$scratch/rte-batch.expected"
check "rte --batch prints the worked example" cmp "$scratch/rte-batch.expected" "$work/rte-batch.txt"
status=0
(cd "$work" && printf 'c\n\nREF\nc\n\nOVEN1\n180\ng\n\033\nk\n' | "$bin/rte" >rte.txt) || status=$?
check "rte through the dialogue ends with status 0" test "$status" -eq 0
check "OVEN1-vs-REF.rte is the worked example" cmp "$scratch/OVEN1.rte.expected" "$work/OVEN1-vs-REF.rte"
check "OVEN1-vs-REF-rte.png is a PNG picture" \
  bash -c '[ "$(head -c 8 "$1" | od -An -tx1 | tr -d " \n")" = 89504e470d0a1a0a ]' _ "$work/OVEN1-vs-REF-rte.png"
check "OVEN1-vs-REF-rte.json holds the RTE" grep -q '"value": 164.757' "$work/OVEN1-vs-REF-rte.json"
check "OVEN1-vs-REF-rte.pdf is a PDF document" \
  bash -c '[ "$(head -c 5 "$1")" = "%PDF-" ]' _ "$work/OVEN1-vs-REF-rte.pdf"
check "OVEN1-vs-REF.pdf, the report, is a PDF document" \
  bash -c '[ "$(head -c 5 "$1")" = "%PDF-" ]' _ "$work/OVEN1-vs-REF.pdf"

# entry writes the file of the manual's small non-destructive test, which
# tieval analyses.
status=0
(cd "$work" && printf 'c\n\nNEW.DAT\nN\n3\n3\n160\n3\n3\n5600\n6100\n6500\n180\n3\n3\n1400\n1500\n1650\n200\n3\n3\n380\n410\n440\n' |
   "$bin/entry" >/dev/null) || status=$?
check "entry ends with status 0" test "$status" -eq 0
printf ' %s \r\n' 3 3 160 3 3 5600 6100 6500 180 3 3 1400 1500 1650 200 3 3 380 410 440 \
  >"$scratch/NEW.DAT.expected"
check "NEW.DAT holds the 20 values" cmp "$scratch/NEW.DAT.expected" "$work/NEW.DAT"
check "NEW.DAT analyses to a result" \
  bash -c 'cd "$1" && "$2/tieval" --batch --kind=nd NEW.DAT | head -n 1 |
           grep -qxF "The result is TI (HIC): 144.4 (  8.9)"' _ "$work" "$bin"

# Bad options.
status=0
"$bin/tieval" --adapter=cga >/dev/null 2>&1 || status=$?
check "tieval --adapter=cga ends with status 2" test "$status" -eq 2

echo "package_test: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
