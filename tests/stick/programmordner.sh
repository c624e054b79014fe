#!/usr/bin/env bash
# The program folder on a PC without Qt: a minimal Debian (debootstrap --variant=minbase) with
# only the libraries a desktop brings along (the exclusion line of CONTRIBUTING.md), into which
# pultino-stick writes a demo stick. Inside it
#   - ldd finds every library of every program and plugin of the folder, and takes those the
#     folder brings along from the folder,
#   - the screenshot tool, started from the folder, renders the main window and the class
#     register offscreen and saves the register as a PDF, whose fonts must all be Liberation
#     fonts from the folder and whose text stands where it stands on this machine,
#   - the program itself starts under Xvfb (run on this machine, its socket bound into the root
#     file system), takes the password and paints its main window, which is saved as a picture.
# The root file system is made once and kept in the build folder as a tar file.
#
# Usage: programmordner.sh BUILD_FOLDER   (needs root for debootstrap and chroot)
# Exit codes: 0 passed, 1 failed, 77 skipped (not root).
set -euo pipefail

build="$(cd "$1" && pwd)"
suite=bookworm
# The PC's part of the exclusion line: glibc (in minbase), the X11 client libraries, the OpenGL
# and EGL loaders, fontconfig, freetype and harfbuzz.
pakete=(
  libx11-6 libx11-xcb1 libxcb1 libxext6 libsm6 libice6
  libxcb-randr0 libxcb-render0 libxcb-shape0 libxcb-shm0 libxcb-sync1 libxcb-xfixes0 libxcb-xkb1
  libxcb-glx0
  libgl1 libegl1 libopengl0
  libfontconfig1 libfreetype6 libharfbuzz0b
)

fehler() {
  echo "FEHLER: $*" >&2
  exit 1
}

if [ "$(id -u)" -ne 0 ]; then
  echo "Übersprungen: der Test braucht root (debootstrap und chroot); CI läuft als root."
  exit 77
fi
# A machine that denies root its own mount namespace or chroot (a locked-down container) cannot
# run the test at all.
if ! unshare --mount --propagation private chroot / true 2>/dev/null; then
  echo "Übersprungen: der Test braucht einen eigenen Mount-Namensraum und chroot, die diese Maschine verweigert."
  exit 77
fi
# The mounts into the root file system live in a mount namespace of their own, so that they
# vanish with the test even when it is killed.
if [ "${2:-}" != --eigene-mounts ]; then
  exec unshare --mount --propagation private "$0" "$1" --eigene-mounts
fi

# The mirror the machine itself uses, else Debian's.
spiegel() {
  local url
  url="$(grep -hsE '^(deb |URIs:)' /etc/apt/sources.list /etc/apt/sources.list.d/*.list \
           /etc/apt/sources.list.d/*.sources 2>/dev/null |
         grep -oE 'https?://[^ ]+/debian/?( |$)' | grep -v security | head -n1 | tr -d ' ')" || true
  echo "${url:-http://deb.debian.org/debian}"
}

# The root file system as a tar file in the build folder, named after its packages.
rootfs_tar() {
  local kennung tar ziel quelle
  kennung="$(printf '%s\n' "$suite" "${pakete[@]}" | sha1sum | cut -c1-10)"
  tar="$build/rootfs-$suite-$kennung.tar"
  if [ -f "$tar" ]; then
    echo "$tar"
    return
  fi
  quelle="$(spiegel)"
  ziel="$(mktemp -d "$build/rootfs-neu.XXXXXX")"
  echo "Lege das Wurzeldateisystem an ($suite von $quelle) ..." >&2
  local beginn=$SECONDS
  if ! debootstrap --variant=minbase --include="$(IFS=,; echo "${pakete[*]}")" "$suite" "$ziel" "$quelle" \
      >"$build/rootfs-debootstrap.log" 2>&1; then
    rm -rf "$ziel"
    fehler "debootstrap von $quelle ist fehlgeschlagen (kein Netz zum Spiegel?); siehe $build/rootfs-debootstrap.log"
  fi
  tar -C "$ziel" -cf "$tar.teil" . && mv "$tar.teil" "$tar"
  rm -rf "$ziel"
  echo "Wurzeldateisystem in $((SECONDS - beginn)) s angelegt: $tar" >&2
  echo "$tar"
}

