#!/bin/bash
# The Windows installer as a user meets it, under wine on an Xvfb and in a
# prefix of this test's own: its pages in English, German and Russian, read
# by their window texts; an install for the user alone through the pages
# that asks for no administrator's rights and starts Fernwink from its
# finish page through the shell; a running Fernwink closed (and its
# config.ini written) by the next install and the uninstall, interactive or
# silent; one that will not close refused.
# Usage: installer-pages-test.sh SETUP.EXE WINE WORKDIR DRIVER.EXE, where
# DRIVER.EXE is the test's installer-driver (InstallerDriver.cpp).
set -u
setup=$1 wine=$2 work=$3 driver=$4
rm -rf "$work" && mkdir -p "$work"
export HOME=$work/home
mkdir -p "$HOME"
export WINEPREFIX=$work/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LANG=C.UTF-8 LC_ALL=C.UTF-8
wineserver=$(dirname "$wine")/wineserver64
[ -x "$wineserver" ] || wineserver=wineserver
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp </dev/null >"$work/xvfb.log" 2>&1 3>"$work/display" &
xvfb=$!
finish() {
  "$wineserver" -k 2>/dev/null
  kill "$xvfb" 2>/dev/null
}
trap finish EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb gave no display: $(cat "$work/xvfb.log")"; exit 1; }
export DISPLAY=":$(cat "$work/display")"

fail() {
  echo "FAIL: $*"
  echo "-- the windows shown:"
  "$wine" "$driver" windows 2>&1 | tr -d '\r'
  exit 1
}
reg() { "$wine" reg "$@" 2>/dev/null | tr -d '\r'; }
# The driver's lines without the CR of Windows' text mode, and its status.
drive() {
  "$wine" "$driver" "$@" | tr -d '\r'
  return "${PIPESTATUS[0]}"
}

"$wine" wineboot -i >/dev/null 2>&1
"$(dirname "$0")/../../cmake/wine-sandbox.sh" "$wine" "$WINEPREFIX"
# Unmanaged windows: with no window manager wine would wait for one at
# every window hidden.
reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null
cp "$setup" "$WINEPREFIX/drive_c/setup.exe"
setup='C:\setup.exe'

# Both the installer and the uninstaller it writes run with the user's own
# rights: Windows asks for an administrator's only when the installer asks
# for them itself, for an install for all users.
manifest_level() { drive manifest "$1" | grep -o 'requestedExecutionLevel[^>]*level="[A-Za-z]*"' | sed 's/.*level="//; s/"$//'; }
level=$(manifest_level "$setup")
[ "$level" = asInvoker ] || fail "the installer's manifest asks for '$level', not asInvoker"

# The first page in each language, then Cancel: the install-mode page with
# its own texts, the branding line, and the Next button.
while IFS='|' read -r locale title only_me next cancel; do
  LC_ALL=$locale "$wine" "$setup" &
  installer=$!
  drive page "$title" 30 >"$work/page.txt" 2>&1 || fail "no install-mode page in $locale"
  for text in "$title" "$only_me" "$next" "Fernwink [0-9.]*"; do
    grep -q -x -- "$text" "$work/page.txt" || fail "the first page in $locale shows no '$text': $(tr '\n' '|' <"$work/page.txt")"
  done
  grep -q Nullsoft "$work/page.txt" && fail "the first page in $locale names the installer's maker"
  drive click "$title" "$cancel" || fail "no $cancel in $locale"
  wait $installer
done <<'TABLE'
C.UTF-8|Choose Users|Install just for me|&Next >|Cancel
de_DE.UTF-8|Benutzer auswählen|Installation nur für mich|&Weiter >|Abbrechen
ru_RU.UTF-8|Режим установки|Установить только для текущего пользователя|&Далее >|Отмена
TABLE

# An install for the user alone, through the pages, in Russian: into the
# user's own program folder, registered for the user only, and Fernwink
# started from the finish page by the shell, not by the installer.
user=$(ls "$WINEPREFIX/drive_c/users" | grep -v -x Public | head -1)
dir="$WINEPREFIX/drive_c/users/$user/AppData/Local/Programs/Fernwink"
exe="C:\\users\\$user\\AppData\\Local\\Programs\\Fernwink\\fernwink.exe"
LC_ALL=ru_RU.UTF-8 "$wine" "$setup" &
installer=$!
drive click "Режим установки" "Далее >" || fail "no Next on the install-mode page"
drive page "Выбор папки установки" 30 >"$work/page.txt" || fail "no folder page"
grep -q -x "C:\\\\users\\\\$user\\\\AppData\\\\Local\\\\Programs\\\\Fernwink" "$work/page.txt" ||
  fail "the install for the user alone is not offered the user's program folder: $(tr '\n' '|' <"$work/page.txt")"
