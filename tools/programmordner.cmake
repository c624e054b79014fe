# Assembles the self-contained program folder (cmake -P, run by the build after the program is
# linked): the stripped program with its debug info split off into the build folder, and in the
# library folder every library it and its Qt plugins need that a desktop Linux does not bring
# along, found from the binaries themselves; Qt's German texts, the Liberation fonts, qt.conf
# and a short LIESMICH file that names the oldest C library the folder runs with.
#
# Parameters (-D): PROGRAMM (the linked program with debug info), ORDNER (the program folder),
# DEBUGDATEI, LIB_ORDNER (library folder, relative to ORDNER), LIESMICH (its file name),
# QT_PLUGINS, QT_UEBERSETZUNGEN, SCHRIFT (a file of the Liberation fonts, whose folder is taken
# whole), GLIBC (the build machine's C library version, e.g. 2.36), OBJCOPY, OBJDUMP, PATCHELF,
# STEMPEL (touched when done).

cmake_minimum_required(VERSION 3.25)

foreach(parameter PROGRAMM ORDNER DEBUGDATEI LIB_ORDNER LIESMICH QT_PLUGINS QT_UEBERSETZUNGEN SCHRIFT
                  GLIBC OBJCOPY OBJDUMP PATCHELF STEMPEL)
  if(NOT DEFINED ${parameter})
    message(FATAL_ERROR "programmordner.cmake: -D${parameter}=... fehlt")
  endif()
endforeach()

# What the PC must bring along (the exclusion line, also in CONTRIBUTING.md): the C library,
# the graphics driver stack, the X11 and Wayland client libraries, fontconfig with freetype and
# harfbuzz. These are matched by the requested name before it is resolved, so what they need in
# turn is the PC's business as well. Everything else is bundled, libstdc++ and libgcc_s too.
set(SYSTEM_BIBLIOTHEKEN
  # glibc
  "^ld-linux" "^libc\\.so" "^libm\\.so" "^libmvec\\.so" "^libpthread\\.so" "^libdl\\.so" "^librt\\.so"
  "^libresolv\\.so" "^libutil\\.so" "^libanl\\.so" "^libnsl\\.so" "^libBrokenLocale\\.so"
  "^libthread_db\\.so" "^libnss_"
  # graphics drivers (GLVND, Mesa, DRM, Vulkan loader)
  "^libGL\\.so" "^libGLX\\.so" "^libGLdispatch\\.so" "^libOpenGL\\.so" "^libEGL\\.so" "^libgbm\\.so"
  "^libdrm" "^libvulkan\\.so"
  # X11 and Wayland clients: Xlib and its extensions, session management, libxcb and the
  # protocol extensions built with it (the xcb-util helpers are bundled)
  "^libX[A-Za-z0-9-]*\\.so" "^libSM\\.so" "^libICE\\.so"
  "^libxcb(-(composite|damage|dbe|dpms|dri2|dri3|glx|present|randr|record|render|res|screensaver|shape|shm|sync|xf86dri|xfixes|xinerama|xinput|xkb|xtest|xv|xvmc))?\\.so"
  "^libwayland-(client|cursor|egl)\\.so"
  # fonts and text shaping
  "^libfontconfig\\.so" "^libfreetype\\.so" "^libharfbuzz\\.so")

