#pragma once

#include <QString>

class QTranslator;

// Starts the program from its folder: the services, the main window and its start-up.
// Gives the program's exit code; when the program ends during start-up no window is shown.
int Programmstart(const QString& programmordner, const QString& programmName);

// Loads Qt's own German texts (the buttons of its dialogs) into texte and installs it; texte
// must live as long as they are shown. False when the system has no German texts for Qt.
bool QtTexteDeutsch(QTranslator& texte);

// Registers the fonts the program folder brings along (the Liberation fonts) and lets Liberation
// Sans stand in for Arial, the font of the reports, with the same metrics on any PC.
void SchriftenAnmelden(const QString& programmordner);