drive click "Выбор папки установки" "Установить" || fail "no Install button"
drive page "Завершение работы мастера" 60 >"$work/page.txt" || fail "no finish page"
grep -q -x "Запустить Fernwink" "$work/page.txt" || fail "the finish page offers no 'Запустить Fernwink': $(tr '\n' '|' <"$work/page.txt")"
drive tick "Завершение работы мастера" "Запустить Fernwink" || fail "the finish page's start box cannot be ticked"
drive click "Завершение работы мастера" "Готово" || fail "no Finish button"
wait $installer
started=$(drive running "$exe" 30) || fail "the finish page did not start the installed Fernwink"
case "$started" in *" setup.exe") fail "the installer started Fernwink itself, with its own rights: $started" ;; esac
[ -s "$dir/uninstall.exe" ] || fail "no uninstaller in $dir"
[ "$(manifest_level "C:\\users\\$user\\AppData\\Local\\Programs\\Fernwink\\uninstall.exe")" = asInvoker ] ||
  fail "the uninstaller's manifest does not run it with the user's rights"
reg query 'HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Fernwink' /v UninstallString | grep -q uninstall.exe ||
  fail "the install for the user alone is not in the user's uninstall entries"
reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Fernwink' | grep -q UninstallString &&
  fail "the install for the user alone wrote the machine's uninstall entry"
# Its first start greets the user with a box that holds up a close.
drive answer "Willkommen" || fail "the started Fernwink shows no welcome box"

# closed_and_saved WHAT: the running Fernwink ended and wrote config.ini.
closed_and_saved() {
  drive gone "$exe" 20 || fail "$1 left Fernwink running"
  [ -s "$dir/config.ini" ] || fail "$1 closed Fernwink without its config.ini being written"
}

# The next install, through the pages in German, asks to close it.
rm -f "$dir/config.ini"
LC_ALL=de_DE.UTF-8 "$wine" "$setup" /CurrentUser &
installer=$!
drive click "Zielverzeichnis" "Installieren" || fail "no Install button in German"
drive page "Fernwink läuft aus" 30 >/dev/null || fail "the install over a running Fernwink does not ask to close it"
drive running "$exe" 0 >/dev/null || fail "Fernwink ended before the user was asked"
drive click "Fernwink läuft aus" "OK" || fail "no OK in the box that asks to close Fernwink"
closed_and_saved "the install through the pages"
drive page "Die Installation von Fernwink" 60 >"$work/page.txt" || fail "the install did not go on after Fernwink closed"
grep -q -x "Fernwink starten" "$work/page.txt" || fail "the German finish page offers no 'Fernwink starten'"
drive click "Die Installation von Fernwink" "Fertigstellen" || fail "no Finish button in German"
wait $installer

# A silent install and the silent uninstall close it without asking.
start_program() {
  rm -f "$dir/config.ini"
  "$wine" "$dir/fernwink.exe" >"$work/program-$1.txt" 2>&1 &
  drive running "$exe" 30 >/dev/null || fail "the installed Fernwink did not start for the $1"
}
start_program install
"$wine" "$setup" /S /CurrentUser || fail "the silent install over a running Fernwink exited with $?"
closed_and_saved "the silent install"
start_program uninstall
"$wine" "$dir/uninstall.exe" /CurrentUser /S "_?=$("$wine" winepath -w "$dir" 2>/dev/null | tr -d '\r')"
closed_and_saved "the silent uninstall"
[ ! -e "$dir/fernwink.exe" ] || fail "the uninstall left fernwink.exe"

# One that will not close is refused: nothing is replaced.
"$wine" "$setup" /S /CurrentUser || fail "the silent install exited with $?"
cp "$driver" "$dir/fernwink.exe"
"$wine" "$dir/fernwink.exe" stubborn 120 &
drive running "$exe" 30 >/dev/null || fail "the Fernwink that stays did not start"
"$wine" "$setup" /S /CurrentUser
status=$?
# 2: the script ended the install.
[ "$status" -eq 2 ] || fail "the silent install over a Fernwink that stays exited with $status"
cmp -s "$driver" "$dir/fernwink.exe" || fail "the install replaced the files of a Fernwink that still runs"
drive running "$exe" 0 >/dev/null || fail "the Fernwink that stays was ended"
echo "installer pages: three languages, the user's own install and its finish page, a running Fernwink closed or refused"
