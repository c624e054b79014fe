#pragma once

#include "domain/listeninhalt.h"
#include "print/druckmodus_gui.h"

#include <functional>
#include <memory>

class Programm;
class QWidget;
class frmDruck;

// Gives the list as it is shown now; asked again at every drawing.
using ListenQuelle = std::function<ListenInhalt()>;

// The preview mode "Tabellarische Auflistung" of a list.
std::unique_ptr<DruckModus> TabellenModus(Programm& programm, ListenQuelle quelle);

// Opens the preview of the list as a table, split into row and column pages.
frmDruck* TabelleZeigen(Programm& programm, ListenQuelle quelle, QWidget* eltern = nullptr);