tar="$(rootfs_tar)"
wurzel="$(mktemp -d "$build/rootfs-lauf.XXXXXX")"
xvfb=""
programm=""
aufraeumen() {
  for prozess in $programm $xvfb; do
    kill "$prozess" 2>/dev/null && wait "$prozess" 2>/dev/null || true
  done
  umount -l "$wurzel/tmp/.X11-unix" 2>/dev/null || true
  umount -l "$wurzel/proc" 2>/dev/null || true
  rm -rf --one-file-system "$wurzel"
}
trap aufraeumen EXIT
tar -C "$wurzel" -xf "$tar"
mount -t proc proc "$wurzel/proc"

# Nothing of Qt, SQLCipher or the Liberation fonts in the root file system (ICU and zlib come
# with Mesa, as on a desktop; the folder's own are found first, see below).
for fremd in 'libQt6Core.so*' 'libsqlcipher.so*' 'libsodium.so*' 'LiberationSans*'; do
  if [ -n "$(find "$wurzel/usr" -name "$fremd" -print -quit)" ]; then
    fehler "Das Wurzeldateisystem enthält bereits $fremd"
  fi
done

stick=/stick/PULTINO
"$build/pultino-stick" --beispiel "$wurzel$stick" >/dev/null
# The screenshot tool runs from the folder as the program does (it is not part of the stick).
cp "$build/pultino-screenshots" "$wurzel$stick/"
patchelf --set-rpath '$ORIGIN/lib' "$wurzel$stick/pultino-screenshots"

im_chroot=(chroot "$wurzel" /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8)

# Every program and plugin of the folder finds all its libraries, and those the folder brings
# along it takes from the folder.
ldd_ausgabe="$("${im_chroot[@]}" bash -c "cd $stick && for datei in pultino pultino-screenshots \$(find lib -name '*.so*'); do
  ldd \"\$datei\" | sed \"s|^|\$datei: |\"; done")"
fehlend="$(echo "$ldd_ausgabe" | grep 'not found' || true)"
[ -z "$fehlend" ] || fehler "Fehlende Bibliotheken im Wurzeldateisystem:
$fehlend"
fremd_geladen="$(echo "$ldd_ausgabe" | awk '$3 == "=>" && $4 !~ "^'"$stick"'/" {print $2}' | sort -u |
  while read -r name; do [ ! -e "$wurzel$stick/lib/$name" ] || echo "$name"; done)"
[ -z "$fremd_geladen" ] || fehler "Bibliotheken des Ordners werden von außerhalb geladen:
$fremd_geladen"
echo "ldd: alle Bibliotheken gefunden"

# The C library the LIESMICH file names is not newer than the root file system's.
glibc_liesmich="$(grep -oE 'glibc ab Version [0-9]+\.[0-9]+' "$wurzel$stick/LIESMICH.txt" | grep -oE '[0-9.]+$')" ||
  fehler "LIESMICH.txt nennt keine glibc-Version"
glibc_wurzel="$("${im_chroot[@]}" getconf GNU_LIBC_VERSION | grep -oE '[0-9.]+$')"
[ "$(printf '%s\n%s\n' "$glibc_liesmich" "$glibc_wurzel" | sort -V | tail -n1)" = "$glibc_wurzel" ] ||
  fehler "LIESMICH.txt nennt glibc $glibc_liesmich, das Wurzeldateisystem hat $glibc_wurzel"

