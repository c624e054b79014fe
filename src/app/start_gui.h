#pragma once

#include <QString>

// Starts the program from its folder: the services, the main window and its start-up.
// Gives the program's exit code; when the program ends during start-up no window is shown.
int Programmstart(const QString& programmordner, const QString& programmName);