# The Qt plugins the program may load: screens (X11, Wayland where installed, offscreen), OpenGL
# under X11, input methods (compose keys, IBus), image formats, printing through CUPS.
set(PLUGIN_MUSTER
  platforms/libqxcb.so platforms/libqoffscreen.so platforms/libqwayland*.so
  xcbglintegrations/*.so wayland-*/*.so platforminputcontexts/*.so imageformats/*.so printsupport/*.so)

set(lib ${ORDNER}/${LIB_ORDNER})

function(ausfuehren)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE ergebnis ERROR_VARIABLE fehler)
  if(NOT ergebnis EQUAL 0)
    message(FATAL_ERROR "Fehlgeschlagen: ${ARGN}\n${fehler}")
  endif()
endfunction()

# The program without its debug info; the debug info stays in the build folder.
function(programm_einsetzen)
  ausfuehren(${OBJCOPY} --only-keep-debug ${PROGRAMM} ${DEBUGDATEI})
  get_filename_component(name ${PROGRAMM} NAME)
  set(ziel ${ORDNER}/${name})
  file(REMOVE ${ziel})
  ausfuehren(${OBJCOPY} --strip-all --add-gnu-debuglink=${DEBUGDATEI} ${PROGRAMM} ${ziel})
  ausfuehren(${PATCHELF} --set-rpath "$ORIGIN/${LIB_ORDNER}" ${ziel})
endfunction()

# Copies the plugins of PLUGIN_MUSTER; gives the copies in the variable named by ergebnis.
function(plugins_kopieren ergebnis)
  set(kopien)
  foreach(muster IN LISTS PLUGIN_MUSTER)
    file(GLOB dateien ${QT_PLUGINS}/${muster})
    foreach(datei IN LISTS dateien)
      file(RELATIVE_PATH teil ${QT_PLUGINS} ${datei})
      set(ziel ${lib}/plugins/${teil})
      get_filename_component(ordner ${ziel} DIRECTORY)
      file(MAKE_DIRECTORY ${ordner})
      file(COPY_FILE ${datei} ${ziel})
      list(APPEND kopien ${ziel})
    endforeach()
  endforeach()
  set(${ergebnis} ${kopien} PARENT_SCOPE)
endfunction()

# Every library the program and the plugins need, but the PC's own; fails on one not found.
function(abhaengigkeiten_finden ergebnis plugins)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_PLATFORM linux+elf)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_TOOL objdump)
  set(CMAKE_GET_RUNTIME_DEPENDENCIES_COMMAND ${OBJDUMP})
  file(GET_RUNTIME_DEPENDENCIES
    EXECUTABLES ${PROGRAMM}
    MODULES ${plugins}
    PRE_EXCLUDE_REGEXES ${SYSTEM_BIBLIOTHEKEN}
    RESOLVED_DEPENDENCIES_VAR gefunden
    UNRESOLVED_DEPENDENCIES_VAR fehlend
    CONFLICTING_DEPENDENCIES_PREFIX doppelt)
  if(fehlend)
    message(FATAL_ERROR "Nicht gefundene Bibliotheken: ${fehlend}")
  endif()
  if(doppelt_FILENAMES)
    message(FATAL_ERROR "Mehrdeutige Bibliotheken: ${doppelt_FILENAMES}")
  endif()
  set(${ergebnis} ${gefunden} PARENT_SCOPE)
endfunction()

# Copies the libraries under the names they are asked for; each finds its own in its folder.
function(bibliotheken_kopieren bibliotheken)
  foreach(bibliothek IN LISTS bibliotheken)
    get_filename_component(name ${bibliothek} NAME)
    get_filename_component(echt ${bibliothek} REALPATH)
    file(COPY_FILE ${echt} ${lib}/${name})
    ausfuehren(${PATCHELF} --set-rpath "$ORIGIN" ${lib}/${name})
  endforeach()
endfunction()

# A plugin in plugins/<kind>/ finds the libraries two folders up.
function(plugins_verweisen plugins)
  foreach(plugin IN LISTS plugins)
    ausfuehren(${PATCHELF} --set-rpath "$ORIGIN/../.." ${plugin})
  endforeach()
endfunction()

# Qt's German texts and the fonts the reports are measured with.
function(texte_und_schriften_kopieren)
  file(MAKE_DIRECTORY ${lib}/translations ${lib}/fonts)
  file(COPY_FILE ${QT_UEBERSETZUNGEN}/qtbase_de.qm ${lib}/translations/qtbase_de.qm)
  get_filename_component(schriftordner ${SCHRIFT} DIRECTORY)
  file(GLOB schriften ${schriftordner}/Liberation*.ttf)
  file(COPY ${schriften} DESTINATION ${lib}/fonts)
endfunction()

function(qt_conf_schreiben)
  file(WRITE ${ORDNER}/qt.conf
    "[Paths]\nPrefix=${LIB_ORDNER}\nLibraries=.\nPlugins=plugins\nTranslations=translations\n")
endfunction()

# The newest glibc symbol version any file of the folder asks for must not be newer than the
# build machine's C library, which the LIESMICH file names as the oldest one the folder needs.
function(glibc_pruefen dateien)
  set(neueste 0)
  foreach(datei IN LISTS dateien)
    execute_process(COMMAND ${OBJDUMP} -T ${datei} OUTPUT_VARIABLE symbole RESULT_VARIABLE ergebnis)
    if(NOT ergebnis EQUAL 0)
      message(FATAL_ERROR "objdump -T ${datei} ist fehlgeschlagen")
    endif()
    string(REGEX MATCHALL "GLIBC_[0-9]+\\.[0-9]+(\\.[0-9]+)?" versionen "${symbole}")
    foreach(version IN LISTS versionen)
      string(REPLACE "GLIBC_" "" version ${version})
      if(version VERSION_GREATER neueste)
        set(neueste ${version})
      endif()
    endforeach()
  endforeach()
  if(neueste VERSION_GREATER GLIBC)
    message(FATAL_ERROR "Eine Datei des Programmordners braucht glibc ${neueste}, gebaut wurde mit ${GLIBC}")
  endif()
endfunction()

function(liesmich_schreiben)
  get_filename_component(programm ${PROGRAMM} NAME)
  file(WRITE ${ORDNER}/${LIESMICH}
"Pultino - Programmordner

Dieser Ordner enthält das Programm \"${programm}\" und im Ordner \"${LIB_ORDNER}\" alles, was es
zum Laufen braucht. Auf dem PC muss nichts installiert werden.

Voraussetzungen: Linux auf einem 64-Bit-PC (x86-64) mit grafischer Oberfläche (X11, unter
Wayland über XWayland) und der C-Bibliothek glibc ab Version ${GLIBC}.

Start: Doppelklick auf \"${programm}\" oder im Terminal ./${programm}

Ihre Daten liegen in diesem Ordner (IAS.XLS, IAS.KEY, Bilder, Briefe, Vorlagen). Löschen oder
ändern Sie die Dateien des Programms und des Ordners \"${LIB_ORDNER}\" nicht.
")
endfunction()

file(REMOVE_RECURSE ${lib})
file(REMOVE ${ORDNER}/qt.conf ${ORDNER}/${LIESMICH})
file(MAKE_DIRECTORY ${lib})
programm_einsetzen()
plugins_kopieren(plugins)
abhaengigkeiten_finden(bibliotheken "${plugins}")
bibliotheken_kopieren("${bibliotheken}")
plugins_verweisen("${plugins}")
texte_und_schriften_kopieren()
qt_conf_schreiben()
file(GLOB bibliotheken_im_ordner ${lib}/*.so*)
glibc_pruefen("${PROGRAMM};${bibliotheken_im_ordner};${plugins}")
liesmich_schreiben()
file(TOUCH ${STEMPEL})