# Offscreen: the main window and the class register, the register also as a PDF.
mkdir -p "$wurzel/ausgabe"
"${im_chroot[@]}" QT_QPA_PLATFORM=offscreen "$stick/pultino-screenshots" --pdf \
  --nur hauptfenster_schueler,druck_klassenbuch "$stick" /ausgabe >"$build/rootfs-bilder.log" 2>&1 ||
  fehler "Das Bilder-Werkzeug ist im Wurzeldateisystem gescheitert; siehe $build/rootfs-bilder.log"
if grep -E 'Texte von Qt fehlen|Could not (load|find)|QFontDatabase' "$build/rootfs-bilder.log"; then
  fehler "Meldungen des Bilder-Werkzeugs, siehe $build/rootfs-bilder.log"
fi
for bild in hauptfenster_schueler druck_klassenbuch; do
  [ -s "$wurzel/ausgabe/$bild.png" ] || fehler "$bild.png wurde nicht geschrieben"
done
pdf="$(find "$wurzel/ausgabe" -name '*.pdf' -print -quit)"
[ -n "$pdf" ] || fehler "Die Vorschau wurde nicht als PDF gespeichert"
schriften="$(pdffonts "$pdf" | tail -n +3 | awk '{print $1}')"
[ -n "$schriften" ] || fehler "Das PDF enthält keine Schrift"
if echo "$schriften" | grep -v 'Liberation'; then
  fehler "Das PDF enthält andere Schriften als die Liberation-Schriften des Programmordners"
fi
# The register is laid out to the point as on this machine, with its own Qt and fonts.
hier="$wurzel/hier"
mkdir -p "$hier/ausgabe"
"$build/pultino-stick" --beispiel "$hier/stick" >/dev/null
QT_QPA_PLATFORM=offscreen "$build/pultino-screenshots" --pdf --nur druck_klassenbuch "$hier/stick" \
  "$hier/ausgabe" >/dev/null 2>&1 || fehler "Das Bilder-Werkzeug ist auf diesem Rechner gescheitert"
textlage() { pdftotext -bbox "$1" - | grep -v CreationDate; }
cmp -s <(textlage "$pdf") <(textlage "$hier/ausgabe/$(basename "$pdf")") ||
  fehler "Das Klassenbuch ist im Wurzeldateisystem anders gesetzt als auf diesem Rechner"
echo "Offscreen: Hauptfenster, Klassenbuch und PDF ($(echo "$schriften" | sort -u | tr '\n' ' ')), gesetzt wie hier"

# The program itself under Xvfb: the password dialog, the login, the main window.
anzeige="$wurzel/anzeige"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$anzeige" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$anzeige" ] && break
  sleep 0.2
done
[ -s "$anzeige" ] || fehler "Xvfb ist nicht gestartet"
export DISPLAY=":$(head -n1 "$anzeige")"
mkdir -p "$wurzel/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$wurzel/tmp/.X11-unix"
"${im_chroot[@]}" DISPLAY="$DISPLAY" "$stick/pultino" >"$build/rootfs-programm.log" 2>&1 &
programm=$!
fenster_abwarten() {
  timeout "$2" xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -n1
}
passwort="$(fenster_abwarten '^Passworteingabe$' 60)" ||
  fehler "Der Passwortdialog ist nicht erschienen; siehe $build/rootfs-programm.log"
timeout 10 xdotool windowfocus --sync "$passwort" || true
xdotool type --delay 30 'pultino-demo'
xdotool key Return
hauptfenster="$(fenster_abwarten '^Pultino ' 60)" ||
  fehler "Das Hauptfenster ist nach der Anmeldung nicht erschienen; siehe $build/rootfs-programm.log"
sleep 2
import -window root "$build/rootfs-xvfb.png"
farben="$(identify -format '%k' "$build/rootfs-xvfb.png")"
[ "$farben" -gt 50 ] || fehler "Das Bildschirmfoto zeigt kaum etwas ($farben Farben)"
echo "Xvfb: Hauptfenster $(xdotool getwindowname "$hauptfenster") gezeigt; Bild: $build/rootfs-xvfb.png"
